#include "app/WebConfigurator.h"

#include <QUrl>

#include "platform/Shell.h"
#include "platform/SystemSettings.h"

namespace {
const QString kSecondEditionProduct = QStringLiteral("Ombrix Contact Connect");
}

QString WebConfiguratorAddress(const QString& aProductWord, const QString& aSecurityToken) {
  const QString key = aProductWord == kSecondEditionProduct ? QStringLiteral("WebConfiguratorUrl2")
                                                            : QStringLiteral("WebConfiguratorUrl");
  return TSystemSettings::Value(key) + QStringLiteral("?handover_token=") +
         QString::fromLatin1(QUrl::toPercentEncoding(aSecurityToken));
}

QString OpenWebConfigurator(const QString& aProductWord, const QString& aSecurityToken) {
  return ShellOpen(WebConfiguratorAddress(aProductWord, aSecurityToken));
}
