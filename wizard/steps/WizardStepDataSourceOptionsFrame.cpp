/*
 * Asks for an area code, a country code and a synchronization interval, plus a cloud choice for
 * data source types that offer one. The constructor creates the controls, TranslateTexts fills the
 * interval list, and Initialize puts in the defaults, which the setters can then replace. An
 * interval can only be selected once the list is filled, and a cloud choice only counts while its
 * check box is shown. Each change of the country code updates the required-field note and reports
 * a new state. ArrangeLabels has to run after each change of a caption, since positions follow the
 * measured label widths.
 */
#include "wizard/steps/WizardStepDataSourceOptionsFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/config/SynchronizationChoices.h"
#include "models/LocalTelephony.h"

namespace {

constexpr int kLabelLeft = 28;
constexpr int kEditLeft = 286;
constexpr int kEditWidth = 49;
constexpr int kHeaderPixelSize = 16;
constexpr int kScheduleEntries = 4;

QLabel* MakeLabel(QWidget* aParent, const QString& aName, const QString& aText, const QPoint& aPosition) {
  auto* label = new QLabel(aText, aParent);
  label->setObjectName(aName);
  label->setTextFormat(Qt::PlainText);
  label->move(aPosition);
  return label;
}

// The validator limits typing to digits and also accepts an empty field. It doesn't filter text
// set from code, so the setters of this page can put in other characters. The edit owns the
// validator and deletes it.
QLineEdit* MakeDigitEdit(QWidget* aParent, const QString& aName, const QPoint& aPosition) {
  auto* edit = new QLineEdit(aParent);
  edit->setObjectName(aName);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setGeometry(aPosition.x(), aPosition.y(), kEditWidth, qMax(21, edit->sizeHint().height()));
  return edit;
}

}  // namespace

TWizardStepDataSourceOptionsFrame::TWizardStepDataSourceOptionsFrame(QWidget* aOwner, const QString& aDatasourceType)
    : TWizardStepFrame(aOwner), mDatasourceType(aDatasourceType) {
  Label_AreaCode = MakeLabel(this, QStringLiteral("Label_AreaCode"), QStringLiteral("Database area code:"), {28, 46});
  Edit_AreaCode = MakeDigitEdit(this, QStringLiteral("Edit_AreaCode"), {kEditLeft, 43});
  Label_CountryCode =
      MakeLabel(this, QStringLiteral("Label_CountryCode"), QStringLiteral("Database country code:"), {28, 75});
  Edit_CountryCode = MakeDigitEdit(this, QStringLiteral("Edit_CountryCode"), {kEditLeft, 72});
  Label_CountryCodeRequired =
      MakeLabel(this, QStringLiteral("Label_CountryCodeRequired"), QStringLiteral("* required field"), {341, 75});
  Label_SynchronizationHeader = MakeLabel(this, QStringLiteral("Label_SynchronizationHeader"),
                                          QStringLiteral("Import the data"), {12, 148});
  PaintNavy(Label_SynchronizationHeader);
  ComboBox_Synchronization = new QComboBox(this);
  ComboBox_Synchronization->setObjectName(QStringLiteral("ComboBox_Synchronization"));
  CheckBox_CloudSync = new QCheckBox(QStringLiteral("Synchronize in the cloud"), this);
  CheckBox_CloudSync->setObjectName(QStringLiteral("CheckBox_CloudSync"));
  CheckBox_CloudSync->hide();
  // textChanged also fires for setText, so SetCountryCode updates the note and the state just as
  // typing does.
  connect(Edit_CountryCode, &QLineEdit::textChanged, this, [this] { Edit_CountryCodeChange(); });
  ArrangeLabels();
}

void TWizardStepDataSourceOptionsFrame::Initialize() {
  TWizardStepFrame::Initialize();
  Label_SynchronizationHeader->setFont([this] {
    QFont header = font();
    header.setPixelSize(kHeaderPixelSize);
    return header;
  }());
  SetAreaCode(LocalAreaCode());
  SetCountryCode(LocalCountryCode());
  SetSynchronization(QStringLiteral("day"));
  CheckBox_CloudSync->setChecked(false);
  // The type decides whether the box exists for the user. CloudSync and SetCloudSync read this
  // visibility, so it has to be settled before either is used.
  CheckBox_CloudSync->setVisible(DoGetDatasourceTypeCloudMethod(mDatasourceType));
  // Called directly because textChanged stays silent when the local country code equals the text
  // already there.
  Edit_CountryCodeChange();
  ArrangeLabels();
}

