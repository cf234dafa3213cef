/*
 * Shows a dialog for the name, definition and type of one virtual column. The constructor creates
 * the controls with untranslated texts, connects them and lays them out; Initialize then
 * translates the texts, fills the type list and lays everything out again. The translate handler
 * must therefore be set before Initialize, and the column type after it, because filling the list
 * selects Custom field. The caller reads the results through the getters.
 */
#include "wizard/steps/VantiroConfiguration2014VirtualColumnConfigurationForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "wizard/steps/DatasourceFieldRules.h"

namespace {

constexpr int kClientWidth = 450;
constexpr int kClientHeight = 375;
constexpr int kMargin = 12;
constexpr int kGap = 4;
constexpr int kSpacing = 10;

// Returns the pointer it was given, with its own type, so a control can be created, named and
// stored in one expression. The parent argument is not used.
template <typename T>
T* Named(QWidget* /*aParent*/, const char* aName, T* aWidget) {
  aWidget->setObjectName(QLatin1String(aName));
  return aWidget;
}

}  // namespace

TVantiroConfiguration2014VirtualColumnConfigurationForm::TVantiroConfiguration2014VirtualColumnConfigurationForm(
    QWidget* aParent)
    : QDialog(aParent) {
  setObjectName(QStringLiteral("VantiroConfiguration2014VirtualColumnConfigurationForm"));
  setWindowTitle(QStringLiteral("Configure your column"));
  resize(kClientWidth, kClientHeight);
  Label_Name = Named(this, "Label_Name", new QLabel(QStringLiteral("Column name"), this));
  Edit_Name = Named(this, "Edit_Name", new QLineEdit(QString::fromLatin1(kDesignColumnName), this));
  Label_Definition = Named(this, "Label_Definition", new QLabel(QStringLiteral("Column definition"), this));
  Edit_Definition = Named(this, "Edit_Definition", new QLineEdit(this));
  Label_Type = Named(this, "Label_Type", new QLabel(QStringLiteral("Column type"), this));
  ComboBox_Type = Named(this, "ComboBox_Type", new QComboBox(this));
  Label_RecognitionFields =
      Named(this, "Label_RecognitionFields",
            new QLabel(QStringLiteral("Click on a recognition field to add it to the column definition"), this));
  Label_RecognitionFields->setWordWrap(true);
  ListBox_RecognitionFields = Named(this, "ListBox_RecognitionFields", new QListWidget(this));
  Button_OK = Named(this, "Button_OK", new QPushButton(QStringLiteral("OK"), this));
  Button_Cancel = Named(this, "Button_Cancel", new QPushButton(QStringLiteral("Cancel"), this));
  Button_OK->setDefault(true);
  // A virtual field without a definition computes nothing: OK waits for one.
  Button_OK->setEnabled(false);
  // Spaces alone do not count as a definition. SetColumnDefinition also ends up here, since
  // setText emits textChanged when the text changes, so loading an existing definition enables OK.
  connect(Edit_Definition, &QLineEdit::textChanged, this,
          [this](const QString& aText) { Button_OK->setEnabled(!aText.trimmed().isEmpty()); });
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Reacts to clicks rather than to a change of the current entry, so moving through the list with
  // the arrow keys inserts nothing.
  connect(ListBox_RecognitionFields, &QListWidget::itemClicked, this, [this] { ListBox_RecognitionFieldsClick(); });
  Arrange();
}

void TVantiroConfiguration2014VirtualColumnConfigurationForm::Arrange() {
  // Top to bottom by each control's own height, so larger fonts do not overlap.
  const int width = kClientWidth - 2 * kMargin;
  int top = kMargin;
  // Each call starts where the previous one ended, so the order of the calls is the order on
  // screen. A first label 16 high moves top from 12 to 32, where the name's edit field begins.
  const auto place = [&](QWidget* aWidget, int aHeight, int aGapAfter) {
    aWidget->setGeometry(kMargin, top, width, aHeight);
    top += aHeight + aGapAfter;
  };
  place(Label_Name, Label_Name->sizeHint().height(), kGap);
  place(Edit_Name, Edit_Name->sizeHint().height(), kSpacing);
  place(Label_Definition, Label_Definition->sizeHint().height(), kGap);
  place(Edit_Definition, Edit_Definition->sizeHint().height(), kSpacing);
  place(Label_Type, Label_Type->sizeHint().height(), kGap);
  place(ComboBox_Type, ComboBox_Type->sizeHint().height(), kSpacing);
  // This label wraps, so its height depends on the width; a longer translation may need more lines
  // and pushes the list down.
  place(Label_RecognitionFields, Label_RecognitionFields->heightForWidth(width), kGap);
  // Both buttons share one size: at least 75 x 25, wider if Cancel's text needs it and higher if
  // OK's does.
  const QSize button(qMax(75, Button_Cancel->sizeHint().width()), qMax(25, Button_OK->sizeHint().height()));
  // The buttons are placed from the bottom edge up: with a height of 25 they start at 375 - 12 -
  // 25 = 338.
  const int buttonTop = kClientHeight - kMargin - button.height();
  // The list gets whatever height is left above the buttons. If large fonts use it all up, the
  // height stops at 0 instead of going negative.
  place(ListBox_RecognitionFields, qMax(0, buttonTop - kSpacing - top), 0);
  Button_Cancel->setGeometry(kClientWidth - kMargin - button.width(), buttonTop, button.width(), button.height());
  // With buttons 75 wide, Cancel starts at 450 - 12 - 75 = 363 and OK at 363 - 6 - 75 = 282.
  Button_OK->setGeometry(Button_Cancel->x() - 6 - button.width(), buttonTop, button.width(), button.height());
  // Positions are computed for exactly this size and no layout would adapt them, so the dialog
  // cannot be resized.
  setFixedSize(kClientWidth, kClientHeight);
}

