#include "tools/cloud-sim/RequestGuard.h"

#include <QByteArray>
#include <algorithm>
#include <optional>

#include "tools/cloud-sim/SimClock.h"
#include "tools/cloud-sim/SimError.h"
#include "tools/cloud-sim/SimText.h"
#include "tools/cloud-sim/StateStore.h"
#include "tools/cloud-sim/TokenIssuer.h"

namespace {

const char* const kBadCredentials = "Invalid e-mail address or password";
const char* const kBadToken = "The security token is missing, invalid or expired";
const char* const kWrongIdentity = "The user and tenant of the request are not those of the security token";

// The text after "<scheme> " of an Authorization header, or nothing.
std::optional<std::string> Credentials(const std::string& aHeader, const std::string& aScheme) {
  if (!TSimText::StartsWithNoCase(aHeader, aScheme + " ")) return std::nullopt;
  return TSimText::Trim(aHeader.substr(aScheme.size() + 1));
}

std::string MemberText(const rapidjson::Value& aObject, const char* aName) {
  const auto member = aObject.FindMember(aName);
  if (member == aObject.MemberEnd() || !member->value.IsString()) return {};
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

TRequestGuard::TRequestGuard(const TStateStore& aStore) : mStore(aStore) {}

void TRequestGuard::Authenticate(TSimAuth aAuth, TSimRequest& aRequest) const {
  if (aAuth == TSimAuth::eNoAuth) return;
  if (aAuth == TSimAuth::eOptionalBearer && aRequest.Authorization.empty()) return;
  const bool basic = aAuth == TSimAuth::eBasic;
  const auto credentials = Credentials(aRequest.Authorization, basic ? "Basic" : "Bearer");
  if (!credentials) throw TSimError(401, basic ? kBadCredentials : kBadToken);
  aRequest.Caller = basic ? Basic(*credentials) : Bearer(*credentials);
}

TSimCaller TRequestGuard::Basic(const std::string& aCredentials) const {
  const auto decoded =
      QByteArray::fromBase64Encoding(QByteArray::fromStdString(aCredentials), QByteArray::AbortOnBase64DecodingErrors);
  const qsizetype colon = decoded.decoded.indexOf(':');
  if (!decoded || colon < 0) throw TSimError(401, kBadCredentials);
  const std::string email = decoded.decoded.left(colon).toStdString();
  const std::string password = decoded.decoded.mid(colon + 1).toStdString();
  // The slow hash runs outside the lock on a copy of the user.
  const auto user = mStore.Read([&email](const TSimData& aData) -> std::optional<TSimUser> {
    const auto found = std::find_if(aData.Users.begin(), aData.Users.end(), [&email](const TSimUser& aUser) {
      return TSimText::SameNoCase(aUser.Email, email);
    });
    if (found == aData.Users.end()) return std::nullopt;
    return *found;
  });
  if (!user || !TSecrets::VerifyPassword(password, user->Password)) throw TSimError(401, kBadCredentials);
  return {user->UserGuid, user->TenantGuid, user->Email};
}

TSimCaller TRequestGuard::Bearer(const std::string& aToken) const {
  return mStore.Read([&aToken](const TSimData& aData) {
    const TSimUser* user = TTokenIssuer::Resolve(aData, aToken, TSimClock::NowMs());
    if (!user) throw TSimError(401, kBadToken);
    return TSimCaller{user->UserGuid, user->TenantGuid, user->Email};
  });
}

void TRequestGuard::CheckIdentity(TSimIdentity aIdentity, const TSimRequest& aRequest) const {
  if (aIdentity == TSimIdentity::eNoIdentity) return;
  const bool query = aIdentity == TSimIdentity::eQueryIdentity;
  const std::string user = query ? aRequest.Param("userguid") : MemberText(*aRequest.Json, "UserGuid");
  const std::string tenant = query ? aRequest.Param("tenantguid") : MemberText(*aRequest.Json, "TenantGuid");
  if (!TSimText::SameNoCase(user, aRequest.Caller.UserGuid) ||
      !TSimText::SameNoCase(tenant, aRequest.Caller.TenantGuid))
    throw TSimError(401, kWrongIdentity);
}