void TWizardStepDataSourceOptionsFrame::InitializeFocus() {
  Edit_AreaCode->setFocus();
  Edit_AreaCode->selectAll();
}

void TWizardStepDataSourceOptionsFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Enter the import number settings")));
  Label_AreaCode->setText(DoTranslate(QStringLiteral("Database area code")));
  Label_CountryCode->setText(DoTranslate(QStringLiteral("Database country code")));
  Label_CountryCodeRequired->setText(QStringLiteral("* ") + DoTranslate(QStringLiteral("Required field")));
  Label_SynchronizationHeader->setText(DoTranslate(QStringLiteral("Synchronization")));
  ComboBox_Synchronization->clear();
  for (const QString& caption : TSynchronizationChoices::Captions())
    ComboBox_Synchronization->addItem(DoTranslate(caption));
  // Refilling the list drops the earlier choice and leaves none, so a value has to be set again
  // with SetSynchronization after a translation.
  ComboBox_Synchronization->setCurrentIndex(-1);
  CheckBox_CloudSync->setText(DoTranslate(QStringLiteral("Synchronize in the cloud")));
  ArrangeLabels();
}

void TWizardStepDataSourceOptionsFrame::ArrangeLabels() {
  for (QLabel* label : {Label_AreaCode, Label_CountryCode, Label_CountryCodeRequired, Label_SynchronizationHeader})
    label->adjustSize();
  // A longer translation pushes the edits right rather than under the label.
  const int editLeft = qMax(kEditLeft, kLabelLeft + qMax(Label_AreaCode->width(), Label_CountryCode->width()) + 8);
  Edit_AreaCode->move(editLeft, Edit_AreaCode->y());
  Edit_CountryCode->move(editLeft, Edit_CountryCode->y());
  // right() is the last pixel inside the edit: at left 286 and width 49 it is 334, which puts the
  // note at 341.
  Label_CountryCodeRequired->move(Edit_CountryCode->geometry().right() + 7, Label_CountryCodeRequired->y());
  const int comboTop = qMax(175, Label_SynchronizationHeader->geometry().bottom() + 6);
  ComboBox_Synchronization->setGeometry(kLabelLeft, comboTop, qMax(307, ComboBox_Synchronization->sizeHint().width()),
                                        ComboBox_Synchronization->sizeHint().height());
  CheckBox_CloudSync->adjustSize();
  CheckBox_CloudSync->move(kLabelLeft, qMax(202, ComboBox_Synchronization->geometry().bottom() + 6));
}

bool TWizardStepDataSourceOptionsFrame::ReadyToProceed() const { return !Edit_CountryCode->text().isEmpty(); }

void TWizardStepDataSourceOptionsFrame::Edit_CountryCodeChange() {
  Label_CountryCodeRequired->setVisible(Edit_CountryCode->text().trimmed().isEmpty());
  DoStateChanged();
}

QString TWizardStepDataSourceOptionsFrame::AreaCode() const { return Edit_AreaCode->text(); }
void TWizardStepDataSourceOptionsFrame::SetAreaCode(const QString& aValue) { Edit_AreaCode->setText(aValue); }
QString TWizardStepDataSourceOptionsFrame::CountryCode() const { return Edit_CountryCode->text(); }
void TWizardStepDataSourceOptionsFrame::SetCountryCode(const QString& aValue) { Edit_CountryCode->setText(aValue); }

QString TWizardStepDataSourceOptionsFrame::Synchronization() const {
  // The current index is -1 as long as nothing is chosen.
  return TSynchronizationChoices::ValueAt(ComboBox_Synchronization->currentIndex());
}

void TWizardStepDataSourceOptionsFrame::SetSynchronization(const QString& aValue) {
  // Before TranslateTexts has filled the list there is no entry to select, and the call is dropped
  // without being remembered.
  if (ComboBox_Synchronization->count() < kScheduleEntries) return;
  ComboBox_Synchronization->setCurrentIndex(TSynchronizationChoices::PositionOf(aValue));
}

bool TWizardStepDataSourceOptionsFrame::CloudSync() const {
  // isVisibleTo(this) ignores whether the page itself is on screen, so the answer holds while
  // another step is shown. A box hidden for this type always counts as off.
  return CheckBox_CloudSync->isVisibleTo(this) && CheckBox_CloudSync->isChecked();
}

void TWizardStepDataSourceOptionsFrame::SetCloudSync(bool aValue) {
  // For a type without the cloud method, true is turned into false, so the hidden box never
  // carries a tick.
  CheckBox_CloudSync->setChecked(CheckBox_CloudSync->isVisibleTo(this) && aValue);
}
