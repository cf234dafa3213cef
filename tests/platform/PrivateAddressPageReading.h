#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

// The address a private address page leads to, as a browser reads it from the
// page's refresh; empty when aPageUrl names no such page.
inline QString PrivateAddressPageTarget(const QString& aPageUrl) {
  QFile page(QUrl(aPageUrl).toLocalFile());
  if (!page.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression refresh(QStringLiteral("http-equiv=\"refresh\" content=\"0;url=([^\"]*)\""));
  const QRegularExpressionMatch match = refresh.match(QString::fromUtf8(page.readAll()));
  if (!match.hasMatch()) return {};
  return match.captured(1)
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
