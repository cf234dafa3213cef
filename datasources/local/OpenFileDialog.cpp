#include "datasources/local/OpenFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {
TOpenFileDialog::TPrompt& CurrentPrompt() {
  static TOpenFileDialog::TPrompt prompt;
  return prompt;
}

QString ShowDialog(QWidget* aParent, const QString& aNameFilters) {
  return QFileDialog::getOpenFileName(aParent, QString(), QString(), aNameFilters);
}
}  // namespace

QString TOpenFileDialog::NameFilters() const {
  const QStringList parts = mFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" means every file; Qt's dialog reads it as names holding a dot.
    for (QString& pattern : patterns)
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    filters.append(parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

QString TOpenFileDialog::Execute(QWidget* aParent) const {
  const TPrompt& prompt = CurrentPrompt();
  return prompt ? prompt(aParent, NameFilters()) : ShowDialog(aParent, NameFilters());
}

void TOpenFileDialog::SetPrompt(const TPrompt& aPrompt) { CurrentPrompt() = aPrompt; }
