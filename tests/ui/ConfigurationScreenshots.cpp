// Writes a picture of every page and dialog into the folder named on the
// command line, for a person to look at, and reports any control whose text
// does not fit or that overlaps another. Run it once as is and once with
// QT_SCALE_FACTOR=2; it fails when a layout problem is found.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <memory>

#include "platform/CompanionFiles.h"
#include "tests/ui/FakeConfigurationController.h"
#include "tests/ui/ScreenCheck.h"
#include "tests/ui/TranslationCheck.h"
#include "ui/config/CallFieldValuesForm.h"
#include "ui/config/Vantiro2014LogForm.h"
#include "ui/config/Vantiro2014SynchronizationInfoForm.h"
#include "ui/config/VantiroConfiguration2014LocationInfoForm.h"
#include "ui/config/VantiroConfiguration2014ReplicatorNameForm.h"

namespace {

// A failure as the local service words it, shown as it came.
const QString kServiceFailure = QStringLiteral(
    "The ODBC data source could not be opened: the driver reported that the login failed for user 'reader'.");

constexpr double kMinute = 1.0 / 1440;

TFakeConfigurationController Controller() {
  using T = TFakeConfigurationController;
  const TDateTime now = DateTimeFromQDateTime(QDateTime::currentDateTimeUtc());
  T controller;
  auto salesforce = T::Recognition("r-sf", "Salesforce Europe");
  salesforce.NotificationTemplate.Body = {"$(Name) - $(Company)", "$(City), $(Country)", "Called #(Ddi name) at #(Start time)"};
  salesforce.Scripts = {T::Script("Show contact in Salesforce"), T::Script("Create a call log"),
                        T::Script("Old popup", {}, false)};
  salesforce.RecordCount = 15234;
  salesforce.SynchronizedTimeStamp = now - 185 * kMinute;
  salesforce.NextUpdate = now + 45 * kMinute;
  auto exact = T::Recognition("r-exact", "Exact Online");
  exact.DatasourceType = "exactonline";
  auto excel = T::Recognition("r-excel", "Customer list", false);
  excel.CloudSync = false;
  excel.CreatorComputerName = "RECEPTION-PC";
  auto odbc = T::Recognition("r-odbc", "ODBC contacts");
  odbc.CloudSync = false;
  odbc.RecordCount = 812;
  odbc.SynchronizedTimeStamp = now - 3 * 1440 * kMinute;
  auto scripts = T::Recognition("DefaultScripts", "");
  scripts.Scripts = {T::Script("Search the web for the caller"), T::Script("Outlook contact", "Outlook", false)};
  scripts.Scripts[0].SubHeader = "Opens the search page with the number";
  scripts.Scripts[0].KeyStrokes.resize(2);
  controller.Records = {salesforce, exact, excel, odbc, scripts};
  controller.LiveSearchTypes = {"exactonline"};
  controller.Progress["r-sf"] = {0, "Active", "RetrievingData", 1200, 42.5, ""};
  controller.Progress["r-odbc"] = {0, "Failed", "", -1, -1, kServiceFailure};
  controller.ClientInstalled = false;
  controller.InstalledVersion = "2.1.7";
  controller.UpdateLink = "https://example.com/update";
  return controller;
}

class TScreenshots {
 public:
  TScreenshots(const QString& aFolder, TTranslationCheck& aLanguage) : mFolder(aFolder), mLanguage(aLanguage) {
    mLanguage.AcceptOutsideText(kServiceFailure);  // the service's own words
    QFile(mProgramFolder.filePath(TCompanionFiles::kUpdater)).open(QIODevice::WriteOnly);
  }

  int Problems() const { return mProblems; }

  void Window(const QString& aName, const std::function<void(TFakeConfigurationController&)>& aArrange,
              const std::function<void(TVantiroConfiguration2014ConfigurationForm&)>& aAct) {
    TFakeConfigurationController controller = Controller();
    aArrange(controller);
    TConfigurationFormSettings settings;
    settings.Product = "Zandel";
    settings.ProductHeader = "Pelmora";
    settings.Application = "Pelmora Recognition Configuration Tool";
    settings.FontRegular = settings.FontBold = "Segoe UI";
    settings.ManualExtension = "pdf";
    settings.WebsiteAddress = "https://www.example.com";
    settings.ProgramFolder = mProgramFolder.path();
    settings.ComputerName = "PC1";
    TVantiroConfiguration2014ConfigurationForm form(settings);
    controller.Wire(form);
    form.SetOnTranslate([this](const QString& aText) { return mLanguage.Translate(aText); });
    form.SetOnGetCurrentLanguageId([this] { return int(mLanguage.LanguageId()); });
    // As the data-source pool words it: the phrase translated, the type's name kept.
    form.SetOnGetDatasourceSummary([this](const QString& aType, const TVantiro2014CommunicationIdentifierValueRecordArray&) {
      return mLanguage.Translate(QStringLiteral("Recognition from $Application")).replace(QStringLiteral("$Application"), aType);
    });
    quint32 tick = 1000000;
    form.SetTickCount([&tick] { return tick; });
    form.Initialize();
    form.RepaintReplicators();
    form.StateSignedIn();
    aAct(form);
    Save(aName, form);
  }

