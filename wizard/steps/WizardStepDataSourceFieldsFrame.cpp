/*
 * Shows each data source field as a column with an editable label, a type list and a preview of
 * the rows, and lets the user add, change and delete virtual fields, whose values come from a
 * definition. mDatasourceFields and mPreviewRows go together by position: cell i of a row belongs
 * to field i. Labels and types being edited live in the column widgets until TakeBackColumns
 * copies them into mDatasourceFields, so it has to run before BuildColumns discards the widgets
 * wherever edits are to survive. Changes to virtual fields follow one path: take back, edit,
 * update the rows, rebuild.
 */
#include "wizard/steps/WizardStepDataSourceFieldsFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include "ui/config/KeyPressPanel.h"
#include "wizard/steps/DatasourceFieldRules.h"
#include "wizard/steps/FieldImageButton.h"
#include "wizard/steps/ListBoxNoScroll.h"
#include "wizard/steps/VantiroConfiguration2014VirtualColumnConfigurationForm.h"

namespace {

using Rules = TDatasourceFieldRules;

constexpr int kMargin = 2;
constexpr int kInnerWidth = TWizardStepDataSourceFieldsFrame::kColumnWidth - 2 * kMargin;
constexpr int kAddButtonOffset = 15;
constexpr int kExtraInnerWidth = 50;
constexpr int kColumnButtonsAboveBottom = 28;
constexpr int kDeleteLeft = 40;
constexpr int kConfigureLeft = 90;
const QString kVirtualIdentifier = QStringLiteral("-1");

}  // namespace

TWizardStepDataSourceFieldsFrame::TWizardStepDataSourceFieldsFrame(QWidget* aOwner, const TFields& aFields,
                                                                   const TStringArrayArray& aRows,
                                                                   const QString& aDatasourceIdentifier)
    : TWizardStepFrame(aOwner), mDatasourceIdentifier(aDatasourceIdentifier), mPreviewRows(aRows) {
  Label_StopReason = new QLabel(this);
  Label_StopReason->setObjectName(QStringLiteral("Label_StopReason"));
  Label_StopReason->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label_StopReason->setTextFormat(Qt::PlainText);
  QPalette red = Label_StopReason->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label_StopReason->setPalette(red);

  Label_DroppedFields = new QLabel(this);
  Label_DroppedFields->setObjectName(QStringLiteral("Label_DroppedFields"));
  Label_DroppedFields->setTextFormat(Qt::PlainText);
  Label_DroppedFields->setWordWrap(true);
  Label_DroppedFields->hide();

  Panel_Fields = new QWidget(this);
  Panel_Fields->setObjectName(QStringLiteral("Panel_Fields"));
  Panel_FieldsInner = new QWidget(Panel_Fields);
  Panel_FieldsInner->setObjectName(QStringLiteral("Panel_FieldsInner"));
  ScrollBar_Fields = new QScrollBar(Qt::Horizontal, Panel_Fields);
  ScrollBar_Fields->setObjectName(QStringLiteral("ScrollBar_Fields"));
  ScrollBar_Fields->setSingleStep(kColumnWidth);
  connect(ScrollBar_Fields, &QScrollBar::valueChanged, this, [this](int aValue) { ScrollBar_FieldsChange(aValue); });

  // aField is written only when the dialog is accepted, so after a cancel the caller's values are
  // as they were.
  mVirtualFieldEditor = [this](const QStringList& aLabels, TVirtualField& aField) {
    TVantiroConfiguration2014VirtualColumnConfigurationForm dialog(this);
    dialog.SetOnTranslate([this](const QString& aText) { return DoTranslate(aText); });
    dialog.SetDatasourceFieldLabels(aLabels);
    dialog.Initialize();
    dialog.SetColumnCaption(aField.Caption);
    dialog.SetColumnDefinition(aField.Definition);
    dialog.SetColumnType(aField.Type);
    if (dialog.exec() != QDialog::Accepted) return false;
    aField = {dialog.ColumnCaption(), dialog.ColumnDefinition(), dialog.ColumnType()};
    return true;
  };
  // Gives Panel_FieldsInner its height, from which the columns place their previews and buttons,
  // so it comes before the fields.
  ArrangeControls();
  SetDatasourceFields(aFields);
}

