/*
 * Reads one data source's OAuth settings by name and reports which of the needed ones are empty;
 * Key builds the names for both, so an error names the very setting that was read.
 */
#include "datasources/oauth/OAuthRegistration.h"

#include <QStringList>

#include "platform/SystemSettings.h"

QString TOAuthRegistration::Key(const QString& aName, const char* aPart) {
  return QStringLiteral("OAuth") + aName + QString::fromLatin1(aPart);
}

TOAuthRegistration TOAuthRegistration::FromSystem(const QString& aName) {
  auto value = [&aName](const char* aPart) { return TSystemSettings::Value(Key(aName, aPart)).trimmed(); };
  // Filled by position: the order must follow the struct's fields.
  TOAuthRegistration registration{aName,           value("Host"),         value("TokenHost"),
                                  value("ClientId"), value("ClientSecret"), value("RedirectUrl")};
  // Trimming came first, so a TokenHost of blanks also falls back to Host.
  if (registration.TokenHost.isEmpty()) registration.TokenHost = registration.Host;
  return registration;
}

QString TOAuthRegistration::Missing(bool aNeedsHost, bool aNeedsClient, bool aNeedsSecret, bool aNeedsRedirect) const {
  QStringList missing;
  if (aNeedsHost && Host.isEmpty()) missing << Key(Name, "Host");
  if (aNeedsClient && ClientId.isEmpty()) missing << Key(Name, "ClientId");
  if (aNeedsSecret && ClientSecret.isEmpty()) missing << Key(Name, "ClientSecret");
  if (aNeedsRedirect && RedirectUrl.isEmpty()) missing << Key(Name, "RedirectUrl");
  if (missing.isEmpty()) return {};
  // For a name X with host and client id needed and both empty: "OAuthXHost, OAuthXClientId are
  // empty"; a single name takes "is".
  return QStringLiteral("OAuth sign-in is not set up on this computer for this data source: the setting %1 %2 empty.")
      .arg(missing.join(QStringLiteral(", ")), missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

QString OAuthHostWithDomain(const QString& aHost, const QString& aDomain) {
  QString host = aHost;
  return host.replace(QStringLiteral("{Domain}"), aDomain);
}
