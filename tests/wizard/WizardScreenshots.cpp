// Writes a picture of each of the recognition wizard's first steps into the
// folder named on the command line, for a person to look at, and fails when a
// control's text does not fit or controls overlap. Run at both scales.
#include <QApplication>
#include <QDir>

#include "tests/ui/ScreenCheck.h"
#include "tests/ui/TranslationCheck.h"
#include "tests/wizard/WizardDriver.h"

namespace {

int Pictures(const QString& aFolder, TTranslationCheck& aLanguage) {
  const auto save = [&](const char* aName, QWidget& aWidget) {
    return CheckScreen(aFolder, QString::fromLatin1(aName) + QLatin1Char('-') + aLanguage.Suffix(), aWidget, &aLanguage);
  };
  int problems = 0;
  TWizardHarness wizard;
  wizard.Form.PassedOnEvents().mTranslateEvent.Set([&aLanguage](const QString& aText) { return aLanguage.Translate(aText); });
  wizard.Form.LanguageChanged();  // as the program does when the language is set
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  problems += save("wizard-application", wizard.Form);
  Act(wizard, "custom");
  problems += save("wizard-type", wizard.Form);
  Act(wizard, "back");
  Act(wizard, "app:Twosources");
  problems += save("wizard-application-datasource", wizard.Form);
  Act(wizard, "back");
  Act(wizard, "app:Scriptsonly");
  problems += save("wizard-information", wizard.Form);
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("wizard-screenshots");
  QDir().mkpath(folder);
  int problems = 0;
  for (const quint16 language : {TVantiroConfiguration2014Translator::kLanguageEnglish,
                                  TVantiroConfiguration2014Translator::kLanguageGerman,
                                  TVantiroConfiguration2014Translator::kLanguageDutch}) {
    TTranslationCheck check(language);
    problems += Pictures(folder, check);
  }
  PrintAccessibilityTotals();
  return problems == 0 ? 0 : 1;
}
