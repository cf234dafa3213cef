#include "datasources/connectors/ConnectorAddresses.h"

#include "datasources/oauth/OAuthHost.h"

namespace {
const QString kHttps = QStringLiteral("https://");
const QString kHttp = QStringLiteral("http://");
}  // namespace

int ClioRegionIndex(const QString& aCode) {
  for (int i = 0; i < int(std::size(kClioRegions)); ++i)
    if (aCode == QLatin1String(kClioRegions[i].Code)) return i;
  return 0;
}

QString InsertHostPrefix(const QString& aUrl, const QString& aPrefix) {
  if (!IsHostPrefix(aPrefix)) return {};
  const qsizetype scheme = aUrl.indexOf(QStringLiteral("://"));
  const qsizetype hostStart = scheme < 0 ? 0 : scheme + 3;
  qsizetype labelEnd = hostStart;
  while (labelEnd < aUrl.size() && !QStringLiteral(".:/?#").contains(aUrl.at(labelEnd))) ++labelEnd;
  return aUrl.left(labelEnd) + aPrefix + aUrl.mid(labelEnd);
}

QString DynamicsServiceUrl(const QString& aTyped, const QString& aOnlineDomain) {
  QString url = aTyped.trimmed().toLower();
  if (url.isEmpty()) return url;
  // A plain http address becomes https rather than "https://http://...".
  if (url.startsWith(kHttp)) url = kHttps + url.mid(kHttp.size());
  if (!url.contains(kHttps)) url.prepend(kHttps);
  const QString domain = aOnlineDomain.toLower();
  if (const qsizetype at = domain.isEmpty() ? -1 : url.indexOf(domain, 1); at > 0) url.truncate(at + domain.size());
  if (!url.endsWith(u'/')) url += u'/';
  return url;
}

QString ServiceNowInstanceUrl(const QString& aTyped, const QString& aInstanceDomain) {
  QString url = aTyped.trimmed().toLower();
  if (url.isEmpty()) return url;
  if (!url.startsWith(kHttps)) url.prepend(kHttps);
  if (url.endsWith(u'/')) url.chop(1);
  const QString domain = aInstanceDomain.toLower();
  if (!url.endsWith(domain)) url += domain;
  return url;
}

QString AccessTokenExpires(const QDateTime& aNow, const QString& aExpiresIn) {
  bool whole = false;
  const qint64 seconds = aExpiresIn.trimmed().toLongLong(&whole);
  if (!whole) return {};
  return aNow.addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ExactOnlineServerEntry(const QString& aCountry, const QString& aServerUrl) {
  if (aServerUrl.isEmpty()) return {};
  if (aCountry.isEmpty()) return aServerUrl;
  return aCountry + QStringLiteral(" [") + aServerUrl + u']';
}
