/*
 * Keeps one sign-in result and replaces it whole when a token request succeeds. SignIn, RenewToken
 * and CheckSecurityToken share RequestToken, which uses the stored credentials and the saved
 * cookie, so SignIn has to store the credentials first.
 */
#include "app/session/Session.h"

#include <QRegularExpression>
#include <QUuid>

#include "comm/HttpsWithCertCheck.h"
#include "comm/Vantiro2014CommunicationJson.h"

namespace {

// The value of a name=value line of a multi-line text.
QString LineValue(const QString& aLines, const QString& aName) {
  for (const QString& line : aLines.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    // Only the first equals sign splits, so "A=b=c" gives "b=c" for "A"; a line starting with one
    // is skipped.
    const qsizetype equals = line.indexOf(u'=');
    if (equals > 0 && line.left(equals) == aName) return line.mid(equals + 1);
  }
  return {};
}

}  // namespace

TSession::TSession(TRegistry aRegistry) : mSignInDataStore(std::move(aRegistry)) {}

QString TSession::SignIn(const QString& aUsername, const QString& aPassword) {
  mSignInUsername = aUsername;
  mSignInPassword = aPassword;
  QString error;
  if (!RequestToken(&error)) return error;
  mSignInDataStore.SaveSessionCookie(mSignInResultRecord.SessionCookie);
  // The comparison is exact: "true" or a missing line both give false.
  mStoreDatasourceSettingsLocal =
      LineValue(mSignInResultRecord.ApiSettings, QStringLiteral("StoreDatasourceSettingsLocal")) ==
      QLatin1String("True");
  return {};
}

bool TSession::RequestToken(QString* aError) {
  const TGetTokenResult token =
      mSignInService.GetToken(mSignInUsername, mSignInPassword, mSignInDataStore.LoadSessionCookie());
  // On an error the old result and fingerprints stay in force.
  if (!token.Error.isEmpty()) {
    if (aError) *aError = token.Error;
    return false;
  }
  mSignInResultRecord = EventGetTokenResultRecordFromJson(token.Reply);
  ApplyWhitelistedFingerprints();
  return true;
}

void TSession::SignOut() {
  mSignInUsername.clear();
  mSignInPassword.clear();
  mSignInResultRecord = {};
}

// With 299 seconds left a request is made; if it fails, the result is eUnchanged, but with 59 left
// it is eExpired. An expiration time of zero or less means no token to renew.
TSession::TTokenCheck TSession::CheckSecurityToken() {
  const auto secondsLeft = [this] {
    return TSignInService::SecondsLeft(mSignInResultRecord.SecurityTokenExpirationTime, TSignInService::NowUtc());
  };
  if (mSignInResultRecord.SecurityTokenExpirationTime <= 0 || secondsLeft() >= kRenewBelowSeconds)
    return TTokenCheck::eUnchanged;
  RequestToken(nullptr);
  if (mSignInResultRecord.SecurityTokenExpirationTime <= 0 || secondsLeft() < kSignOutBelowSeconds)
    return TTokenCheck::eExpired;
  return secondsLeft() > kRenewBelowSeconds ? TTokenCheck::eRenewed : TTokenCheck::eUnchanged;
}

void TSession::ApplyWhitelistedFingerprints() const {
  // The transport trims the entries and drops empty and repeated ones.
  THttpsWithCertCheck::SetWhitelistedFingerprints(StringsFromCommaText(mSignInResultRecord.WhitelistedFingerprints));
}

bool TSession::CreatePipeExtraPass() {
  const QUuid guid = QUuid::createUuid();
  if (guid.isNull()) return false;
  const QString text = guid.toString(QUuid::WithBraces).toUpper();
  // The bytes are the text's UTF-16 units: 38 characters with braces and hyphens make 76 bytes.
  mPipeExtraPass = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  mSignInDataStore.SavePipeExtraPass(mPipeExtraPass);
  return true;
}
