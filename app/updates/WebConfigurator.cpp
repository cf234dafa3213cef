#include "app/updates/WebConfigurator.h"

#include <QUrl>

#include "app/updates/CompanionLauncher.h"
#include "platform/SystemSettings.h"

QString TWebConfigurator::Address(const QString& aProductWord, const QString& aSecurityToken) {
  const bool second = aProductWord == QLatin1String(kSecondEditionProduct);
  return TSystemSettings::Value(second ? QStringLiteral("WebConfiguratorUrl2") : QStringLiteral("WebConfiguratorUrl")) +
         QStringLiteral("?handover_token=") + QString::fromLatin1(QUrl::toPercentEncoding(aSecurityToken));
}

void TWebConfigurator::Open(const QString& aProductWord, const QString& aSecurityToken) const {
  mLauncher.OpenAddress(Address(aProductWord, aSecurityToken), QStringLiteral("The web configurator"));
}