QString TVantiroConfiguration2014VirtualColumnConfigurationForm::ColumnCaption() const { return Edit_Name->text(); }
void TVantiroConfiguration2014VirtualColumnConfigurationForm::SetColumnCaption(const QString& aValue) {
  Edit_Name->setText(aValue);
}
QString TVantiroConfiguration2014VirtualColumnConfigurationForm::ColumnDefinition() const {
  return Edit_Definition->text();
}
void TVantiroConfiguration2014VirtualColumnConfigurationForm::SetColumnDefinition(const QString& aValue) {
  Edit_Definition->setText(aValue);
}

TVantiro2014CommunicationDatasourceFieldTypeEnum TVantiroConfiguration2014VirtualColumnConfigurationForm::ColumnType()
    const {
  // The list is filled in type order, so an entry's index is also its enum value. No selection
  // (-1), as before Initialize, reads as Custom field.
  const int index = ComboBox_Type->currentIndex();
  if (index < 0 || index > eVantiro2014CommunicationDatasourceFieldTypeCustomField)
    return eVantiro2014CommunicationDatasourceFieldTypeCustomField;
  return static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(index);
}

void TVantiroConfiguration2014VirtualColumnConfigurationForm::SetColumnType(
    TVantiro2014CommunicationDatasourceFieldTypeEnum aValue) {
  // A value beyond the list is ignored; before Initialize the list is empty, so no type can be
  // selected yet.
  if (aValue < ComboBox_Type->count()) ComboBox_Type->setCurrentIndex(aValue);
}

// Replaces the earlier labels. They are shown untranslated because a click copies the entry's text
// into the definition.
void TVantiroConfiguration2014VirtualColumnConfigurationForm::SetDatasourceFieldLabels(const QStringList& aLabels) {
  ListBox_RecognitionFields->clear();
  ListBox_RecognitionFields->addItems(aLabels);
}

void TVantiroConfiguration2014VirtualColumnConfigurationForm::Initialize() {
  setWindowTitle(Translate(QStringLiteral("Configure your column")));
  Label_Name->setText(Translate(QStringLiteral("Column name")));
  Label_Definition->setText(Translate(QStringLiteral("Column definition")));
  Label_Type->setText(Translate(QStringLiteral("Column type")));
  Label_RecognitionFields->setText(Translate(QStringLiteral("Click on a recognition field to add it to the column definition")));
  Button_OK->setText(Translate(QStringLiteral("OK")));
  Button_Cancel->setText(Translate(QStringLiteral("Cancel")));
  // Cleared first, so that a repeated call does not list the types twice.
  ComboBox_Type->clear();
  for (const QString& caption : TDatasourceFieldRules::TypeCaptions()) ComboBox_Type->addItem(Translate(caption));
  ComboBox_Type->setCurrentIndex(eVantiro2014CommunicationDatasourceFieldTypeCustomField);
  Arrange();
}

void TVantiroConfiguration2014VirtualColumnConfigurationForm::ListBox_RecognitionFieldsClick() {
  QListWidgetItem* item = ListBox_RecognitionFields->currentItem();
  // Without a selected entry nothing is inserted.
  if (!item || !item->isSelected()) return;
  // insert() replaces the selection, or puts the text at the caret, and leaves the caret after it.
  Edit_Definition->insert(QStringLiteral("$(") + item->text() + QLatin1Char(')'));
  // Drops the highlight once the reference is in, and gives the focus back to the definition so
  // typing goes on behind it.
  ListBox_RecognitionFields->clearSelection();
  Edit_Definition->setFocus();
}
