#include "platform/SystemSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QtGlobal>
#include <mutex>
#include <optional>

namespace {

// Every key the system reads, with its built-in default. The README lists them.
constexpr TSystemSettings::TKey kKeys[] = {
    {"MachineRegistryFile", "/etc/recognition-tool/machine-registry.ini",
     "INI file that stands for the local-machine registry hive (uninstall entries)"},
    {"ToolInstallerId", "{5C6D4E52-1B0A-4F59-9C51-7E3A2F0D8C11}",
     "uninstall entry of this tool; its DisplayVersion is the installed version"},
    {"ClientInstallerId", "{8A1F3B27-64C2-4E0B-A7D9-2B5E9C41F603}",
     "uninstall entry of the desktop client; a DisplayVersion means it is installed"},
    {"MachineKeyFile", "/var/lib/recognition-tool/machine.key",
     "key file of the machine-wide data protection (readable by local users and the local service)"},
    {"SecretEntropy", "7A3E9C15B4D2608F",
     "hex of the 8 bytes bound to every protected secret of this tool (remembered password, session cookie)"},
    {"SignInServiceUrl", "https://signin.pelmora.cloud/signin/api/",
     "base address of the cloud sign-in service (ends in /signin/api/)"},
    {"TlsTrustFile", "",
     "PEM file of extra certificate authorities trusted for HTTPS, besides the system store"},
    {"CodeSigningTrustFile", "/etc/recognition-tool/code-signing-ca.pem",
     "PEM file of the certificate authorities that code signatures must chain to"},
    {"AcceptedSignerNames", "Zandel Software B.V.,Vantiro Software B.V.",
     "comma-separated common names of the signers whose libraries and services are trusted"},
    {"DefaultAreaCode", "", "area code of the computer's telephony location when the user has set none"},
    {"PipeFolder", "/run/recognition-tool",
     "folder of the local sockets that link the tool and the local recognition service"},
    {"ServiceAccountName", "recognition-service",
     "account the local recognition service runs as; besides root and the user, the only peer of the pipes"},
    {"PipeMessageSizeLimit", "67108864",
     "largest message, in bytes, taken from the pipe; a longer one is dropped and its connection closed"},
    {"ExtraPassEntropy", "5E2B8D41C7A9063F",
     "hex of the 8 bytes bound to the extra pass stored for the local recognition service (the service uses the same)"},
    {"SignInPasswordEntropy", "9C41E7B2058DA36F",
     "hex of the 8 bytes bound to the password in the local service's sign-in command (the service uses the same)"},
    {"ServiceControlBackend", "systemd",
     "how the local recognition service is queried and started: systemd, or pidfile (ServicePidFile, ServiceStartCommand)"},
    {"ServicePidFile", "/run/recognition-tool/RecognitionUpdateClientService.pid",
     "pid file of the local recognition service, read by the pidfile backend"},
    {"ServiceStartCommand", "",
     "program and arguments that start the local recognition service, for the pidfile backend; empty: cannot start"},
    {"OAuthRelayRedirectUrl", "https://auth.pelmora.cloud/webapi/oauth2",
     "the OAuth relay's redirect address, registered at the data sources as redirect_uri; empty: no relay sign-in"},
    {"OAuthRelayPollUrl", "https://auth.pelmora.cloud/api/oauth/getcodeClient",
     "the OAuth relay's poll address; \"?state=\" and the sign-in's state are added; empty: no relay sign-in"},
    {"BrandingHashPrefix", "Pelmora-Branding-Check/2014:Q7mX2vK9tR8wL3nB6yH1cF5jD0sGz",
     "fixed 57-character text that precedes the branding file's Config text in its hash"},
    {"OpenDentalDeveloperKey", "Q4vN8kT2mR7xW1pL",
     "OpenDental developer key sent next to the user's API key (a secret: never logged or shown)"},
    {"RedtailApplicationKey", "3F6A2C91-7B4E-4D0A-9E25-C8D17B5F0A63",
     "Redtail application key, the first part of the sign-in's user name (a secret: never logged or shown)"},
    {"RedtailHost", "https://review.crm.redtailtechnology.com",
     "scheme and host of Redtail's API, where the user key is fetched"},
    {"ClioHostUS", "https://app.clio.com",
     "Clio's application address for the United States region; the sign-in goes to its \"/oauth/authorize\" and \"/oauth/token\""},
    {"ClioHostEU", "https://eu.app.clio.com",
     "Clio's application address for the Europe region"},
    {"ClioHostCA", "https://ca.app.clio.com",
     "Clio's application address for the Canada region"},
    {"ClioHostAU", "https://au.app.clio.com",
     "Clio's application address for the Australia region"},
    {"IntercomWebHost", "https://app.intercom.com",
     "Intercom's web application (scheme and host); a region's prefix goes in after the host's first label; the sign-in opens \"/oauth\" there"},
    {"IntercomApiHost", "https://api.intercom.io",
     "Intercom's API (scheme and host); a region's prefix goes in after the host's first label; the code is exchanged at \"/auth/eagle/token\""},
    {"IntercomClientId", "6c1d8f3a-4b27-4e95-a0d2-93f7b5e1c846",
     "the client identifier (a GUID) of the tool's Intercom app"},
    {"IntercomClientSecret", "b94e07d2-5a3c-4f18-8e6b-2d71c0a9f35e",
     "the client secret (a GUID) of the tool's Intercom app; a secret: never logged or shown"},
    {"MicrosoftIdentityHost", "https://login.microsoftonline.com",
     "the Microsoft identity platform (scheme and host) of the Dynamics sign-in; \"/common/oauth2/v2.0/authorize\" and \"/token\" there"},
    {"DynamicsOnlineDomain", ".dynamics.com",
     "the domain of Microsoft Dynamics Online organisation addresses; a typed address is cut after it, and the hint shows it"},
    {"DynamicsClientId", "2f9a6c41-d7e3-4b08-9c5a-71e4b2d30f86",
     "the client identifier (a GUID) of the tool's Microsoft Dynamics Online registration"},
    {"DynamicsClientSecret", "Qx7~mR2.vK9_tL4-wN8pZ3sH6jB1cF5d",
     "the client secret (32 letters, digits and punctuation) of the tool's Microsoft Dynamics Online registration; a secret: never logged or shown"},
    {"SalesforceLoginHost", "https://login.salesforce.com",
     "Salesforce's login server (scheme and host): the OAuth sign-in's \"/services/oauth2/...\" and the SOAP login address \"/services/Soap/u/<version>\""},
    {"SalesforceClientId", "3MVG9A2kN8Bs7Qe5T1xLp4Wz6Hc0Rv3Yd9Gu2Jf7Km5Nb8Xq1Lt4Sw6Pz0Ea3Dh9Fk2Ty7Uc5Io1Vb4Mn8Rg6",
     "the consumer key (85 letters and digits) of the tool's Salesforce connected app"},
    {"SalesforceClientSecret", "7E2A9C41B8D05F36A1C7E94B2D60F8A3C5E17B9D402F6A8C3E51D7B09A4F2C6E",
     "the consumer secret (64 upper-case hexadecimal digits) of the tool's Salesforce connected app; a secret: never logged or shown"},
    {"ServiceNowInstanceDomain", ".service-now.com",
     "the domain of ServiceNow instances, beginning with a dot; a bare instance name gets it, and the hint shows it"},
    {"ServicesConsoleCommand", "x-terminal-emulator -e systemctl list-units --type=service",
     "program and arguments that show the system's services (the Datev page's button), started without a shell"},
    {"WebConfiguratorUrl", "https://webconfigurator.pelmora.cloud/",
     "address of the web configurator, where types that cannot be set up in the tool are configured"},
    {"WebConfiguratorUrl2", "https://webconfigurator.ombrix.cloud/",
     "address of the web configurator of the \"Ombrix Contact Connect\" edition (its product word)"},
};

std::mutex gMutex;
std::optional<QHash<QString, QString>> gValues;

QString ProgramFolderFromProc() {
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QHash<QString, QString> ReadFile(const QString& aPath) {
  QHash<QString, QString> values;
  if (!QFileInfo::exists(aPath)) return values;
  QSettings file(aPath, QSettings::IniFormat);
  for (const TSystemSettings::TKey& key : kKeys) {
    const QString name = QString::fromLatin1(key.Name);
    if (!file.contains(name)) continue;
    // An unquoted value with commas reads as a list; the setting is its text.
    const QVariant value = file.value(name);
    values.insert(name, value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString());
  }
  return values;
}

const TSystemSettings::TKey* FindKey(const QString& aKey) {
  for (const TSystemSettings::TKey& key : kKeys)
    if (aKey == QLatin1String(key.Name)) return &key;
  return nullptr;
}

}  // namespace

QString TSystemSettings::ProgramFolder() { return ProgramFolderFromProc(); }

QString TSystemSettings::FilePath() {
  const QString fromEnvironment = qEnvironmentVariable("RCT_SETTINGS_FILE");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return ProgramFolder() + QStringLiteral("/settings.ini");
}

QString TSystemSettings::Value(const QString& aKey) {
  const TKey* key = FindKey(aKey);
  if (key == nullptr) return {};
  std::lock_guard lock(gMutex);
  if (!gValues) gValues = ReadFile(FilePath());
  const auto found = gValues->constFind(aKey);
  return found != gValues->cend() ? *found : QString::fromUtf8(key->Default);
}

bool TSystemSettings::BoolValue(const QString& aKey) {
  const QString value = Value(aKey).trimmed().toLower();
  return value == QLatin1String("true") || value == QLatin1String("1") || value == QLatin1String("yes");
}

QString TSystemSettings::Default(const QString& aKey) {
  const TKey* key = FindKey(aKey);
  return key ? QString::fromUtf8(key->Default) : QString();
}

std::span<const TSystemSettings::TKey> TSystemSettings::Keys() { return kKeys; }

void TSystemSettings::Reload() {
  std::lock_guard lock(gMutex);
  gValues.reset();
}
