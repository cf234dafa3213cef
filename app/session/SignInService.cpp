/*
 * Builds the sign-in service's requests and turns its replies into result records with an error
 * text. Both requests block the caller, take their address from BaseUrl and pass service messages
 * through the translate handler. The time helpers let the session measure a token's remaining life
 * in the same UTC day count as its expiration time.
 */
#include "app/session/SignInService.h"

#include <QDateTime>
#include <cmath>
#include <sys/utsname.h>

#include "app/branding/BrandingValues.h"
#include "comm/DateTimeText.h"
#include "comm/HttpsWithCertCheck.h"
#include "comm/JsonRedaction.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "platform/ComputerIdentity.h"
#include "platform/SystemSettings.h"

namespace {

const QString kJson = QStringLiteral("application/json");

// Keeps the part before the first dot, so "6.8.0" gives "6"; when uname fails the text is empty.
QString KernelMajorVersion() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return QString::fromLatin1(name.release).section(u'.', 0, 0);
}

}  // namespace

QString TSignInService::BaseUrl() { return TSystemSettings::Value(QStringLiteral("SignInServiceUrl")); }

TGetTokenResult TSignInService::GetToken(const QString& aUsername, const QString& aPassword,
                                         const QString& aSessionCookie) const {
  TVantiro2014CommunicationCommandGetTokenRecord request;
  request.ApplicationType = eVantiro2014CommunicationApplicationRecognitionConfigurationTool;
  request.ProductName = TBrandingValues::Current().Product;
  request.SigninMethod = TBrandingValues::Current().SigninMethod;
  request.ComputerDescription = ComputerDescription();
  request.SessionCookie = aSessionCookie;
  const THttpsWithCertCheckResponse response = THttpsWithCertCheck::PostBasicAuth(
      BaseUrl() + QStringLiteral("token"), CommandGetTokenRecordToJson(request), aUsername, aPassword, kJson,
      kTimeoutMs);

  TGetTokenResult result;
  // Ends the request early with the error logged and Reply left empty.
  const auto fail = [&](const QString& aError) {
    mLogEvent(QStringLiteral("gettoken error: ") + aError);
    result.Error = aError;
    return result;
  };
  if (response.ResponseStatus != eHttpsWithCertCheckResponseStatusSuccess &&
      response.ResponseStatus != eHttpsWithCertCheckResponseStatusProtocolError)
    return fail(response.ResponseBody.isEmpty() ? ResponseStatusText(response.ResponseStatus) : response.ResponseBody);
  // A protocol error whose body has an Exception member is still a readable reply, so it goes on
  // to be parsed and translated below. Other bodies become the error text as they are.
  if (response.ResponseStatus == eHttpsWithCertCheckResponseStatusProtocolError &&
      !JsonHasMember(response.ResponseBody, QStringLiteral("Exception")))
    return fail(response.ResponseBody);

  result.Reply = response.ResponseBody;
  mLogEvent(QStringLiteral("gettoken response: ") + result.Reply);
  const auto signIn = EventGetTokenResultRecordFromJson(result.Reply);
  // Reply is already filled here, so callers must test Error before using it. A reply with neither
  // an exception nor a token also counts as a failure.
  if (!signIn.Exception.isEmpty())
    result.Error = mTranslateEvent(signIn.Exception);
  else if (signIn.SecurityToken.isEmpty())
    result.Error = mTranslateEvent(QStringLiteral("Unable to sign in"));
  return result;
}

TProductVersionResult TSignInService::VerifyProductVersion(const QString& aApplication,
                                                           const QString& aSecurityToken) const {
  const QString url = BaseUrl() + QStringLiteral("products?product=") + TBrandingValues::Current().Product +
                      QStringLiteral("&application=") + aApplication;
  // Signed out (the sign-in form's check) there is no token to send.
  const THttpsWithCertCheckResponse response =
      aSecurityToken.isEmpty() ? THttpsWithCertCheck::GetNoAuth(url, kJson, kTimeoutMs)
                               : THttpsWithCertCheck::GetBearerAuth(url, aSecurityToken, kJson, kTimeoutMs);
  TProductVersionResult result;
  // Stricter than GetToken: a protocol error fails here whatever its body holds.
  if (response.ResponseStatus != eHttpsWithCertCheckResponseStatusSuccess) {
    result.Error = mTranslateEvent(QStringLiteral("Unable to verify product version"));
    return result;
  }
  const auto product = EventProductResultRecordFromJson(response.ResponseBody);
  result.CurrentVersion = product.CurrentVersion;
  result.UpdateLink = product.CurrentVersionUpdateLink;
  return result;
}

// Times count in days, hence 86400 seconds each. A difference of 0.0035 days is 302.4 seconds and
// gives 302; an expired token gives a negative number, or 0 within the first second.
qint64 TSignInService::SecondsLeft(TDateTime aExpirationUtc, TDateTime aNowUtc) {
  return qint64(std::trunc((aExpirationUtc - aNowUtc) * 86400.0));
}

TDateTime TSignInService::NowUtc() {
  const QDateTime utc = QDateTime::currentDateTimeUtc();
  // Rebuilding from date and time drops the UTC mark but keeps the UTC clock reading.
  return DateTimeFromQDateTime(QDateTime(utc.date(), utc.time()));
}

QString TSignInService::ComputerDescription() {
  return ComputerName() + QStringLiteral(" (Linux ") + KernelMajorVersion() + u')';
}
