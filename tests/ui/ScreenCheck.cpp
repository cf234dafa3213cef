#include "tests/ui/ScreenCheck.h"

#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include "tests/ui/AccessibilityCheck.h"
#include "tests/ui/LayoutCheck.h"
#include "tests/ui/TranslationCheck.h"

namespace {
int gAccessibleChecked = 0;
int gAccessibleProblems = 0;
}  // namespace

int CheckScreen(const QString& aFolder, const QString& aName, QWidget& aWidget, TTranslationCheck* aTranslation) {
  aWidget.show();
  QApplication::processEvents();
  aWidget.grab().save(aFolder + QLatin1Char('/') + aName + QStringLiteral(".png"));
  QTextStream out(stdout);
  const QStringList layout = LayoutProblems(aWidget);
  for (const QString& problem : layout) out << aName << ": " << problem << Qt::endl;
  const TAccessibilityReport accessibility = AccessibilityProblems(aWidget);
  for (const QString& problem : accessibility.Problems) out << aName << ": not announceable: " << problem << Qt::endl;
  gAccessibleChecked += accessibility.Checked;
  gAccessibleProblems += int(accessibility.Problems.size());
  const QStringList translation = aTranslation ? aTranslation->Problems(aWidget) : QStringList();
  for (const QString& problem : translation) out << aName << ": " << problem << Qt::endl;
  return int(layout.size() + accessibility.Problems.size() + translation.size());
}

void PrintAccessibilityTotals() {
  QTextStream(stdout) << "accessibility: " << gAccessibleChecked << " reachable controls, " << gAccessibleProblems
                      << " not announceable" << Qt::endl;
}
