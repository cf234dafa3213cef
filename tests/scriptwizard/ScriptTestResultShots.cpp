// Runs real script tests from the script wizard on an X display and saves a
// picture of the wizard after each, for a person to look at:
//   script_test_result_shots <folder> <test target program> [no-xtest]
// Run it under xvfb-run (with "-extension XTEST" for the last argument).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "scripts/ScriptTestRun.h"
#include "scriptwizard/WizardStepScriptFindApplicationFrame.h"
#include "tests/scriptwizard/ScriptWizardHarness.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

struct TShot {
  const char* Name;
  TScript Script;
  bool ActivateWizardMidway = false;
};

TScript Script(TVantiro2014CommunicationReplicatorScriptTypeEnum aType, const QString& aTarget,
               const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aKeys) {
  TScript script;
  script.ScriptType = aType;
  (aType == eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage ? script.WebPage : script.ApplicationExePath) = aTarget;
  if (aType == eVantiro2014CommunicationReplicatorScriptTypeFindApplication) {
    script.ApplicationExePath.clear();
    script.ApplicationCaption = aTarget;
  }
  script.KeyStrokes = aKeys;
  return script;
}

bool WaitUntil(const std::function<bool()>& aDone, int aMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!aDone() && timer.elapsed() < aMs) QTest::qWait(20);
  return aDone();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("BROWSER", "false");  // no browser answers: the opener's failure is what is shown
  QApplication application(argc, argv);
  if (argc < 3) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString target = QString::fromLocal8Bit(argv[2]);
  const bool noXTest = argc > 3;
  QDir().mkpath(folder);

  QProcess targetProcess;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("RCT_TARGET_RECORD"), QDir(folder).filePath("target.record"));
  targetProcess.setProcessEnvironment(environment);
  targetProcess.start(target, {QStringLiteral("Shot Target")});
  WaitUntil([] {
    for (const TTopLevelWindow& window : TTopLevelWindows::List())
      if (window.Title == QLatin1String("Shot Target")) return true;
    return false;
  });

  TScreenpopExecuter2014 settings;
  TScriptTestRun run;
  run.SetStartWaitMs(2000);
  TScriptWizardHarness wizard;
  wizard.AnswerAtOnce = false;
  wizard.Create();
  wizard.Click("Button_FindApplication");
  wizard.Form.show();
  QTest::qWaitForWindowExposed(&wizard.Form);

  const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray typed{{0, 185, "typed"}, {0, 13, {}}};
  QList<TShot> shots;
  if (noXTest) {
    shots = {{"no-xtest", Script(eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "Shot Target", typed)}};
  } else {
    shots = {
        {"program-ends-at-once", Script(eVantiro2014CommunicationReplicatorScriptTypeOpenApplication, "/bin/true", typed)},
        {"url-not-opened", Script(eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "https://crm.example/", {})},
        {"key-not-sent", Script(eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "Shot Target",
                                {{0, 255, {}}})},
        {"tool-window-active",
         Script(eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "Shot Target",
                {{0, 185, "one"}, {0, 184, "3000ms"}, {0, 185, "two"}}),
         true},
        {"succeeded", Script(eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "Shot Target", typed)},
    };
  }
  for (const TShot& shot : shots) {
    // The wizard's own step shows the script; the run gets this one.
    wizard.Form.SetOnTestScript([&, script = shot.Script](const TScript&, const auto&, const TScriptTestCall& aCall) {
      TScript prepared = script;
      settings.PrepareScriptRecord(prepared, {}, {});
      return run.Start(prepared, settings, 9, aCall.Stop, [aCall](const QString& aResult) {
        aCall.Finished(aResult.isEmpty(), aResult);
      });
    });
    wizard.Form.Button_TestScript->click();
    wizard.Form.grab().save(QDir(folder).filePath(QString::fromLatin1(shot.Name) + "-running.png"));
    if (shot.ActivateWizardMidway) {
      QTest::qWait(800);
      TTopLevelWindows::Focus(wizard.Form.winId());
    }
    WaitUntil([&] { return !wizard.Form.TestRunning(); });
    QTest::qWait(100);
    wizard.Form.grab().save(QDir(folder).filePath(QString::fromLatin1(shot.Name) + ".png"));
  }
  auto* find = dynamic_cast<TWizardStepScriptFindApplicationFrame*>(wizard.Form.VisibleStep());
  if (find && !noXTest) {
    find->SetDesktopSessionKind(TDesktopSessionKind::Wayland);
    QTest::qWait(50);
    wizard.Form.grab().save(QDir(folder).filePath("wayland-find-application.png"));
  }
  targetProcess.kill();
  targetProcess.waitForFinished();
  return 0;
}
