#include "tools/cloud-sim/SignInService.h"

#include <algorithm>
#include <array>

#include "tools/cloud-sim/JsonIn.h"
#include "tools/cloud-sim/JsonOut.h"
#include "tools/cloud-sim/Secrets.h"
#include "tools/cloud-sim/SimClock.h"
#include "tools/cloud-sim/SimError.h"
#include "tools/cloud-sim/SimLookup.h"
#include "tools/cloud-sim/SimPaths.h"
#include "tools/cloud-sim/SimText.h"
#include "tools/cloud-sim/StateStore.h"
#include "tools/cloud-sim/TokenIssuer.h"

namespace {

constexpr std::array kApplications{"Client", "RecognitionConfigurationTool", "CRMConnector"};
constexpr int kCookieBytes = 24;
constexpr size_t kCookiesKept = 20;

// The sign-in request as far as the answer depends on it.
struct TSignInRequest {
  std::string Application;
  std::string SigninMethod;
  std::string ProductName;
  std::string SessionCookie;
};

TSignInRequest ReadSignIn(const rapidjson::Value& aBody) {
  TSignInRequest request{TJsonIn::String(aBody, "ApplicationType", ""), TJsonIn::String(aBody, "SigninMethod", ""),
                         TJsonIn::String(aBody, "ProductName", ""), TJsonIn::String(aBody, "SessionCookie", "")};
  TJsonIn::String(aBody, "SigninMethodUrl", "");
  TJsonIn::String(aBody, "ComputerDescription", "");
  if (!request.Application.empty() &&
      std::find(kApplications.begin(), kApplications.end(), request.Application) == kApplications.end())
    throw TSimError(400, "ApplicationType '" + request.Application + "' is not known");
  if (request.Application.empty()) request.Application = "RecognitionConfigurationTool";
  return request;
}

TSimUser& UserOf(TSimData& aData, const TSimCaller& aCaller) {
  const auto user = std::find_if(aData.Users.begin(), aData.Users.end(),
                                 [&](const TSimUser& aUser) { return aUser.UserGuid == aCaller.UserGuid; });
  if (user == aData.Users.end()) throw TSimError(401, "Invalid e-mail address or password");
  return *user;
}

}  // namespace

// A link kept as a path ("/files/...") lies on this simulator's own host.
void TSignInService::WriteProduct(TJsonOut& aOut, const TSimProduct* aProduct) const {
  if (!aProduct) return;
  const std::string& link = aProduct->CurrentVersionUpdateLink;
  aOut.MemberIfSet("CurrentVersion", aProduct->CurrentVersion)
      .MemberIfSet("CurrentVersionUpdateLink", link.starts_with('/') ? mOrigin + link : link)
      .MemberIfSet("BetaVersions", aProduct->BetaVersions);
}

TSignInService::TSignInService(TStateStore& aStore, const TTokenIssuer& aTokens, std::string aOrigin,
                               std::string aServerFingerprint)
    : mStore(aStore),
      mTokens(aTokens),
      mOrigin(std::move(aOrigin)),
      mServerFingerprint(std::move(aServerFingerprint)) {}

std::string TSignInService::SessionCookie(TSimUser& aUser, const std::string& aGiven) {
  // A cookie this user was given before continues its session; any other starts a new one.
  if (!aGiven.empty()) {
    const std::string hash = TSecrets::Sha256Hex(aGiven);
    for (const auto& known : aUser.SessionCookieHashes)
      if (TSecrets::ConstantTimeEquals(known, hash)) return aGiven;
  }
  const std::string cookie = TSecrets::RandomHex(kCookieBytes);
  aUser.SessionCookieHashes.push_back(TSecrets::Sha256Hex(cookie));
  if (aUser.SessionCookieHashes.size() > kCookiesKept)
    aUser.SessionCookieHashes.erase(aUser.SessionCookieHashes.begin());
  return cookie;
}

const TSimProduct* TSignInService::FindProduct(const TSimData& aData, const std::string& aProduct,
                                               const std::string& aApplication) {
  const auto product = std::find_if(aData.Products.begin(), aData.Products.end(), [&](const TSimProduct& aKnown) {
    return (aProduct.empty() || TSimText::SameNoCase(aKnown.Product, aProduct)) &&
           TSimText::SameNoCase(aKnown.Application, aApplication);
  });
  return product == aData.Products.end() ? nullptr : &*product;
}

TSimReply TSignInService::Token(TSimRequest& aRequest) {
  const TSignInRequest request = ReadSignIn(*aRequest.Json);
  return TSimReply::Json(mStore.Update([&](TSimData& aData) {
    const qint64 now = TSimClock::NowMs();
    TSimUser& user = UserOf(aData, aRequest.Caller);
    const TSimTenant* tenant = TSimLookup::Tenant(aData, user.TenantGuid);
    if (!tenant) throw TSimError(401, "The account has no tenant");
    qint64 expires = 0;
    const std::string token = mTokens.Issue(aData, user.UserGuid, now, expires);
    TJsonOut out;
    out.BeginObject()
        .Member("SecurityToken", token)
        .MemberIfSet("SigninMethod", request.SigninMethod)
        .Member("SessionCookie", SessionCookie(user, request.SessionCookie))
        .Member("SecurityTokenExpirationTime", TSimClock::ToText(expires))
        .Member("Email", user.Email)
        .Member("UserName", user.UserName)
        .Member("UserGuid", user.UserGuid)
        .BoolMember("UserIsAdmin", user.UserIsAdmin)
        .Member("TenantName", tenant->TenantName)
        .Member("TenantGuid", tenant->TenantGuid)
        .BoolMember("IntegrationOne", tenant->IntegrationOne);
    WriteProduct(out, FindProduct(aData, request.ProductName, request.Application));
    out.MemberIfSet("ApiSettings", tenant->ApiSettings)
        .MemberIfSet("UserSettings", user.UserSettings)
        .Member("Host", mOrigin + SimPaths::kApi)
        .Member("ResmoHost", mOrigin + SimPaths::kQueue)
        .Key("WhitelistedFingerprints")
        .BeginArray()
        .String(mServerFingerprint);
    for (const auto& fingerprint : tenant->WhitelistedFingerprints) out.String(fingerprint);
    out.EndArray().EndObject();
    return out.Text();
  }));
}

TSimReply TSignInService::Products(TSimRequest& aRequest) {
  const std::string product = aRequest.Param("product");
  const std::string application = aRequest.Param("application");
  if (product.empty() || application.empty())
    throw TSimError(400, "The query parameters product and application are required");
  return mStore.Read([&](const TSimData& aData) {
    const TSimProduct* found = FindProduct(aData, product, application);
    if (!found) return TSimReply::Error(404, "Unknown product or application");
    TJsonOut out;
    out.BeginObject().Member("Product", found->Product).Member("Application", found->Application);
    WriteProduct(out, found);
    out.EndObject();
    return TSimReply::Json(out.Text());
  });
}

TSimReply TSignInService::WebConfigurator(TSimRequest& aRequest) {
  const std::string token = aRequest.Param("handover_token");
  return mStore.Read([&](const TSimData& aData) {
    const TSimUser* user = token.empty() ? nullptr : TTokenIssuer::Resolve(aData, token, TSimClock::NowMs());
    if (!user) return TSimReply::Error(401, "The handover token is missing, invalid or expired");
    return TSimReply::Text("Web configurator of " + user->Email);
  });
}
