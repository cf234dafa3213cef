#include "tools/cloud-sim/OAuthDemoLists.h"

#include "tools/cloud-sim/JsonOut.h"
#include "tools/cloud-sim/MockOAuthProvider.h"
#include "tools/cloud-sim/SimText.h"

namespace {

std::string StringSetting(const rapidjson::Value& aSettings, const char* aName) {
  const auto member = aSettings.FindMember(aName);
  if (member == aSettings.MemberEnd() || !member->value.IsString()) return {};
  return {member->value.GetString(), member->value.GetStringLength()};
}

bool Named(const std::string& aInfo, const char* aName) { return TSimText::SameNoCase(aInfo, aName); }

}  // namespace

TOAuthDemoLists::TOAuthDemoLists(std::string aOrigin, std::string aClientId, std::string aClientSecret,
                                 const TMockOAuthProvider& aProvider)
    : mOrigin(std::move(aOrigin)),
      mClientId(std::move(aClientId)),
      mClientSecret(std::move(aClientSecret)),
      mProvider(aProvider) {}

bool TOAuthDemoLists::Info(const std::string& aType, const rapidjson::Value& aSettings, const std::string& aInfo,
                           TDatasourceResult& aResult) const {
  if (aType == "ExactOnline" && Named(aInfo, "Servers")) aResult = ExactOnlineServers();
  else if (aType == "ExactOnline" && Named(aInfo, "Divisions")) aResult = ExactOnlineDivisions(aSettings);
  else if (aType == "Intercom" && Named(aInfo, "Servers")) aResult = IntercomServers();
  else return false;
  return true;
}

// A server with a country, one with its address only, and one without an
// address, which a list cannot offer.
TDatasourceResult TOAuthDemoLists::ExactOnlineServers() const {
  const std::string relay = mOrigin + "/webapi/oauth2";
  struct TServer {
    const char* Country;
    std::string Url;
  };
  const TServer servers[] = {{"Nederland", mOrigin + "/mock-oauth/exactonline-nl"},
                             {"", mOrigin + "/mock-oauth/exactonline-uk"},
                             {"Belgie", ""}};
  TJsonOut out;
  out.BeginObject().Key("Result").BeginArray();
  for (const TServer& server : servers) {
    out.BeginObject().Member("Country", server.Country);
    if (!server.Url.empty()) out.Member("ServerUrl", server.Url);
    out.Member("ClientId", mClientId).Member("ClientSecret", mClientSecret).Member("RedirectUri", relay).EndObject();
  }
  out.EndArray().EndObject();
  return {{}, out.Text(), 3};
}

TDatasourceResult TOAuthDemoLists::ExactOnlineDivisions(const rapidjson::Value& aSettings) const {
  if (!mProvider.Issued(StringSetting(aSettings, "AccessToken")))
    return {"Exact Online refused the access token", {}, 0};
  TJsonOut out;
  out.BeginObject().Key("Result").BeginArray();
  out.BeginObject().Member("Name", "Hoofdkantoor").Member("Division", "1001").EndObject();
  out.BeginObject().Member("Name", "Filiaal Utrecht").Member("Division", "1002").EndObject();
  out.BeginObject().Member("Name", "Filiaal Gent").Member("Division", "1003").EndObject();
  out.EndArray().EndObject();
  return {{}, out.Text(), 3};
}

TDatasourceResult TOAuthDemoLists::IntercomServers() {
  TJsonOut out;
  out.BeginObject().Key("Result").BeginArray();
  for (const auto& [country, prefix] : {std::pair{"United States", ""}, {"Europe", ".eu"}, {"Australia", ".au"}})
    out.BeginObject().Member("Country", country).Member("BaseUrlPrefix", prefix).EndObject();
  out.EndArray().EndObject();
  return {{}, out.Text(), 3};
}
