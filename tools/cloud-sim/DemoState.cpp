#include "tools/cloud-sim/DemoState.h"

#include <QString>
#include <QSysInfo>

#include "tools/cloud-sim/Secrets.h"
#include "tools/cloud-sim/SimPaths.h"
#include "tools/cloud-sim/SimText.h"
#include "tools/cloud-sim/SyncSimulator.h"

#ifndef RCT_PRODUCT_VERSION
#define RCT_PRODUCT_VERSION "1.0.0"
#endif

namespace {

constexpr const char* kDemoPassword = "demo";
constexpr qint64 kMinute = 60LL * 1000;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

const char* const kContactFields = R"j([{"FieldLabel":"Name","Identifier":"Name","FieldType":"Name"},)j"
                                   R"j({"FieldLabel":"Phone","Identifier":"Phone","FieldType":"Phone number"},)j"
                                   R"j({"FieldLabel":"Company","Identifier":"Company","FieldType":"Organization"}])j";
const char* const kDutchNumbers = R"j({"AreaCode":"20","CountryCode":"31"})j";
const char* const kContactNotification = R"j({"Header":"$(Name)","Body":["$(Company)","#(Caller number)"]})j";
const char* const kWebSearchScript =
    R"j([{"Name":"Search the web","ScriptType":"OpenWebPage","CSDParams":{},)j"
    R"j("WebPage":"https:\/\/www.example.com\/search?q=#(caller number)","Keystrokes":[],)j"
    R"j("RecognitionFields":{},"CallFields":{}}])j";
const char* const kUnlinkedScripts =
    R"j([{"Name":"Open the CRM","SubHeader":"Customer page","ScriptType":"OpenWebPage","CSDParams":{},)j"
    R"j("WebPage":"https:\/\/crm.example.com\/customers?phone=#(caller number)","Keystrokes":[],)j"
    R"j("RecognitionFields":{},"CallFields":{}},)j"
    R"j({"Name":"Bring the calculator forward","ScriptType":"FindApplication","CSDParams":{},)j"
    R"j("ApplicationCaption":"Calculator","ApplicationExePath":"gnome-calculator",)j"
    R"j("ApplicationStartWhenNotActive":true,"Keystrokes":[],"RecognitionFields":{},"CallFields":{}},)j"
    R"j({"Name":"Log the call","ScriptType":"ServerCSD","Enabled":false,"CSDFileName":"logcall.csd",)j"
    R"j("CSDParams":{"Channel":"demo"},"Keystrokes":[],"IncludeCallFields":true,"RecognitionFields":{},)j"
    R"j("CallFields":{}}])j";

struct TDemoRecognition {
  const char* Name;
  const char* Type;
  bool Enabled;
  const char* Schedule;
  bool CloudSync;
  std::string Settings;
  std::string Creator;
  qint64 SynchronizedAgo;  // 0: never
  int Records;
};

TSimRecognition Make(const TDemoRecognition& aDemo, const TSimTenant& aTenant, qint64 aNowMs) {
  TSimRecognition r;
  r.Id = TSimText::NewGuid();
  r.TenantGuid = aTenant.TenantGuid;
  r.ApplicationName = aDemo.Name;
  r.Enabled = aDemo.Enabled;
  r.AutoUpdateFlags = aDemo.Schedule;
  r.NumberSettings = kDutchNumbers;
  r.NotificationTemplate = kContactNotification;
  r.DatasourceType = aDemo.Type;
  r.DatasourceFields = kContactFields;
  r.DatasourceSettings = aDemo.Settings;
  r.Scripts = kWebSearchScript;
  r.CloudSync = aDemo.CloudSync;
  r.CreatorComputerName = aDemo.Creator;
  r.CreatorWindowsUserName = aDemo.Creator.empty() ? "" : "demo";
  r.ProgressKey = TSecrets::RandomHex(16);
  r.CreatedMs = aNowMs - 30 * kDay;
  if (aDemo.SynchronizedAgo != 0) {
    r.LastUpdateStarted = aNowMs - aDemo.SynchronizedAgo - kMinute;
    r.LastUpdateFinished = r.SynchronizedTimeStamp = aNowMs - aDemo.SynchronizedAgo;
    r.RecordCount = aDemo.Records;
  }
  TSyncSimulator::Replan(r, aNowMs);
  return r;
}

}  // namespace