TWizardStepDataSourceFieldsFrame::TWizardStepDataSourceFieldsFrame(QWidget* aOwner, const TFields& aFields,
                                                                   const TStringArrayArray& aRows,
                                                                   const QString& aDatasourceIdentifier,
                                                                   const TFieldTypesArray& aXmlFieldTypes)
    : TWizardStepDataSourceFieldsFrame(aOwner, aFields, aRows, aDatasourceIdentifier) {
  // The delegated constructor has already built columns, with guessed types where none was given.
  // The XML types go into the stored fields and the columns are built anew from them; taking the
  // columns back after that assignment would put the old choices over the XML types.
  TFields typed = mDatasourceFields;
  Rules::ApplyXmlFieldTypes(typed, aXmlFieldTypes);
  mDatasourceFields = typed;
  BuildColumns();
}

// ---- the fields ------------------------------------------------------------------------

TWizardStepDataSourceFieldsFrame::TFields TWizardStepDataSourceFieldsFrame::DatasourceFields() const {
  TFields fields = mDatasourceFields;
  // Without one column per field the widgets cannot be matched by position, so the stored fields
  // are returned as they are, as before the first build.
  if (mColumns.size() != fields.size()) return fields;
  for (int i = 0; i < fields.size(); ++i) {
    fields[i].FieldLabel = Rules::StoredLabel(mColumns.at(i).Label->text());
    // The list index is the enum value, so the captions must stay in enum order. No selection,
    // index -1, counts as a custom field.
    const int type = mColumns.at(i).Type->currentIndex();
    fields[i].FieldType = DatasourceFieldTypeToText(
        type < 0 ? eVantiro2014CommunicationDatasourceFieldTypeCustomField
                 : static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(type));
  }
  return fields;
}

void TWizardStepDataSourceFieldsFrame::TakeBackColumns() { mDatasourceFields = DatasourceFields(); }

void TWizardStepDataSourceFieldsFrame::SetDatasourceFields(const TFields& aFields) {
  // Replaces the fields outright: edits still in the columns are dropped, not taken back.
  mDatasourceFields = aFields;
  // Order matters: EvaluateVirtualField skips rows with no cell at its position, so the rows are
  // padded first, and the test values are read after evaluation so that a virtual field gets its
  // result. Five fields over rows of three values add two empty cells to each row.
  PadRows();
  for (int i = 0; i < mDatasourceFields.size(); ++i)
    if (!mDatasourceFields.at(i).FieldDefinition.isEmpty()) EvaluateVirtualField(i);
  for (int i = 0; i < mDatasourceFields.size(); ++i) mDatasourceFields[i].DefaultTestValue = FirstRowValue(i);
  BuildColumns();
}

void TWizardStepDataSourceFieldsFrame::ShowDroppedFields(const QStringList& aLabels) {
  QString text = DoTranslate(QStringLiteral("No longer offered by the data source, so removed: $Field"));
  text.replace(QLatin1String("$Field"), aLabels.join(QStringLiteral(", ")));
  Label_DroppedFields->setText(text);
  Label_DroppedFields->setVisible(!aLabels.isEmpty());
  ArrangeControls();
}

// Judges the labels and types as they stand on screen, not those last stored. An empty reason
// means they are acceptable and also clears the message.
bool TWizardStepDataSourceFieldsFrame::FieldsOK() {
  const QString reason = Rules::StopReason(DatasourceFields(), [this](const QString& aText) { return DoTranslate(aText); });
  Label_StopReason->setText(reason);
  return reason.isEmpty();
}

void TWizardStepDataSourceFieldsFrame::PadRows() {
  for (QStringList& row : mPreviewRows)
    while (row.size() < mDatasourceFields.size()) row.append(QString());
}

void TWizardStepDataSourceFieldsFrame::EvaluateVirtualField(int aPosition) {
  for (QStringList& row : mPreviewRows)
    if (aPosition < row.size()) row[aPosition] = Rules::EvaluateDefinition(mDatasourceFields, aPosition, row);
}

QString TWizardStepDataSourceFieldsFrame::FirstRowValue(int aPosition) const {
  if (mPreviewRows.isEmpty() || aPosition >= mPreviewRows.first().size()) return {};
  return mPreviewRows.first().at(aPosition);
}

