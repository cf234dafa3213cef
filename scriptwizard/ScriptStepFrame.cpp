#include "scriptwizard/ScriptStepFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "scripts/DefinitionFolder.h"
#include "scripts/ScriptDefinition.h"
#include "scripts/ScriptDefinitionReader.h"

namespace {
constexpr int kLeft = 20;
constexpr int kHelpTop = 42;
constexpr int kHelpHeight = 54;
constexpr int kEditLeft = 278;
}  // namespace

TScriptStepFrame::TScriptStepFrame(QWidget* aOwner, const TFields& aDatasourceFields)
    : TWizardStepFrame(aOwner),
      mDatasourceFields(aDatasourceFields),
      mCallfieldScript(aDatasourceFields.isEmpty()),
      mScriptFolder(ScriptDefinitionFolder()) {
  Label_SubHeaderHelp = new QLabel(this);
  Label_SubHeaderHelp->setObjectName(QStringLiteral("Label_SubHeaderHelp"));
  Label_SubHeaderHelp->setWordWrap(true);
  Label_SubHeaderHelp->setTextFormat(Qt::PlainText);
  Label_SubHeaderHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label_SubHeaderHelp->setGeometry(kLeft, kHelpTop, 718, kHelpHeight);
  Label_SubHeaderHelp->hide();
  Label_ScriptName = new QLabel(this);
  Label_ScriptName->setObjectName(QStringLiteral("Label_ScriptName"));
  Edit_ScriptName = new QLineEdit(this);
  Edit_ScriptName->setObjectName(QStringLiteral("Edit_ScriptName"));
  QObject::connect(Edit_ScriptName, &QLineEdit::textChanged, this, [this] { DoStateChanged(); });
  CheckBox_AutoExecute = new QCheckBox(this);
  CheckBox_AutoExecute->setObjectName(QStringLiteral("CheckBox_AutoExecute"));
  QObject::connect(CheckBox_AutoExecute, &QCheckBox::toggled, this, [this] { DoStateChanged(); });
  Button_Disable = new QPushButton(this);
  Button_Disable->setObjectName(QStringLiteral("Button_Disable"));
  QObject::connect(Button_Disable, &QPushButton::clicked, this, [this] { Button_DisableClick(); });
  Label_Disable = new QLabel(this);
  Label_Disable->setObjectName(QStringLiteral("Label_Disable"));
}

void TScriptStepFrame::TranslateTexts() {
  Label_ScriptName->setText(DoTranslate(QStringLiteral("Script name")));
  Label_ScriptName->adjustSize();
  CheckBox_AutoExecute->setText(mCallfieldScript ? DoTranslate(QStringLiteral("Automatically execute this action"))
                                                 : AutoExecuteCaptionWithFields());
  CheckBox_AutoExecute->adjustSize();
  ShowToggle();
}

QString TScriptStepFrame::AutoExecuteCaptionWithFields() const {
  return DoTranslate(QStringLiteral("Automatically execute this action when there is a single match")) +
         QStringLiteral(" (") + DoTranslate(QStringLiteral("may require a client update")) + QLatin1Char(')');
}

void TScriptStepFrame::Button_DisableClick() {
  mScriptEnabled = !mScriptEnabled;
  ShowToggle();
  DoStateChanged();
}

void TScriptStepFrame::ShowToggle() {
  Button_Disable->setText(DoTranslate(mScriptEnabled ? QStringLiteral("Disable") : QStringLiteral("Enable")));
  Label_Disable->setText(DoTranslate(mScriptEnabled ? QStringLiteral("This action is currently enabled")
                                                    : QStringLiteral("This action is currently disabled")));
  Label_Disable->adjustSize();
}

void TScriptStepFrame::FillCommon(const TScript& aRecord) {
  mScriptRecord = aRecord;
  Edit_ScriptName->setText(aRecord.Name.isEmpty() ? DoTranslate(QStringLiteral("My Custom Script")) : aRecord.Name);
  CheckBox_AutoExecute->setChecked(!CheckBox_AutoExecute->isHidden() && aRecord.AutoExecute);
  mScriptEnabled = aRecord.Enabled;
  ShowToggle();
  Label_SubHeaderHelp->clear();
  Label_SubHeaderHelp->hide();
}

void TScriptStepFrame::ReadCommon(TScript& aRecord) const {
  aRecord.Name = Edit_ScriptName->text();
  aRecord.Enabled = mScriptEnabled;
  aRecord.AutoExecute = !CheckBox_AutoExecute->isHidden() && CheckBox_AutoExecute->isChecked();
}

bool TScriptStepFrame::ReadDefinition(const QString& aXmlFile, TScript& aDefinition) {
  if (aXmlFile.isEmpty()) return false;
  TScriptDefinitionReader reader(TDefinitionFolder(mScriptFolder).ReadFile(aXmlFile), DoGetCurrentLanguageId());
  if (!reader.Read()) return false;
  aDefinition = reader.ScriptRecord();
  if (!reader.Help().isEmpty()) {
    Label_SubHeaderHelp->setText(reader.Help());
    Label_SubHeaderHelp->show();
  }
  return true;
}

int TScriptStepFrame::ScriptNameTop() const {
  const int helpTop = Label_SubHeaderHelp->y();
  return Label_SubHeaderHelp->isHidden() ? helpTop + 12 : helpTop + Label_SubHeaderHelp->height() + 12;
}

void TScriptStepFrame::PlaceScriptName(int aTop) {
  Label_SubHeaderHelp->setGeometry(kLeft, kHelpTop, width() - 2 * kLeft, kHelpHeight);
  Label_ScriptName->move(kLeft, aTop);
  Edit_ScriptName->setGeometry(kEditLeft, aTop - 3, EditRight() - kEditLeft, Edit_ScriptName->sizeHint().height());
}

void TScriptStepFrame::PlaceBottomControls() {
  const int bottom = height();
  FitAutoExecuteCaption();
  const QSize box = CheckBox_AutoExecute->sizeHint();
  CheckBox_AutoExecute->setGeometry(kLeft, bottom - 33 - box.height(), qMin(box.width(), width() - 2 * kLeft),
                                    box.height());
  const int buttonWidth = qMax(75, Button_Disable->sizeHint().width());
  Button_Disable->setGeometry(kLeft, bottom - 28, buttonWidth, 25);
  Label_Disable->move(qMax(100, kLeft + buttonWidth + 5), bottom - 23);
}

// A caption too long for one line breaks before its remark in brackets.
void TScriptStepFrame::FitAutoExecuteCaption() {
  QString caption = CheckBox_AutoExecute->text();
  caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
  CheckBox_AutoExecute->setText(caption);
  const int remark = int(caption.lastIndexOf(QStringLiteral(" (")));
  if (CheckBox_AutoExecute->sizeHint().width() > width() - 2 * kLeft && remark > 0)
    CheckBox_AutoExecute->setText(caption.left(remark) + QLatin1Char('\n') + caption.mid(remark + 1));
}
