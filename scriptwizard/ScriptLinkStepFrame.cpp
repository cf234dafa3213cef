#include "scriptwizard/ScriptLinkStepFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "scriptwizard/ScriptStepControls.h"
#include "scriptwizard/ScriptWizardRules.h"
#include "ui/config/KeyPressPanel.h"

namespace {
constexpr int kLeft = 20;
constexpr int kListGap = 15;

QListWidget* MakeList(QWidget* aParent, const QString& aName) {
  auto* list = new QListWidget(aParent);
  list->setObjectName(aName);
  // Keeps the target edit's selection: a click must not take the focus.
  list->setFocusPolicy(Qt::NoFocus);
  return list;
}

QLabel* MakeLabel(QWidget* aParent, const QString& aName) {
  auto* label = new QLabel(aParent);
  label->setObjectName(aName);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  return label;
}

}  // namespace

TScriptLinkStepFrame::TScriptLinkStepFrame(QWidget* aOwner, const TFields& aDatasourceFields)
    : TScriptStepFrame(aOwner, aDatasourceFields) {
  Label_Link = new QLabel(this);
  Label_Link->setObjectName(QStringLiteral("Label_Link"));
  Edit_Link = new QLineEdit(this);
  Edit_Link->setObjectName(QStringLiteral("Edit_Link"));
  connect(Edit_Link, &QLineEdit::textChanged, this, [this] { DoStateChanged(); });
  Label_RecognitionFields = MakeLabel(this, QStringLiteral("Label_RecognitionFields"));
  ListBox_RecognitionFields = MakeList(this, QStringLiteral("ListBox_RecognitionFields"));
  Label_CallFields = MakeLabel(this, QStringLiteral("Label_CallFields"));
  ListBox_CallFields = MakeList(this, QStringLiteral("ListBox_CallFields"));
  for (QListWidget* list : {ListBox_RecognitionFields, ListBox_CallFields})
    connect(list, &QListWidget::itemClicked, this,
            [this, list](QListWidgetItem* aItem) { FieldItemClicked(list, list->row(aItem)); });
  mActionResetDefaults = CreateLinkPanel(this, QString(), [this] { ResetDefaultsClick(); }, 0, QPoint(20, 444),
                                         kScriptLinkColor, Qt::white);
  mActionResetDefaults->setObjectName(QStringLiteral("Link_ResetDefaults"));
  mActionResetDefaults->hide();
}

void TScriptLinkStepFrame::Initialize() {
  TScriptStepFrame::Initialize();
  ListBox_RecognitionFields->clear();
  for (const auto& field : mDatasourceFields) ListBox_RecognitionFields->addItem(field.FieldLabel);
  Label_RecognitionFields->setVisible(!mCallfieldScript);
  ListBox_RecognitionFields->setVisible(!mCallfieldScript);
  ListBox_CallFields->clear();
  for (const QString& identifier : OfferedCallFields(!mCallfieldScript))
    ListBox_CallFields->addItem(DoTranslate(identifier));
  ArrangeControls();
  InitializeFocus();
}

// A bracketed hint of a definition is selected, to be typed over.
void TScriptLinkStepFrame::InitializeFocus() {
  Edit_Link->setFocus();
  int start = 0;
  int length = 0;
  BracketHint(Edit_Link->text(), start, length);
  if (length > 0)
    Edit_Link->setSelection(start, length);
  else
    Edit_Link->deselect();
}

void TScriptLinkStepFrame::FieldItemClicked(QListWidget* aList, int aRow) {
  QString placeholder;
  if (aList == ListBox_RecognitionFields && aRow >= 0 && aRow < mDatasourceFields.size())
    placeholder = QStringLiteral("$(") + mDatasourceFields.at(aRow).FieldLabel + QLatin1Char(')');
  const QStringList callFields = OfferedCallFields(!mCallfieldScript);
  if (aList == ListBox_CallFields && aRow >= 0 && aRow < callFields.size())
    placeholder = QStringLiteral("#(") + callFields.at(aRow) + QLatin1Char(')');
  if (placeholder.isEmpty()) return;
  QLineEdit* target = TargetEdit();
  const bool selected = target->hasSelectedText();
  const int start = selected ? target->selectionStart() : target->cursorPosition();
  const int length = selected ? int(target->selectedText().size()) : 0;
  int caret = 0;
  target->setText(InsertPlaceholder(target->text(), start, length, placeholder, caret));
  aList->clearSelection();
  aList->setCurrentRow(-1);
  target->setFocus();
  target->setCursorPosition(caret);
}

void TScriptLinkStepFrame::PlaceFieldLists(int aLabelTop, int aHeight) {
  const int right = EditRight();
  const int half = (right - kLeft - kListGap) / 2;
  const int callLeft = mCallfieldScript ? kLeft : kLeft + half + kListGap;
  const int callWidth = mCallfieldScript ? half : right - callLeft;
  const int labelHeight = qMax(Label_CallFields->heightForWidth(callWidth),
                               Label_RecognitionFields->heightForWidth(half));
  Label_RecognitionFields->setGeometry(kLeft, aLabelTop, half, labelHeight);
  Label_CallFields->setGeometry(callLeft, aLabelTop, callWidth, labelHeight);
  const int listTop = aLabelTop + labelHeight + 4;
  // A long help line pushes the lists down; they give way above the auto-execute box and the link.
  aHeight = qMax(60, qMin(aHeight, height() - 51 - 24 - listTop));
  ListBox_RecognitionFields->setGeometry(kLeft, listTop, half, aHeight);
  ListBox_CallFields->setGeometry(callLeft, listTop, callWidth, aHeight);
  mActionResetDefaults->move(kLeft, listTop + aHeight + 5);
}

void TScriptLinkStepFrame::ShowResetLink(bool aVisible) { mActionResetDefaults->setVisible(aVisible); }
