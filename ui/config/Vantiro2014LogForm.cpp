#include "ui/config/Vantiro2014LogForm.h"

#include <QCheckBox>
#include <QPlainTextEdit>

TVantiro2014LogForm::TVantiro2014LogForm(QWidget* aParent) : QWidget(aParent, Qt::Window) {
  setObjectName(QStringLiteral("Vantiro2014LogForm"));
  setWindowTitle(QStringLiteral("Logs"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  resize(779, 518);

  mCheckBoxIgnoreKeepAlive = new QCheckBox(QStringLiteral("Ignore KeepAlive messages"), this);
  mCheckBoxIgnoreKeepAlive->setObjectName(QStringLiteral("CheckBox_IgnoreKeepAlive"));
  mMemoLogs = new QPlainTextEdit(this);
  mMemoLogs->setObjectName(QStringLiteral("Memo_Logs"));
  mMemoLogs->setAccessibleName(windowTitle());
  mMemoLogs->setReadOnly(true);
  mMemoLogs->setLineWrapMode(QPlainTextEdit::NoWrap);
  mMemoLogs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mMemoLogs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TVantiro2014LogForm::AddLog(const QString& aMessage) {
  if (mCheckBoxIgnoreKeepAlive->isChecked() && aMessage.contains(QStringLiteral("\"Response\":\"KeepAliveEvent\"")))
    return;
  mMemoLogs->appendPlainText(aMessage);
}

// The box keeps to the top right corner; the memo fills the rest.
void TVantiro2014LogForm::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  // At least as wide as its caption where the fonts run wider than Tahoma.
  const int boxWidth = qMax(155, mCheckBoxIgnoreKeepAlive->sizeHint().width());
  mCheckBoxIgnoreKeepAlive->setGeometry(width() - 8 - boxWidth, 9, boxWidth, 17);
  mMemoLogs->setGeometry(8, 32, width() - 16, height() - 40);
}
