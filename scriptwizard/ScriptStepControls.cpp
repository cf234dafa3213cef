#include "scriptwizard/ScriptStepControls.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

void ShowEnabledInSilver(QWidget* aWidget, bool aEnabled) {
  aWidget->setEnabled(aEnabled);
  QPalette palette = aWidget->palette();
  const QColor colour = aEnabled ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0);
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Disabled, QPalette::Text, colour);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
  aWidget->setPalette(palette);
}

QString ChooseFile(QWidget* aParent, const QString& aCurrent) {
  return QFileDialog::getOpenFileName(aParent, QString(), QFileInfo(aCurrent).path(), QStringLiteral("All files (*)"));
}