TSimData TDemoState::Build(const std::string& aComputerName, qint64 aNowMs) {
  TSimData data;
  data.Tenants.push_back(Tenant("Demo Company", "StoreDatasourceSettingsLocal=False", true));
  data.Tenants.push_back(Tenant("Demo Local Settings", "StoreDatasourceSettingsLocal=True", false));
  data.Users.push_back(User(data.Tenants[0], "demo@example.com", "Demo User"));
  data.Users.push_back(User(data.Tenants[1], "local@example.com", "Local Demo User"));
  AddDemoRecognitions(data, data.Tenants[0], aComputerName, aNowMs);
  AddLocalSettingsRecognition(data, data.Tenants[1], aComputerName, aNowMs);
  for (const char* product : {"Zandel", "Pelmora"}) {
    data.Products.push_back({product, "RecognitionConfigurationTool", RCT_PRODUCT_VERSION,
                             "/files/recognition-configuration-tool/" RCT_PRODUCT_VERSION, ""});
    data.Products.push_back({product, "Client", "2.0.0", "/files/client/2.0.0", "2.1.0-beta"});
  }
  return data;
}

std::string TDemoState::ThisComputerName() { return QSysInfo::machineHostName().left(15).toStdString(); }

TSimTenant TDemoState::Tenant(const std::string& aName, const std::string& aApiSettings, bool aIntegrationOne) {
  return {TSimText::NewGuid(), aName, aApiSettings, aIntegrationOne, {}, TSecrets::RandomHex(32)};
}

TSimUser TDemoState::User(const TSimTenant& aTenant, const std::string& aEmail, const std::string& aName) {
  return {TSimText::NewGuid(), aTenant.TenantGuid, aEmail, aName, true, "", TSecrets::HashPassword(kDemoPassword), {}};
}

void TDemoState::AddDemoRecognitions(TSimData& aData, const TSimTenant& aTenant, const std::string& aComputerName,
                                     qint64 aNowMs) {
  const std::string vozeSettings =
      R"({"InstanceDomain":"demo.voze.example","TenantGuid":")" + aTenant.TenantGuid + R"("})";
  const TDemoRecognition demos[] = {
      {"Customer list", "csv/text file", true, "day", false,
       R"j({"filename":"\/tmp\/recognition-demo\/customers.csv","FieldSeparator":";","TextDelimiter":"\""})j",
       aComputerName, 2 * kHour, 128},
      {"Sales database", "adodb", false, "week", false,
       R"j({"connectionstring":"Driver=SQLite3;Database=\/tmp\/recognition-demo\/sales.db","databasename":"main",)j"
       R"j("tablename":"contacts"})j",
       "OFFICE-PC2", 3 * kDay, 2410},
      {"Monday customers", "Monday", true, "hour", true,
       R"j({"ApiToken":"demo-monday-token","Domain":"demo","BoardId":"4711"})j", aComputerName, 0, 0},
      {"Voze contacts", "Voze", true, "day", true, vozeSettings, "", 20 * kMinute, 30},
      {"Caller lookup", "GoogleMaps LIVE", true, "never", false, "{}", aComputerName, 0, 0},
      {"Kinabase leads", "Kinabase", false, "", true,
       R"j({"AppID":"demo-app","Secret":"demo-secret","SelectedCollection":"leads"})j", aComputerName, 0, 0},
  };
  for (const auto& demo : demos) aData.Recognitions.push_back(Make(demo, aTenant, aNowMs));
  TSimRecognition unlinked;
  unlinked.Id = SimPaths::kDefaultScripts;
  unlinked.TenantGuid = aTenant.TenantGuid;
  unlinked.ApplicationName = SimPaths::kDefaultScripts;
  unlinked.Enabled = true;
  unlinked.DatasourceType = "none";
  unlinked.Scripts = kUnlinkedScripts;
  unlinked.CreatedMs = aNowMs - 30 * kDay;
  aData.Recognitions.push_back(unlinked);
}

void TDemoState::AddLocalSettingsRecognition(TSimData& aData, const TSimTenant& aTenant,
                                             const std::string& aComputerName, qint64 aNowMs) {
  const TDemoRecognition demo{"Local customers",         "csv/text file", true,      "day", false,
                              R"j({"Source":"Local"})j", aComputerName,   5 * kHour, 64};
  aData.Recognitions.push_back(Make(demo, aTenant, aNowMs));
}