// Virtual fields are left out, so the dialog does not offer one as a source for another or for
// itself.
QStringList TWizardStepDataSourceFieldsFrame::LabelsWithoutDefinition() const {
  QStringList labels;
  for (const auto& field : mDatasourceFields)
    if (!Rules::IsVirtual(field)) labels << field.FieldLabel;
  return labels;
}

// ---- virtual fields ----------------------------------------------------------------------

bool TWizardStepDataSourceFieldsFrame::EditVirtualField(TVirtualField& aField) {
  return mVirtualFieldEditor && mVirtualFieldEditor(LabelsWithoutDefinition(), aField);
}

void TWizardStepDataSourceFieldsFrame::AddVirtualField() {
  TakeBackColumns();
  TVirtualField edited;
  edited.Caption = QString::fromLatin1(TVantiroConfiguration2014VirtualColumnConfigurationForm::kDesignColumnName);
  if (!EditVirtualField(edited)) return;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
  field.FieldLabel = edited.Caption;
  field.Identifier = kVirtualIdentifier;
  field.FieldType = DatasourceFieldTypeToText(edited.Type);
  field.FieldDefinition = edited.Definition;
  mDatasourceFields.append(field);
  for (QStringList& row : mPreviewRows) row.append(QString());
  const int position = int(mDatasourceFields.size()) - 1;
  EvaluateVirtualField(position);
  mDatasourceFields[position].DefaultTestValue = mPreviewRows.isEmpty() ? QString() : mPreviewRows.first().last();
  BuildColumns();
}

void TWizardStepDataSourceFieldsFrame::ChangeVirtualField(int aPosition) {
  TakeBackColumns();
  // The position was fixed when the button was made and the call is deferred, so it is checked
  // against the list as it is now.
  if (aPosition < 0 || aPosition >= mDatasourceFields.size()) return;
  auto& field = mDatasourceFields[aPosition];
  // Read after the columns were taken back, so the dialog opens with the label and type shown on
  // screen.
  TVirtualField edited{field.FieldLabel, field.FieldDefinition, DatasourceFieldTypeFromText(field.FieldType)};
  if (!EditVirtualField(edited)) return;
  field.FieldLabel = edited.Caption;
  field.FieldType = DatasourceFieldTypeToText(edited.Type);
  field.FieldDefinition = edited.Definition;
  EvaluateVirtualField(aPosition);
  mDatasourceFields[aPosition].DefaultTestValue = FirstRowValue(aPosition);
  BuildColumns();
}

void TWizardStepDataSourceFieldsFrame::DeleteVirtualField(int aPosition) {
  TakeBackColumns();
  if (aPosition < 0 || aPosition >= mDatasourceFields.size()) return;
  mDatasourceFields.removeAt(aPosition);
  // The same cell goes from the rows, keeping them in step: with position 3 removed, what was
  // field 4 is field 3 in both.
  for (QStringList& row : mPreviewRows)
    if (aPosition < row.size()) row.removeAt(aPosition);
  BuildColumns();
}

// ---- columns -------------------------------------------------------------------------------

void TWizardStepDataSourceFieldsFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Configure the recognition fields")));
}

void TWizardStepDataSourceFieldsFrame::Initialize() {
  TWizardStepFrame::Initialize();
  // Captions are translated and phone previews formatted while a column is built, so a rebuild
  // brings in the translation and dialling codes now in force.
  TakeBackColumns();
  BuildColumns();
}

void TWizardStepDataSourceFieldsFrame::InitializeFocus() {
  TakeBackColumns();
  BuildColumns();
}

