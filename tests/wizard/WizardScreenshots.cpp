// Writes a picture of each of the recognition wizard's first steps into the
// folder named on the command line, for a person to look at, and fails when a
// control's text does not fit or controls overlap. Run at both scales.
#include <QApplication>
#include <QDir>
#include <QTextStream>

#include "tests/ui/LayoutCheck.h"
#include "tests/wizard/WizardDriver.h"

namespace {

int Save(const QString& aFolder, const QString& aName, QWidget& aWidget) {
  QApplication::processEvents();
  aWidget.grab().save(aFolder + QLatin1Char('/') + aName + QStringLiteral(".png"));
  QTextStream out(stdout);
  const QStringList problems = LayoutProblems(aWidget);
  for (const QString& problem : problems) out << aName << ": " << problem << Qt::endl;
  return int(problems.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("wizard-screenshots");
  QDir().mkpath(folder);
  int problems = 0;
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  problems += Save(folder, "wizard-application", wizard.Form);
  Act(wizard, "custom");
  problems += Save(folder, "wizard-type", wizard.Form);
  Act(wizard, "back");
  Act(wizard, "app:Twosources");
  problems += Save(folder, "wizard-application-datasource", wizard.Form);
  Act(wizard, "back");
  Act(wizard, "app:Scriptsonly");
  problems += Save(folder, "wizard-information", wizard.Form);
  return problems == 0 ? 0 : 1;
}
