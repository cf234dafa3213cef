// Writes a picture of every step of the script wizard and of the
// running-applications dialog, in English and German, into the folder named
// on the command line, for a person to look at; fails when a control's text
// does not fit or controls overlap. Run at both scales.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTextStream>

#include "app/branding/VantiroConfiguration2014Translator.h"
#include "scripts/ScriptDefinition.h"
#include "scriptwizard/RunningApplicationsForm.h"
#include "scriptwizard/WizardStepScriptKeystrokesFrame.h"
#include "tests/scriptwizard/ScriptWizardHarness.h"
#include "tests/ui/ScreenCheck.h"
#include "tests/ui/TranslationCheck.h"

namespace {

// Points at the check that main creates for the current language, so it is valid only during that
// pass. Save reads it, which means it must be set before the first picture is taken.
TTranslationCheck* gLanguage = nullptr;

int Save(const QString& aFolder, const QString& aName, QWidget& aWidget) {
  return CheckScreen(aFolder, aName, aWidget, gLanguage);
}

// Both the wizard and the dialog get this list instead of the machine's real windows, so the
// pictures do not change with what is running. The third window has a null icon, which adds a row
// without one.
QList<TRunningWindow> SampleWindows() {
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(QColor(40, 110, 200));
  return {{1, "Inbox - Mail", 11, "/usr/bin/mail", icon, false},
          {2, "notes.txt - Text Editor", 12, "/usr/bin/gedit", icon, false},
          {3, "Terminal", 13, "/usr/bin/xterm", {}, false}};
}

TScriptWizardHarness::TForm::TFields Fields() {
  return {TScriptWizardHarness::Field("Phone", "Phone number"), TScriptWizardHarness::Field("Company", "Organization"),
          TScriptWizardHarness::Field("Customer number", "Custom field")};
}

int Pictures(const QString& aFolder, const QString& aLanguage, TTranslationCheck& aTranslator) {
  int problems = 0;
  // Appends the language suffix to the step name, so one folder can hold the pictures of several
  // languages.
  const auto name = [&aLanguage](const char* aStep) { return QString::fromLatin1(aStep) + QLatin1Char('-') + aLanguage; };
  TScriptWizardHarness wizard(QStringLiteral(RCT_SOURCE_DIR "/data/scripts"));
  wizard.Form.SetOnTranslate([&aTranslator](const QString& aText) { return aTranslator.Translate(aText); });
  wizard.Form.SetOnGetCurrentLanguageId([&aTranslator] { return int(aTranslator.LanguageId()); });
  wizard.Form.SetWindowSource(SampleWindows);
  wizard.Form.ApplyStaticLanguage();
  wizard.Create(Fields());
  problems += Save(aFolder, name("script-type"), wizard.Form);
  wizard.Click("Button_FindApplication");
  // The find-application step is ready only with a checked search that has text, so both are
  // supplied before Next.
  wizard.Click("CheckBox_ApplicationCaption");
  wizard.Type("Edit_ApplicationCaption", "Inbox");
  problems += Save(aFolder, name("script-find-application"), wizard.Form);
  wizard.Next();
  // Null here means Next did not reach the keystroke step. The remaining pictures are then skipped
  // and one more problem is counted, so the run still fails.
  auto* keys = dynamic_cast<TWizardStepScriptKeystrokesFrame*>(wizard.Form.VisibleStep());
  if (!keys) return problems + 1;
  // Inserts the keys 65 to 78; those at i = 0, 3, 6, 9 and 12 carry modifier 162, so plain and
  // modified keys stand side by side.
  for (int i = 0; i < 14; ++i) keys->InsertKeystroke(i % 3 == 0 ? 162 : 0, quint32(65 + i), QString());
  keys->InsertKeystroke(0, 184, QStringLiteral("250ms"));
  keys->InsertKeystroke(0, 193, QStringLiteral("#(Caller number)"));
  keys->InsertKeystroke(0, 185, QStringLiteral("$(Company)"));
  // Fields() has a Company but no such field, so the picture shows a known and an unknown
  // recognition field together.
  keys->InsertKeystroke(0, 185, QStringLiteral("$(Removed field)"));
  problems += Save(aFolder, name("script-keystrokes"), wizard.Form);
  // One step back is the find-application step, two is the script type step with the buttons for
  // the other kinds.
  wizard.Back();
  wizard.Back();
  wizard.Click("Button_OpenApplication");
  problems += Save(aFolder, name("script-open-application"), wizard.Form);
  wizard.Back();
  wizard.Click("Button_OpenWebpage");
  problems += Save(aFolder, name("script-webpage"), wizard.Form);
  wizard.Update(LoadScriptDefinition(wizard.Folder, QStringLiteral("HubSpot log call.xml"), aTranslator.LanguageId()),
                Fields(), false,
                {{QStringLiteral("Domain"), TVantiro2014CommunicationValue(QStringLiteral("crm.example"))}});
  problems += Save(aFolder, name("script-csd-parameters"), wizard.Form);

  // Created without fields, this second wizard pictures the web page step of an unlinked script.
  TScriptWizardHarness unlinked;
  unlinked.Form.SetOnTranslate([&aTranslator](const QString& aText) { return aTranslator.Translate(aText); });
  unlinked.Form.ApplyStaticLanguage();
  unlinked.Create();
  unlinked.Click("Button_OpenWebpage");
  problems += Save(aFolder, name("script-webpage-unlinked"), unlinked.Form);

  TRunningApplicationsForm dialog;
  dialog.SetOnTranslate([&aTranslator](const QString& aText) { return aTranslator.Translate(aText); });
  dialog.SetWindowSource(SampleWindows);
  dialog.Initialize();
  dialog.show();
  problems += Save(aFolder, name("running-applications"), dialog);
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin while it is constructed. A
  // value set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("script-wizard-screenshots");
  QDir().mkpath(folder);
  int problems = 0;
  for (const quint16 language : {TVantiroConfiguration2014Translator::kLanguageEnglish,
                                  TVantiroConfiguration2014Translator::kLanguageGerman,
                                  TVantiroConfiguration2014Translator::kLanguageDutch}) {
    TTranslationCheck check(language);
    gLanguage = &check;
    problems += Pictures(folder, check.Suffix(), check);
  }
  // The check of the last pass is gone once the loop ends, so the pointer must not outlive it.
  gLanguage = nullptr;
  PrintAccessibilityTotals();
  // Reduced to 0 or 1 because an exit status may keep only its low eight bits: 256 problems would
  // otherwise read as success.
  return problems == 0 ? 0 : 1;
}