// Taking direct children only matters: a column panel deletes its own edit, lists and buttons, so
// a deeper search would yield pointers already deleted. Callers that want to keep edits take the
// columns back first.
void TWizardStepDataSourceFieldsFrame::BuildColumns() {
  // Deleted at once: the columns are rebuilt only outside their own event handlers.
  for (QWidget* child : Panel_FieldsInner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  mColumns.clear();
  mAddButton = nullptr;
  const int count = int(mDatasourceFields.size());
  Panel_FieldsInner->resize(count * kColumnWidth + kExtraInnerWidth, Panel_FieldsInner->height());
  for (int i = 0; i < count; ++i) mColumns.append(CreateColumn(i));
  // The click handler only queues AddVirtualField, which runs once the click has been handled,
  // because the rebuild deletes this very button.
  mAddButton = TFieldImageButton::Create(
      Panel_FieldsInner, QStringLiteral("Button_AddField"), DoTranslate(QStringLiteral("Add field")), QStringLiteral("ADD_16X16"),
      QPoint(count * kColumnWidth + kAddButtonOffset, kAddButtonOffset), TFieldImageButton::AddBorder(),
      [this] { QTimer::singleShot(0, this, [this] { AddVirtualField(); }); });
  mAddButton->show();
  UpdateScrollBar();
}

TWizardStepDataSourceFieldsFrame::TColumn TWizardStepDataSourceFieldsFrame::CreateColumn(int aPosition) {
  const auto& field = mDatasourceFields.at(aPosition);
  const int height = Panel_FieldsInner->height();
  TColumn column;
  column.Panel = new QWidget(Panel_FieldsInner);
  column.Panel->setObjectName(QStringLiteral("Panel_Column%1").arg(aPosition));
  column.Panel->setProperty("tag", aPosition);
  column.Panel->setGeometry(aPosition * kColumnWidth, 0, kColumnWidth, height);

  column.Label = new QLineEdit(field.FieldLabel, column.Panel);
  column.Label->setObjectName(QStringLiteral("Edit_FieldLabel%1").arg(aPosition));
  column.Label->setAccessibleName(DoTranslate(QStringLiteral("Recognition field")) + QLatin1Char(' ') +
                                  QString::number(aPosition + 1));
  column.Label->setGeometry(kMargin, kMargin, kInnerWidth, column.Label->sizeHint().height());
  connect(column.Label, &QLineEdit::textChanged, this, [this] { DoStateChanged(); });

  column.Type = new QComboBox(column.Panel);
  column.Type->setObjectName(QStringLiteral("ComboBox_FieldType%1").arg(aPosition));
  for (const QString& caption : TDatasourceFieldRules::TypeCaptions()) column.Type->addItem(DoTranslate(caption));
  column.Type->setCurrentIndex(InitialTypeIndex(aPosition));
  // QRect::bottom() is the last pixel row inside, so adding 1 leads to the first free one: a label
  // 22 high from 2 ends at 23, and the type list starts at 26.
  const int typeTop = column.Label->geometry().bottom() + 1 + kMargin;
  column.Type->setGeometry(kMargin, typeTop, kInnerWidth, column.Type->sizeHint().height());

  column.Preview = new TListBoxNoScroll(column.Panel);
  column.Preview->setObjectName(QStringLiteral("ListBox_FieldPreview%1").arg(aPosition));
  const int previewTop = column.Type->geometry().bottom() + 1 + kMargin;
  // By its identifier too: one saved without a definition must still be removable.
  const bool isVirtual = Rules::IsVirtual(field);
  // A virtual column leaves room for its buttons: at height 400 the preview ends at 368 instead of
  // 398, and the buttons start at 372.
  const int previewBottom = height - kMargin - (isVirtual ? kColumnButtonsAboveBottom + kMargin : 0);
  column.Preview->setGeometry(kMargin, previewTop, kInnerWidth, qMax(0, previewBottom - previewTop));
  FillColumnPreview(column, aPosition);

  // Connected only now that the type is set and the preview filled, so building a column reports
  // no change. The lambda keeps a copy, as the local column is gone when it runs.
  const TColumn filled = column;
  connect(column.Type, &QComboBox::currentIndexChanged, this, [this, filled, aPosition] {
    FillColumnPreview(filled, aPosition);
    DoStateChanged();
  });
  if (isVirtual) {
    const int top = height - kColumnButtonsAboveBottom;
    // Both buttons keep the position given here, which holds because a deletion rebuilds the
    // columns with new positions. Their work is queued as for the add button, since the rebuild
    // deletes the button clicked.
    TFieldImageButton::Create(column.Panel, QStringLiteral("Button_DeleteField%1").arg(aPosition),
                              DoTranslate(QStringLiteral("Delete")), QStringLiteral("DELETE_16X16"), QPoint(kDeleteLeft, top), TFieldImageButton::ColumnBorder(),
                              [this, aPosition] { QTimer::singleShot(0, this, [=, this] { DeleteVirtualField(aPosition); }); });
    TFieldImageButton::Create(
        column.Panel, QStringLiteral("Button_ConfigureField%1").arg(aPosition), DoTranslate(QStringLiteral("Configure")),
        QStringLiteral("CONFIGURE_16X16"),
        QPoint(kConfigureLeft, top), TFieldImageButton::ColumnBorder(),
        [this, aPosition] { QTimer::singleShot(0, this, [=, this] { ChangeVirtualField(aPosition); }); });
  }
  column.Panel->show();
  return column;
}

int TWizardStepDataSourceFieldsFrame::InitialTypeIndex(int aPosition) const {
  const QString& type = mDatasourceFields.at(aPosition).FieldType;
  // A stored type wins; the rows are consulted only for a field without one.
  if (!type.isEmpty()) return Rules::TypeIndexOf(type);
  return Rules::GuessedTypeIndex(mPreviewRows, aPosition);
}

void TWizardStepDataSourceFieldsFrame::FillColumnPreview(const TColumn& aColumn, int aPosition) {
  const QString areaCode = mGetAreaCodeEvent();
  const QString countryCode = mGetCountryCodeEvent();
  // Read from the list, not from the stored field, so the preview follows a new choice at once.
  const bool phone = aColumn.Type->currentIndex() == eVantiro2014CommunicationDatasourceFieldTypePhoneNumber;
  QStringList lines;
  lines.reserve(mPreviewRows.size());
  // A row too short still adds an empty line, so that line n is the same row in all columns.
  for (const QStringList& row : std::as_const(mPreviewRows))
    lines << (aPosition < row.size() ? Rules::PreviewValue(row.at(aPosition), phone, countryCode, areaCode) : QString());
  aColumn.Preview->clear();
  aColumn.Preview->addItems(lines);
}

// ---- layout and scrolling -------------------------------------------------------------------

void TWizardStepDataSourceFieldsFrame::ArrangeControls() {
  const int stopWidth = qMax(0, width() - 24);
  Label_StopReason->setGeometry(width() - 16 - stopWidth, 3, stopWidth, Label_StopReason->sizeHint().height());
  int fieldsTop = 43;
  // isHidden tells whether the note itself was hidden; isVisible would also be false while the
  // frame is not yet shown, and the note would get no room.
  if (!Label_DroppedFields->isHidden()) {
    const int noteWidth = qMax(0, width() - 25);
    Label_DroppedFields->setGeometry(12, fieldsTop, noteWidth, Label_DroppedFields->heightForWidth(noteWidth));
    fieldsTop += Label_DroppedFields->height() + 4;
  }
  Panel_Fields->setGeometry(12, fieldsTop, qMax(0, width() - 25), qMax(0, height() - fieldsTop - 9));
  // Room for the scroll bar is kept even while it is hidden, so its coming and going does not
  // change the columns' height.
  const int innerHeight = qMax(0, Panel_Fields->height() - kScrollBarHeight);
  ScrollBar_Fields->setGeometry(0, innerHeight, Panel_Fields->width(), kScrollBarHeight);
  if (Panel_FieldsInner->height() != innerHeight) {
    Panel_FieldsInner->resize(Panel_FieldsInner->width(), innerHeight);
    // The columns follow the panel's height.
    if (!mColumns.isEmpty() || mAddButton) {
      TakeBackColumns();
      BuildColumns();
    }
  }
  UpdateScrollBar();
}

void TWizardStepDataSourceFieldsFrame::UpdateScrollBar() {
  const int visible = Panel_Fields->width();
  const int inner = Panel_FieldsInner->width();
  ScrollBar_Fields->setVisible(inner > visible);
  ScrollBar_Fields->setPageStep(qMax(1, visible));
  // An inner width of 850 in a panel of 700 gives a range of 0 to 150; when all fits it is 0 to 0,
  // which returns the view to the start.
  ScrollBar_Fields->setRange(0, qMax(0, inner - visible));
  // The bar signals only when its value changes, so the panel is placed explicitly for the case
  // that it stays the same.
  ScrollBar_FieldsChange(ScrollBar_Fields->value());
}

void TWizardStepDataSourceFieldsFrame::ScrollBar_FieldsChange(int aPosition) {
  const int position = qBound(0, aPosition, qMax(0, Panel_FieldsInner->width() - Panel_Fields->width()));
  Panel_FieldsInner->move(-position, 0);
}
