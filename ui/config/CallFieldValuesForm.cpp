#include "ui/config/CallFieldValuesForm.h"

#include <QLabel>
#include <QLineEdit>

#include "comm/Vantiro2014CommunicationApi.h"

namespace {

constexpr int kLabelLeft = 8;
constexpr int kEditLeft = 120;
constexpr int kLabelGap = 8;
constexpr int kEditRightSpace = 6;
constexpr int kEditHeight = 21;

// Control names per row, in the fixed order of the call field identifiers.
constexpr std::array<const char*, TCallFieldRowLayout::kRowCount> kRowNames = {
    "CallerNumber", "CallerNumberName", "DeviceNumber", "DeviceNumberName", "DdiNumber", "DdiNumberName", "CallRecordingId"};

}  // namespace

TCallFieldValuesForm::TCallFieldValuesForm(QWidget* aParent) : TConfigurationDialogForm(QSize(508, 243), true, aParent) {
  setObjectName(QStringLiteral("CallFieldValuesForm"));
  const QStringList identifiers = CallFieldIdentifiers();
  for (int row = 0; row < TCallFieldRowLayout::kRowCount; ++row) {
    mLabels[row] = new QLabel(identifiers[row], this);
    mLabels[row]->setObjectName(QStringLiteral("Label_") + QLatin1String(kRowNames[row]));
    mEdits[row] = new QLineEdit(this);
    mEdits[row]->setObjectName(QStringLiteral("Edit_") + QLatin1String(kRowNames[row]));
  }
  mLayout = TCallFieldRowLayout::Compute({true, true, true, true, true, true, true});
  LayoutRows();
}

void TCallFieldValuesForm::Initialize() {
  InitializeFrame(QStringLiteral("Enter the call field values to test the script with"));
  const QStringList identifiers = CallFieldIdentifiers();
  for (int row = 0; row < TCallFieldRowLayout::kRowCount; ++row) mLabels[row]->setText(Translate(identifiers[row]));
  LayoutRows();
}

void TCallFieldValuesForm::SetVisibleFields(bool aCallerNumber, bool aCallerNumberName, bool aDeviceNumber,
                                            bool aDeviceNumberName, bool aDdiNumber, bool aDdiNumberName,
                                            bool aCallRecordingId) {
  mLayout = TCallFieldRowLayout::Compute(
      {aCallerNumber, aCallerNumberName, aDeviceNumber, aDeviceNumberName, aDdiNumber, aDdiNumberName, aCallRecordingId});
  for (int row = 0; row < TCallFieldRowLayout::kRowCount; ++row) {
    mLabels[row]->setVisible(mLayout.LabelTops[row] >= 0);
    mEdits[row]->setVisible(mLayout.LabelTops[row] >= 0);
  }
  SetClientHeight(mLayout.ClientHeight);
  LayoutRows();
}

// The edits stretch with the dialog's width and move right of the longest
// label, which in German is longer than the English column allows.
void TCallFieldValuesForm::LayoutRows() {
  int editLeft = kEditLeft;
  for (const QLabel* label : mLabels)
    editLeft = qMax(editLeft, kLabelLeft + label->fontMetrics().horizontalAdvance(label->text()) + kLabelGap);
  const int editWidth = width() - editLeft - kEditRightSpace;
  for (int row = 0; row < TCallFieldRowLayout::kRowCount; ++row) {
    const int top = mLayout.LabelTops[row];
    if (top < 0) continue;
    mLabels[row]->setGeometry(kLabelLeft, top, editLeft - kLabelLeft - kLabelGap / 2, 15);
    mEdits[row]->setGeometry(editLeft, top - TCallFieldRowLayout::kEditRaise, editWidth, kEditHeight);
  }
}

void TCallFieldValuesForm::resizeEvent(QResizeEvent* aEvent) {
  TConfigurationDialogForm::resizeEvent(aEvent);
  LayoutRows();
}

QString TCallFieldValuesForm::Value(int aRow) const { return mEdits[aRow]->text(); }

void TCallFieldValuesForm::SetValue(int aRow, const QString& aValue) { mEdits[aRow]->setText(aValue); }