  void Save(const QString& aName, QWidget& aWidget) {
    mProblems += CheckScreen(mFolder, aName + QLatin1Char('-') + mLanguage.Suffix(), aWidget, &mLanguage);
  }

  // Dialogs translate what they show when they are initialised.
  void Translating(TConfigurationDialogForm& aDialog) {
    aDialog.SetOnTranslate([this](const QString& aText) { return mLanguage.Translate(aText); });
  }

 private:
  QString mFolder;
  TTranslationCheck& mLanguage;
  QTemporaryDir mProgramFolder;
  int mProblems = 0;
};

void Windows(TScreenshots& aShots) {
  const auto none = [](TFakeConfigurationController&) {};
  aShots.Window("general", none, [](auto& aForm) { aForm.RUCSMessageReceived(); aForm.SecondTick(); });
  aShots.Window("general-not-responding", none, [](auto&) {});
  aShots.Window("general-cloud-lost", [](auto& c) { c.MirakoState = eMirakoStateNotOk; }, [](auto& aForm) { aForm.MirakoStateChanged(); });
  aShots.Window("recognition", none, [](auto& aForm) { aForm.SelectReplicator("r-sf", -1); });
  aShots.Window("recognition-live-search", none, [](auto& aForm) { aForm.SelectReplicator("r-exact", -1); });
  aShots.Window("recognition-disabled-elsewhere", [](auto& c) { c.RUCSState = 1; },
                [](auto& aForm) { aForm.SelectReplicator("r-excel", -1); });
  aShots.Window("recognition-failed", none, [](auto& aForm) { aForm.SelectReplicator("r-odbc", -1); });
  aShots.Window("script", none, [](auto& aForm) { aForm.SelectReplicator("DefaultScripts", 0); });
  aShots.Window("script-disabled", none, [](auto& aForm) { aForm.SelectReplicator("DefaultScripts", 1); });
  aShots.Window(
      "menu-many",
      [](auto& c) {
        for (int i = 0; i < 60; ++i)
          c.Records.append(TFakeConfigurationController::Recognition(QString("r%1").arg(i), QString("Recognition %1").arg(i), i % 3 != 0));
      },
      [](auto& aForm) { aForm.SelectReplicator("r45", -1); });
}

void Dialogs(TScreenshots& aShots) {
  TVantiroConfiguration2014LocationInfoForm location;
  aShots.Translating(location);
  location.Initialize();
  location.SetAreaCode("20");
  aShots.Save("dialog-location", location);

  TVantiroConfiguration2014ReplicatorNameForm name;
  aShots.Translating(name);
  name.Initialize();
  name.SetReplicatorName("Salesforce Europe");
  aShots.Save("dialog-name", name);

  TVantiro2014SynchronizationInfoForm synchronization;
  aShots.Translating(synchronization);
  synchronization.Initialize(true);
  synchronization.SetSynchronization("week");
  synchronization.SetCloudSync(true);
  aShots.Save("dialog-synchronization", synchronization);
  TVantiro2014SynchronizationInfoForm local;
  aShots.Translating(local);
  local.Initialize(false);
  local.SetSynchronization("");
  aShots.Save("dialog-synchronization-local", local);

  TCallFieldValuesForm callFields;
  aShots.Translating(callFields);
  callFields.Initialize();
  callFields.SetCallerNumber("0123456789");
  callFields.SetCallerNumberName("John Doe");
  aShots.Save("dialog-call-fields", callFields);
  TCallFieldValuesForm someFields;
  aShots.Translating(someFields);
  someFields.Initialize();
  someFields.SetVisibleFields(true, true, false, false, false, false, true);
  aShots.Save("dialog-call-fields-some", someFields);

  TVantiro2014LogForm log;
  for (int i = 0; i < 30; ++i) log.AddLog(QString("[PIPE RX] {\"Response\":\"KeepAliveEvent\",\"Result\":{\"Username\":\"alice\",\"Tasks\":[]}} %1").arg(i));
  aShots.Save("log", log);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(folder);
  int problems = 0;
  for (const quint16 language : {TVantiroConfiguration2014Translator::kLanguageEnglish,
                                  TVantiroConfiguration2014Translator::kLanguageGerman,
                                  TVantiroConfiguration2014Translator::kLanguageDutch}) {
    TTranslationCheck check(language);
    TScreenshots shots(folder, check);
    Windows(shots);
    Dialogs(shots);
    problems += shots.Problems();
  }
  PrintAccessibilityTotals();
  return problems == 0 ? 0 : 1;
}
