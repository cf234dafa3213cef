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
    {"MacroBaseWebUrl", "https://files.pelmora.cloud/files/",
     "HTTPS address a missing CSD script library and its signature are downloaded from by appending the file name (ends in /files/)"},
    {"BrowserScriptHost", "browserscript.pelmora.cloud",
     "host name of the browser-script service: a tested web page holding it gets its hash from the cloud first"},
    {"OAuthAdminPulseHost", "https://identity.adminpulse.be",
     "scheme and host of AdminPulse's OAuth sign-in"},
    {"OAuthAdminPulseClientId", "RecognitionTool",
     "OAuth client identifier registered at AdminPulse"},
    {"OAuthAdminPulseClientSecret", "c963cfe0-afae-4a3b-b909-6a04e7d80068",
     "OAuth client secret registered at AdminPulse (a secret: never logged or shown)"},
    {"OAuthHubSpotHost", "https://app.hubspot.com",
     "scheme and host of HubSpot's OAuth sign-in"},
    {"OAuthHubSpotTokenHost", "https://api.hubapi.com",
     "scheme and host of HubSpot's token endpoint; empty: the sign-in host"},
    {"OAuthHubSpotClientId", "26b563b1-e794-4e14-a145-4c40c439f34a",
     "OAuth client identifier registered at HubSpot"},
    {"OAuthHubSpotClientSecret", "d96e5adf-a2be-4e31-ac8b-e7d742840d2b",
     "OAuth client secret registered at HubSpot (a secret: never logged or shown)"},
    {"OAuthJobberHost", "https://api.getjobber.com",
     "scheme and host of Jobber's OAuth sign-in"},
    {"OAuthJobberClientId", "53d23c0b-df43-4fb2-99fc-fc64e7aa8576",
     "OAuth client identifier registered at Jobber"},
    {"OAuthJobberClientSecret", "50dd234afed66aaad2fc267163268998530877710984ae48d55c34db7316d552",
     "OAuth client secret registered at Jobber (a secret: never logged or shown)"},
    {"OAuthKleosHost", "https://login.kleos.wolterskluwer.com",
     "scheme and host of Kleos's OAuth sign-in"},
    {"OAuthKleosClientId", "RecognitionToolKleosLegal",
     "OAuth client identifier registered at Kleos"},
    {"OAuthKleosClientSecret", "4b216f91-e25b-43ab-88b0-50241d6597e2",
     "OAuth client secret registered at Kleos (a secret: never logged or shown)"},
    {"OAuthTeamleaderHost", "https://focus.teamleader.eu",
     "scheme and host of Teamleader's OAuth sign-in"},
    {"OAuthTeamleaderClientId", "0ace153ea0232a8291067050494d83c3",
     "OAuth client identifier registered at Teamleader"},
    {"OAuthTeamleaderClientSecret", "6767394c42ef0569c396b943081cb9ce",
     "OAuth client secret registered at Teamleader (a secret: never logged or shown)"},
    {"OAuthTribeCRMHost", "https://auth.tribecrm.nl",
     "scheme and host of TribeCRM's OAuth sign-in"},
    {"OAuthTribeCRMClientId", "93e0d660-110d-447d-9970-860acf68d554",
     "OAuth client identifier registered at TribeCRM"},
    {"OAuthTribeCRMClientSecret", "En96aSUHe7WJN9vTalrsM29gacnVnN8zSMfL2xYs",
     "OAuth client secret registered at TribeCRM (a secret: never logged or shown)"},
    {"OAuthZohoEUHost", "https://accounts.zoho.com",
     "scheme and host of ZohoEU's OAuth sign-in"},
    {"OAuthZohoEUTokenHost", "https://accounts.zoho.eu",
     "scheme and host of ZohoEU's token endpoint; empty: the sign-in host"},
    {"OAuthZohoEUClientId", "1000.2DIY9ZZQA3F5UOMS2VYNDWIFXBH4P8",
     "OAuth client identifier registered at ZohoEU"},
    {"OAuthZohoEUClientSecret", "4904bb407de7cc992f8b4e7f4ba43816bc69f54480",
     "OAuth client secret registered at ZohoEU (a secret: never logged or shown)"},
    {"OAuthAdsolutHost", "https://login.wolterskluwer.eu/auth/core",
     "scheme and host of Adsolut's OAuth sign-in"},
    {"OAuthBusinessCentralHost", "https://login.microsoftonline.com",
     "scheme and host of BusinessCentral's OAuth sign-in"},
    {"OAuthBusinessCentralClientId", "13a90b85-e905-4760-ab06-439f91193ebd",
     "OAuth client identifier registered at BusinessCentral"},
    {"OAuthBusinessCentralClientSecret", "4XkvrpXQufjqqgiteFcGcEEzT3GVQgP5i0TtGJA7",
     "OAuth client secret registered at BusinessCentral (a secret: never logged or shown)"},
    {"OAuthGoHighLevelHost", "https://marketplace.gohighlevel.com",
     "scheme and host of GoHighLevel's OAuth sign-in"},
    {"OAuthGoHighLevelTokenHost", "https://services.leadconnectorhq.com",
     "scheme and host of GoHighLevel's token endpoint; empty: the sign-in host"},
    {"OAuthGoHighLevelClientId", "5eef4566936ece29366969df-gxhpvzlj",
     "OAuth client identifier registered at GoHighLevel"},
    {"OAuthGoHighLevelClientSecret", "4ad5a9b1-d073-490d-9f41-a2a0927186a0",
     "OAuth client secret registered at GoHighLevel (a secret: never logged or shown)"},
    {"OAuthGSuiteHost", "https://accounts.google.com",
     "scheme and host of GSuite's OAuth sign-in"},
    {"OAuthGSuiteTokenHost", "https://oauth2.googleapis.com",
     "scheme and host of GSuite's token endpoint; empty: the sign-in host"},
    {"OAuthGSuiteClientId", "109237764317-vzyjsg634uigelm0ghch3r4ak6fimm15.apps.googleusercontent.com",
     "OAuth client identifier registered at GSuite"},
    {"OAuthGSuiteClientSecret", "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",
     "OAuth client secret registered at GSuite (a secret: never logged or shown)"},
    {"OAuthHelpScoutHost", "https://secure.helpscout.net",
     "scheme and host of HelpScout's OAuth sign-in"},
    {"OAuthHelpScoutTokenHost", "https://api.helpscout.net",
     "scheme and host of HelpScout's token endpoint; empty: the sign-in host"},
    {"OAuthLawVuHost", "https://go.lawvu.com",
     "scheme and host of LawVu's OAuth sign-in"},
    {"OAuthLawVuTokenHost", "https://api.lawvu.com",
     "scheme and host of LawVu's token endpoint; empty: the sign-in host"},
    {"OAuthLawVuClientId", "hgJSILCBvYpIUkGdCfGb",
     "OAuth client identifier registered at LawVu"},
    {"OAuthLawVuClientSecret", "sb5qXwq7tIzO6537ReR3xadKVX2lkoOeUCA1caMW",
     "OAuth client secret registered at LawVu (a secret: never logged or shown)"},
    {"OAuthLawVuSandboxHost", "https://go.sandbox.lawvu.com",
     "scheme and host of LawVuSandbox's OAuth sign-in"},
    {"OAuthLawVuSandboxTokenHost", "https://api.sandbox.lawvu.com",
     "scheme and host of LawVuSandbox's token endpoint; empty: the sign-in host"},
    {"OAuthLawVuSandboxClientId", "nyI78JZDfsW22D5S2QX0",
     "OAuth client identifier registered at LawVuSandbox"},
    {"OAuthLawVuSandboxClientSecret", "HsvgCmjNOhVc2wlQmlosahdo6BGOMyQrNvPXMI8i",
     "OAuth client secret registered at LawVuSandbox (a secret: never logged or shown)"},
    {"OAuthMoneybirdHost", "https://moneybird.com",
     "scheme and host of Moneybird's OAuth sign-in"},
    {"OAuthMoneybirdClientId", "a102f546b449359e623404b9b080e0a9",
     "OAuth client identifier registered at Moneybird"},
    {"OAuthMoneybirdClientSecret", "fe9101209d8e82d20c08020a3fd3a003",
     "OAuth client secret registered at Moneybird (a secret: never logged or shown)"},
    {"OAuthMYOBHost", "https://secure.myob.com",
     "scheme and host of MYOB's OAuth sign-in"},
    {"OAuthMYOBClientId", "d6800bdc-fe7b-40d9-9053-6f70e962d989",
     "OAuth client identifier registered at MYOB"},
    {"OAuthMYOBClientSecret", "QOc4NoCpwxJeTH0hTep10qLC",
     "OAuth client secret registered at MYOB (a secret: never logged or shown)"},
    {"OAuthOfficeHost", "https://login.microsoftonline.com",
     "scheme and host of Office's OAuth sign-in"},
    {"OAuthOfficeClientId", "0b4677bb-7feb-4c6c-b658-8c53d68b096d",
     "OAuth client identifier registered at Office"},
    {"OAuthOfficeClientSecret", "5cZ3Z6ZWPDfl5kLHNnJNYM8Kpmpsci7w9L1VU5MD",
     "OAuth client secret registered at Office (a secret: never logged or shown)"},
    {"OAuthPodioHost", "https://podio.com",
     "scheme and host of Podio's OAuth sign-in"},
    {"OAuthPodioTokenHost", "https://api.podio.com",
     "scheme and host of Podio's token endpoint; empty: the sign-in host"},
    {"OAuthPodioClientId", "recognition-tool",
     "OAuth client identifier registered at Podio"},
    {"OAuthPodioClientSecret", "6UuCFa6tMhxVm2sX3jMLT02KUHld3Y3oqlHcXGaOWgmgED8Hro5dB9psZXvtpwFB",
     "OAuth client secret registered at Podio (a secret: never logged or shown)"},
    {"OAuthQuickBooksHost", "https://appcenter.intuit.com",
     "scheme and host of QuickBooks's OAuth sign-in"},
    {"OAuthQuickBooksTokenHost", "https://oauth.platform.intuit.com",
     "scheme and host of QuickBooks's token endpoint; empty: the sign-in host"},
    {"OAuthQuickBooksClientId", "ABQe65nn4n9UFD1PujDQI9zebWjEnKLVGdETqagGDcohQYbi75",
     "OAuth client identifier registered at QuickBooks"},
    {"OAuthQuickBooksClientSecret", "e7oyHbJvnqPUJr9unTo4Adq9PINVaHpSCvAuVxff",
     "OAuth client secret registered at QuickBooks (a secret: never logged or shown)"},
    {"OAuthQuickBooksSandboxHost", "https://appcenter.intuit.com",
     "scheme and host of QuickBooksSandbox's OAuth sign-in"},
    {"OAuthQuickBooksSandboxTokenHost", "https://oauth.platform.intuit.com",
     "scheme and host of QuickBooksSandbox's token endpoint; empty: the sign-in host"},
    {"OAuthQuickBooksSandboxClientId", "ABNzElrie9SjciVohL8bnfvpcFo6iT18zgDqZ14Jn1duzeBCBA",
     "OAuth client identifier registered at QuickBooksSandbox"},
    {"OAuthQuickBooksSandboxClientSecret", "Jh7O0VoK1SOVG3MTpug444I2b6ma43G1cv6k3Y03",
     "OAuth client secret registered at QuickBooksSandbox (a secret: never logged or shown)"},
    {"OAuthSmokeballAUHost", "https://auth.smokeball.com.au",
     "scheme and host of SmokeballAU's OAuth sign-in"},
    {"OAuthSmokeballAUClientId", "9dc08516-b281-4032-bfd8-2b54a2a7b5ff",
     "OAuth client identifier registered at SmokeballAU"},
    {"OAuthSmokeballUKHost", "https://auth.smokeball.co.uk",
     "scheme and host of SmokeballUK's OAuth sign-in"},
    {"OAuthSmokeballUKClientId", "9dc08516-b281-4032-bfd8-2b54a2a7b5ff",
     "OAuth client identifier registered at SmokeballUK"},
    {"OAuthSmokeballUSHost", "https://auth.smokeball.com",
     "scheme and host of SmokeballUS's OAuth sign-in"},
    {"OAuthSmokeballUSClientId", "9dc08516-b281-4032-bfd8-2b54a2a7b5ff",
     "OAuth client identifier registered at SmokeballUS"},
    {"OAuthZendeskClientId", "recognition_tool",
     "OAuth client identifier registered at Zendesk"},
    {"OAuthZendeskClientSecret", "da17489f93a27e7906c362ecfd6424cf1e72ca22b4611740348fd85e54163bef",
     "OAuth client secret registered at Zendesk (a secret: never logged or shown)"},
    {"OAuthZohoHost", "https://accounts.zoho{Domain}",
     "scheme and host of Zoho's OAuth sign-in (\"{Domain}\" stands for the accounts server's suffix)"},
    {"OAuthZohoClientId", "1000.UDUVYGB2LE729IMU1MKWC9JTWQE9PY",
     "OAuth client identifier registered at Zoho"},
    {"OAuthZohoClientSecret", "f100fb7c2fa6e3c235dc49499b5dba867a309f4af6",
     "OAuth client secret registered at Zoho (a secret: never logged or shown)"},
    {"OAuthZohoBiginHost", "https://accounts.zoho{Domain}",
     "scheme and host of ZohoBigin's OAuth sign-in (\"{Domain}\" stands for the accounts server's suffix)"},
    {"OAuthZohoBiginClientId", "1000.9XTOVS2FJQGSN5FR4IYFCCTRJC7KVC",
     "OAuth client identifier registered at ZohoBigin"},
    {"OAuthZohoBiginClientSecret", "808df1141450c837151389439d373251dc01cbc540",
     "OAuth client secret registered at ZohoBigin (a secret: never logged or shown)"},
    {"OAuthZohoRecruitHost", "https://accounts.zoho{Domain}",
     "scheme and host of ZohoRecruit's OAuth sign-in (\"{Domain}\" stands for the accounts server's suffix)"},
    {"OAuthZohoRecruitClientId", "1000.QUAT52Q9TPHHKRFOR3TTPFRCSFTK3R",
     "OAuth client identifier registered at ZohoRecruit"},
    {"OAuthZohoRecruitClientSecret", "d22bf724f9b28c6eda9c0bf5b0eefeefab913a02fb",
     "OAuth client secret registered at ZohoRecruit (a secret: never logged or shown)"},
    {"OAuthBullhornHost", "https://auth.bullhornstaffing.com",
     "scheme and host of Bullhorn's OAuth sign-in"},
    {"OAuthBullhornClientId", "712790ef-8b78-4873-a1f2-4d15e43af8ef",
     "OAuth client identifier registered at Bullhorn"},
    {"OAuthBullhornClientSecret", "lj15iLhbFOqsqOsjinMFOQu5QPJkNf1F",
     "OAuth client secret registered at Bullhorn (a secret: never logged or shown)"},
    {"OAuthBullhornRedirectUrl", "https://www.pelmora.cloud/oauth/bullhorn",
     "redirect address registered at Bullhorn for its embedded sign-in window"},
    {"OAuthInfusionSoftHost", "https://accounts.infusionsoft.com",
     "scheme and host of InfusionSoft's OAuth sign-in"},
    {"OAuthInfusionSoftTokenHost", "https://api.infusionsoft.com",
     "scheme and host of InfusionSoft's token endpoint; empty: the sign-in host"},
    {"OAuthInfusionSoftClientId", "BARZZpBaJTcr2yKURJwdZXfC",
     "OAuth client identifier registered at InfusionSoft"},
    {"OAuthInfusionSoftClientSecret", "lgCqtumPYXcM4LSa",
     "OAuth client secret registered at InfusionSoft (a secret: never logged or shown)"},
    {"OAuthInfusionSoftRedirectUrl", "https://www.pelmora.cloud/oauth/infusionsoft",
     "redirect address registered at InfusionSoft for its embedded sign-in window"},
    {"OAuthOutreachHost", "https://api.outreach.io",
     "scheme and host of Outreach's OAuth sign-in"},
    {"OAuthOutreachClientId", "n20UvfcFvj2b8JpOD2EAbf6tDzHfU8Htn2TvoY2DgtR",
     "OAuth client identifier registered at Outreach"},
    {"OAuthOutreachClientSecret", "Swsyq6AID1IZxYd458vefFzNMulOGWxBtrBRDWzNm3d",
     "OAuth client secret registered at Outreach (a secret: never logged or shown)"},
    {"OAuthOutreachRedirectUrl", "https://www.pelmora.cloud/oauth/outreach",
     "redirect address registered at Outreach for its embedded sign-in window"},
    {"OAuthZohoDeskHost", "https://accounts.zoho{Domain}",
     "scheme and host of ZohoDesk's OAuth sign-in (\"{Domain}\" stands for the accounts server's suffix)"},
    {"OAuthZohoDeskClientId", "1000.C0DR7D7KH6OJB2HBIW7KND7Q2QAZG3",
     "OAuth client identifier registered at ZohoDesk"},
    {"OAuthZohoDeskClientSecret", "4db53bb9be9f7dfd922052bdb136c5d3848b37966c",
     "OAuth client secret registered at ZohoDesk (a secret: never logged or shown)"},
    {"OAuthZohoDeskRedirectUrl", "https://www.pelmora.cloud/oauth/zohodesk",
     "redirect address registered at ZohoDesk for its embedded sign-in window"},
    {"OAuthGoHighLevelVersionId", "fdd15e31676c7557c2690739",
     "version identifier of the app registered at GoHighLevel (version_id)"},
    {"BusinessCentralWebClientUrl", "https://businesscentral.dynamics.com/",
     "the Business Central web client's address: the first popup domain of a new Business Central page"},
    {"OpenIdSignInServiceUrl", "https://signin.pelmora.cloud/",
     "base address of the OpenID sign-in service the site sign-in window opens (signin/api/openidtoken is added)"},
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
    {"DefaultScriptProgram", "",
     "program a new open-application script starts when no definition names one; empty for the desktop's default "
     "text editor"},
    {"DefaultSearchAddress", "https://www.google.com/search?q=",
     "address a new web-page script opens when no definition names one; the number is added at its end"},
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
