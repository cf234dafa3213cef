/*
 * Lets the user pick what a new script is based on and moves the wizard on at once. A click on one
 * of three buttons stores a script type, while a choice in the combo box stores the file name of a
 * predefined script. Both paths set the type and the file name together before asking for the next
 * page, so a choice made earlier never mixes with the new one. The combo box is refilled on every
 * Initialize with the definitions that suit the datasource fields.
 */
#include "scriptwizard/WizardStepScriptTypeFrame.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QLabel>

#include "scriptwizard/ScriptWizardRules.h"

namespace {
constexpr int kLeft = 20;
constexpr int kButtonHeight = 50;
const QColor kNavy(0x00, 0x00, 0x80);

QCommandLinkButton* MakeCommandLink(QWidget* aParent, const QString& aName) {
  auto* button = new QCommandLinkButton(aParent);
  button->setObjectName(aName);
  return button;
}

QLabel* MakeSectionLabel(QWidget* aParent, const QString& aName) {
  auto* label = new QLabel(aParent);
  label->setObjectName(aName);
  // Only the text colour is changed in a copy of the label's palette, so its other colours stay as
  // they were.
  QPalette navy = label->palette();
  navy.setColor(QPalette::WindowText, kNavy);
  label->setPalette(navy);
  return label;
}

}  // namespace

TWizardStepScriptTypeFrame::TWizardStepScriptTypeFrame(QWidget* aOwner, const TFields& aDatasourceFields)
    : TWizardStepFrame(aOwner), mDatasourceFields(aDatasourceFields) {
  Label_NewScript = MakeSectionLabel(this, QStringLiteral("Label_NewScript"));
  Button_FindApplication = MakeCommandLink(this, QStringLiteral("Button_FindApplication"));
  Button_OpenApplication = MakeCommandLink(this, QStringLiteral("Button_OpenApplication"));
  Button_OpenWebpage = MakeCommandLink(this, QStringLiteral("Button_OpenWebpage"));
  Label_ExistingScript = MakeSectionLabel(this, QStringLiteral("Label_ExistingScript"));
  ComboBox_ExistingScript = new QComboBox(this);
  ComboBox_ExistingScript->setObjectName(QStringLiteral("ComboBox_ExistingScript"));
  connect(Button_FindApplication, &QCommandLinkButton::clicked, this,
          [this] { ChooseType(eVantiro2014CommunicationReplicatorScriptTypeFindApplication); });
  connect(Button_OpenApplication, &QCommandLinkButton::clicked, this,
          [this] { ChooseType(eVantiro2014CommunicationReplicatorScriptTypeOpenApplication); });
  connect(Button_OpenWebpage, &QCommandLinkButton::clicked, this,
          [this] { ChooseType(eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage); });
  // "activated", not "index changed": choosing the shown item again after Back goes on too.
  connect(ComboBox_ExistingScript, &QComboBox::activated, this, [this](int aIndex) { ChooseExistingScript(aIndex); });
}

void TWizardStepScriptTypeFrame::Initialize() {
  TWizardStepFrame::Initialize();
  // Filled before arranging, because the combo box height is taken from its size hint.
  ListExistingScripts();
  ArrangeControls();
}

void TWizardStepScriptTypeFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Add a new script")));
  Label_NewScript->setText(DoTranslate(QStringLiteral("Make your own script")));
  Button_FindApplication->setText(DoTranslate(QStringLiteral("Perform an action in an active application")));
  Button_FindApplication->setToolTip(DoTranslate(QStringLiteral("The application can be started if it is not active")));
  Button_OpenApplication->setText(DoTranslate(QStringLiteral("Start an application")));
  Button_OpenWebpage->setText(DoTranslate(QStringLiteral("Open a webpage")));
  Label_ExistingScript->setText(DoTranslate(QStringLiteral("Use a predefined script")));
  ComboBox_ExistingScript->setToolTip(DoTranslate(QStringLiteral("Choose a predefined script")));
  ArrangeControls();
}

// Fills the combo box and the key list in step, so that a row number is also an index into the
// keys. A definition that is not offered is left out of both: if the second of three is skipped,
// row 1 is the third script.
void TWizardStepScriptTypeFrame::ListExistingScripts() {
  ComboBox_ExistingScript->clear();
  mComboBoxExistingScriptFilenames.clear();
  const int count = DoGetScriptCount();
  for (int i = 0; i < count; ++i) {
    const QString key = DoGetScriptFilename(i);
    const TScriptAvailabilityRecord availability = DoGetScriptAvailabilityRecord(key);
    if (!ScriptDefinitionOffered(availability, mDatasourceFields)) continue;
    mComboBoxExistingScriptFilenames.append(key);
    // A script without a caption is shown by its key, so no row is blank.
    ComboBox_ExistingScript->addItem(availability.Caption.isEmpty() ? key : availability.Caption);
  }
  // Qt selects the first item added to an empty combo box, so the selection is removed to show
  // that nothing is chosen yet. Neither this nor the filling emits "activated", so the wizard does
  // not move on by itself.
  ComboBox_ExistingScript->setCurrentIndex(-1);
}

void TWizardStepScriptTypeFrame::ChooseType(TVantiro2014CommunicationReplicatorScriptTypeEnum aType) {
  mScriptType = aType;
  // Must be emptied, or a predefined script picked before going Back would still be reported
  // beside the new type.
  mScriptXml.clear();
  DoCommandNext(false);
}

void TWizardStepScriptTypeFrame::ChooseExistingScript(int aIndex) {
  // Covers -1, the combo box's index for no selection, as well as rows past the end of the key
  // list.
  if (aIndex < 0 || aIndex >= mComboBoxExistingScriptFilenames.size()) return;
  // None tells that the script comes from the file named in mScriptXml; a key "abc" gives
  // "abc.xml".
  mScriptType = eVantiro2014CommunicationReplicatorScriptTypeNone;
  mScriptXml = mComboBoxExistingScriptFilenames.at(aIndex) + QStringLiteral(".xml");
  DoCommandNext(false);
}

void TWizardStepScriptTypeFrame::ArrangeControls() {
  const int width = this->width() - 2 * kLeft;
  Label_NewScript->move(kLeft, 60);
  Label_NewScript->adjustSize();
  int top = Label_NewScript->geometry().bottom() + 8;
  for (QCommandLinkButton* button : {Button_FindApplication, Button_OpenApplication, Button_OpenWebpage}) {
    // 50 is a minimum, so a style or font that needs more height gets it and the buttons below
    // move down.
    button->setGeometry(kLeft, top, width, qMax(kButtonHeight, button->sizeHint().height()));
    // QRect::bottom() is the last row inside the button, so 6 leaves 5 free rows: a button at 90
    // with height 50 ends at 139 and the next starts at 145.
    top = button->geometry().bottom() + 6;
  }
  Label_ExistingScript->move(kLeft, top + 20);
  Label_ExistingScript->adjustSize();
  // Indented by 10 and narrowed by 10, so its right edge lines up with the buttons.
  ComboBox_ExistingScript->setGeometry(kLeft + 10, Label_ExistingScript->geometry().bottom() + 8, width - 10,
                                       ComboBox_ExistingScript->sizeHint().height());
}
