/*
 * Tells whether an address the browser reached lies under the redirect address and, if so, takes
 * the code from its query. Addresses are compared as parsed parts, not as text prefixes.
 */
#include "datasources/oauth/OAuthRedirectCode.h"

#include <QUrl>

#include "datasources/oauth/OAuthText.h"

namespace {

constexpr int kNoPort = -1;

// A missing port becomes the scheme's default, so https without a port equals https with ":443".
// Other schemes without a port give -1.
int PortOf(const QUrl& aUrl) {
  if (aUrl.port() != kNoPort) return aUrl.port();
  if (aUrl.scheme() == u"https") return 443;
  if (aUrl.scheme() == u"http") return 80;
  return kNoPort;
}

// "/cb" covers "/cb" and "/cb/more", never "/cbx".
bool IsPathUnder(const QString& aPath, QString aBase) {
  if (aBase.isEmpty() || aBase == u"/") return true;
  if (aPath == aBase) return true;
  if (!aBase.endsWith(u'/')) aBase += u'/';
  return aPath.startsWith(aBase);
}

}  // namespace

bool IsUnderOAuthRedirect(const QString& aAddress, const QString& aRedirectUrl) {
  const QUrl address(aAddress);
  const QUrl redirect(aRedirectUrl);
  if (!address.isValid() || !redirect.isValid() || redirect.host().isEmpty()) return false;
  // QUrl lowers scheme and host; the user part must not hide another host.
  return address.scheme() == redirect.scheme() && address.host() == redirect.host() &&
         PortOf(address) == PortOf(redirect) && address.userInfo().isEmpty() &&
         IsPathUnder(address.path(QUrl::FullyEncoded), redirect.path(QUrl::FullyEncoded));
}

QString OAuthRedirectCode(const QString& aAddress, const QString& aRedirectUrl) {
  if (!IsUnderOAuthRedirect(aAddress, aRedirectUrl)) return {};
  // Cut out first, decoded after: a "%26" inside the code must not end it as "&" would.
  return OAuthPercentDecode(OAuthQueryValue(aAddress, QStringLiteral("code")));
}
