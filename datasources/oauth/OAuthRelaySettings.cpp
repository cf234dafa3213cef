/*
 * Reads the relay's two addresses from the system settings, trimmed, and names the setting that is
 * empty.
 */
#include "datasources/oauth/OAuthRelaySettings.h"

#include "platform/SystemSettings.h"

namespace {

const QString kRedirectKey = QStringLiteral("OAuthRelayRedirectUrl");
const QString kPollKey = QStringLiteral("OAuthRelayPollUrl");

}  // namespace

TOAuthRelaySettings TOAuthRelaySettings::FromSystem() {
  return {TSystemSettings::Value(kRedirectKey).trimmed(), TSystemSettings::Value(kPollKey).trimmed()};
}

QString TOAuthRelaySettings::Missing() const {
  // The redirect address is tested first, so when both are empty only OAuthRelayRedirectUrl is
  // named.
  const QString missing = RedirectUrl.isEmpty() ? kRedirectKey : PollUrl.isEmpty() ? kPollKey : QString();
  if (missing.isEmpty()) return {};
  return QStringLiteral("OAuth sign-in is not set up on this computer: the setting %1 is empty.").arg(missing);
}
