#include "datasources/connectors/ConnectorControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>

#include "datasources/pages/SettingInputControls.h"

namespace ConnectorControls {

namespace {
constexpr int kInputHeight = 23;
constexpr int kCaptionDrop = 3;
}  // namespace

QLabel* NewCaption(QWidget* aPage, const QString& aName, const QString& aText, int aTop) {
  auto* label = new QLabel(aText, aPage);
  label->setObjectName(aName);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(kLabelLeft, aTop + kCaptionDrop, kInputLeft - kLabelLeft - 4, kInputHeight - kCaptionDrop);
  return label;
}

QLineEdit* NewEdit(QWidget* aPage, const QString& aName, int aTop, QLabel* aCaption) {
  auto* edit = new QLineEdit(aPage);
  edit->setObjectName(aName);
  edit->setGeometry(kInputLeft, aTop, kInputWidth, kInputHeight);
  if (aCaption) aCaption->setBuddy(edit);
  return edit;
}

QComboBox* NewDropDown(QWidget* aPage, const QString& aName, int aTop, QLabel* aCaption) {
  auto* list = new QComboBox(aPage);
  list->setObjectName(aName);
  list->setEditable(false);
  list->setGeometry(kInputLeft, aTop, kInputWidth, kInputHeight);
  if (aCaption) aCaption->setBuddy(list);
  return list;
}

void AlignInputs(std::initializer_list<QLabel*> aCaptions) {
  QList<int> widths;
  for (const QLabel* caption : aCaptions) widths.append(caption->fontMetrics().horizontalAdvance(caption->text()));
  const int column = SettingsInputColumn(widths);
  for (QLabel* caption : aCaptions) {
    caption->resize(column - kLabelLeft, caption->height());
    if (QWidget* input = caption->buddy()) input->move(column, input->y());
  }
}

}  // namespace ConnectorControls
