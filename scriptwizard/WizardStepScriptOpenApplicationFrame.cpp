/*
 * Edits the program path and arguments of a script that starts an application. SetScriptRecord
 * loads a record into the text boxes and remembers the values of the script's definition file, and
 * ScriptRecord builds a record back from the boxes. The reset link copies the remembered values
 * into the boxes again. The script name, field lists and bottom controls come from the base class,
 * and this class supplies their captions and positions.
 */
#include "scriptwizard/WizardStepScriptOpenApplicationFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "scriptwizard/ScriptStepControls.h"
#include "scriptwizard/ScriptWizardRules.h"
#include "ui/config/KeyPressPanel.h"

namespace {
constexpr int kLeft = 20;
constexpr int kEditLeft = 278;
constexpr int kListHeight = 190;
}  // namespace

TWizardStepScriptOpenApplicationFrame::TWizardStepScriptOpenApplicationFrame(QWidget* aOwner,
                                                                             const TFields& aDatasourceFields)
    : TScriptLinkStepFrame(aOwner, aDatasourceFields) {
  Button_LinkBrowse = new QPushButton(this);
  Button_LinkBrowse->setObjectName(QStringLiteral("Button_LinkBrowse"));
  connect(Button_LinkBrowse, &QPushButton::clicked, this, [this] {
    // An empty result leaves the current program in place.
    const QString file = ChooseFile(this, Edit_Link->text());
    if (!file.isEmpty()) Edit_Link->setText(file);
  });
  Label_Arguments = new QLabel(this);
  Label_Arguments->setObjectName(QStringLiteral("Label_Arguments"));
  Edit_Arguments = new QLineEdit(this);
  Edit_Arguments->setObjectName(QStringLiteral("Edit_Arguments"));
  connect(Edit_Arguments, &QLineEdit::textChanged, this, [this] { DoStateChanged(); });
}

// The base texts come first so that the captions set here are the ones that stay. Arranging comes
// last because label and button widths depend on the translated text.
void TWizardStepScriptOpenApplicationFrame::TranslateTexts() {
  TScriptLinkStepFrame::TranslateTexts();
  ShowPageHeader(DoTranslate(QStringLiteral("Configure the application you want to start")));
  Label_Link->setText(DoTranslate(QStringLiteral("Program")));
  Button_LinkBrowse->setText(DoTranslate(QStringLiteral("Browse")));
  Label_Arguments->setText(DoTranslate(QStringLiteral("Arguments")));
  Label_RecognitionFields->setText(DoTranslate(QStringLiteral("Click on a recognition field to add it to the arguments")));
  Label_CallFields->setText(DoTranslate(QStringLiteral("Click on a call field to add it to the arguments")));
  mActionResetDefaults->SetCaption(DoTranslate(QStringLiteral("Restore the default program and arguments")));
  ArrangeControls();
}

void TWizardStepScriptOpenApplicationFrame::SetScriptRecord(const TScript& aRecord) {
  FillCommon(aRecord);
  // The default program is put in the box itself, so a record that came in without a path leaves
  // ScriptRecord with that default filled in.
  Edit_Link->setText(aRecord.ApplicationExePath.isEmpty() ? DefaultScriptProgram() : aRecord.ApplicationExePath);
  Edit_Arguments->setText(aRecord.ApplicationArguments);
  // Cleared before the read, so that defaults of a previously shown record cannot remain when this
  // one has no readable definition.
  mBaseLink.clear();
  mBaseArguments.clear();
  if (TScript definition; ReadDefinition(aRecord.XmlFile, definition)) {
    mBaseLink = definition.ApplicationExePath;
    mBaseArguments = definition.ApplicationArguments;
  }
  ArrangeControls();
  ShowResetLink(!mBaseLink.isEmpty() || !mBaseArguments.isEmpty());
}

TWizardStepScriptOpenApplicationFrame::TScript TWizardStepScriptOpenApplicationFrame::ScriptRecord() const {
  // Starting from the stored record keeps the values that no control on this page edits.
  TScript record = mScriptRecord;
  ReadCommon(record);
  record.ApplicationExePath = Edit_Link->text();
  record.ApplicationArguments = Edit_Arguments->text();
  return record;
}

void TWizardStepScriptOpenApplicationFrame::ArrangeControls() {
  const int top = ScriptNameTop();
  PlaceScriptName(top);
  const int right = EditRight();
  const int editHeight = Edit_Link->sizeHint().height();
  Label_Link->move(kLeft, top + 33);
  Label_Link->adjustSize();
  // The button grows with its translated caption but is at least 75 wide, and the edit gives up
  // the room. With right at 600 and a 75 wide button, the button starts at 525 and the edit runs
  // from 278 for 241 pixels, which leaves a gap of 6.
  const int browse = qMax(75, Button_LinkBrowse->sizeHint().width());
  Button_LinkBrowse->setGeometry(right - browse, top + 30, browse, qMax(21, editHeight));
  Edit_Link->setGeometry(kEditLeft, top + 30, right - browse - 6 - kEditLeft, editHeight);
  Label_Arguments->move(kLeft, top + 66);
  Label_Arguments->adjustSize();
  Edit_Arguments->setGeometry(kEditLeft, top + 63, right - kEditLeft, editHeight);
  PlaceFieldLists(top + 63 + editHeight + 16, kListHeight);
  PlaceBottomControls();
}

void TWizardStepScriptOpenApplicationFrame::ResetDefaultsClick() {
  Edit_Link->setText(mBaseLink);
  Edit_Arguments->setText(mBaseArguments);
}
