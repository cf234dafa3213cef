/*
 * Checks texts by matching them whole, ignoring case, against patterns built up from one host
 * label to a full https origin.
 */
#include "datasources/oauth/OAuthHost.h"

#include <QRegularExpression>

namespace {

// One to 63 characters: a letter or digit, then optionally up to 61 inner characters and a closing
// letter or digit, so a hyphen never stands at either end.
const QString kLabel = QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?");
const QString kHost = kLabel + QStringLiteral("(?:\\.") + kLabel + QStringLiteral(")*");
const QString kOrigin = QStringLiteral("https://") + kHost + QStringLiteral("(?::[0-9]{1,5})?");

bool Matches(const QString& aPattern, const QString& aText) {
  const QRegularExpression expression(QRegularExpression::anchoredPattern(aPattern),
                                      QRegularExpression::CaseInsensitiveOption);
  return expression.match(aText).hasMatch();
}

}  // namespace

bool IsHostName(const QString& aText) { return Matches(kHost, aText); }

bool IsHostPrefix(const QString& aPrefix) {
  return Matches(QStringLiteral("(?:\\.") + kLabel + QStringLiteral(")*"), aPrefix);
}

bool IsHttpsOrigin(const QString& aUrl) { return Matches(kOrigin, aUrl); }

bool IsTokenEndpoint(const QString& aUrl) {
  return Matches(kOrigin + QStringLiteral("(?:/[A-Za-z0-9._~!$&'()*+,;=:@%/-]*)?"), aUrl);
}
