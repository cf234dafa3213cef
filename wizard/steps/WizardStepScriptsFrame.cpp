/*
 * Manages the list of scripts a recognition runs: it loads them from definition files, shows one
 * row per script and lets the user add, edit or remove them. mScripts is the single source for the
 * rows; RefreshScripts throws the row widgets away and builds them anew from it. Editing goes
 * through mScriptEditor, which gets its data and callbacks from EditorRequest and returns a script
 * only when there is something to store. Handlers started by a row must use PostRefreshScripts,
 * because a direct rebuild would delete the widget that is still handling its click.
 */
#include "wizard/steps/WizardStepScriptsFrame.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QMessageBox>

#include "scripts/ScriptDefinition.h"
#include "ui/config/KeyPressPanel.h"
#include "wizard/WizardPictures.h"
#include "wizard/steps/ScriptStepRules.h"

namespace {

constexpr int kLeft = 12;
constexpr int kPanelTop = 61;
constexpr int kButtonHeight = 57;
constexpr int kButtonRightGap = 29;
constexpr int kDeleteRightGap = 23;
constexpr int kDeleteTopInRow = 22;
constexpr int kSubheaderPixelSize = 11;
constexpr int kImageInOrder = 0;
constexpr int kImageUnknownField = 1;
const char* const kMissingScriptText = "Illegal or missing script file";

// A single ampersand in a button caption marks a shortcut key and is not drawn. "R&D" therefore
// becomes "R&&D", which shows as "R&D".
QString EscapedCaption(QString aText) { return aText.replace(QLatin1Char('&'), QStringLiteral("&&")); }

QIcon ScriptImage(int aIndex) {
  return QIcon(TWizardPictures::Picture(
      aIndex == kImageUnknownField ? QStringLiteral("SCRIPT_UNKNOWN_FIELD_16X16") : QStringLiteral("SCRIPT_16X16"),
      QSize(16, 16)));
}

QCommandLinkButton* MakeCommandLink(QWidget* aParent, const QString& aName) {
  auto* button = new QCommandLinkButton(aParent);
  button->setObjectName(aName);
  return button;
}

// Shows the wizard again however the editor ends.
class TShowWizardAgain {
 public:
  explicit TShowWizardAgain(std::function<void()> aShow) : mShow(std::move(aShow)) {}
  // Running in the destructor covers a normal end, an early return and an exception alike. Copying
  // is deleted so that the function runs once per guard.
  ~TShowWizardAgain() { mShow(); }
  TShowWizardAgain(const TShowWizardAgain&) = delete;
  TShowWizardAgain& operator=(const TShowWizardAgain&) = delete;

 private:
  std::function<void()> mShow;
};

}  // namespace

TWizardStepScriptsFrame::TWizardStepScriptsFrame(QWidget* aOwner,
                                                 const TRecognitionStepFactory::TScriptsStepArguments& aArguments)
    : TWizardStepFrame(aOwner),
      mXmlApplication(aArguments.XmlApplication),
      mDatasourceFields(aArguments.DatasourceFields),
      mDatasourceSettings(aArguments.DatasourceSettings),
      mEnabledScripts(aArguments.EnabledScripts),
      mDisabledScripts(aArguments.DisabledScripts),
      mPrimaryScript(aArguments.PrimaryScript),
      mScriptFolder(ScriptDefinitionFolder()) {
  // Has to precede RefreshScripts below, which picks the subheader text and the visibility of the
  // skip button by this setting.
  SetSingleFrameWizard(aArguments.SingleFrameWizard);
  Label_Subheader = new QLabel(this);
  Label_Subheader->setObjectName(QStringLiteral("Label_Subheader"));
  Label_Subheader->setTextFormat(Qt::PlainText);
  PaintNavy(Label_Subheader);
  Panel_Scripts = new QWidget(this);
  Panel_Scripts->setObjectName(QStringLiteral("Panel_Scripts"));
  Button_AddScript = MakeCommandLink(this, QStringLiteral("Button_AddScript"));
  Button_Skip = MakeCommandLink(this, QStringLiteral("Button_Skip"));
  connect(Button_AddScript, &QCommandLinkButton::clicked, this, [this] { Button_AddScriptClick(); });
  connect(Button_Skip, &QCommandLinkButton::clicked, this, [this] { DoCommandNext(false); });
  // No is the default button, so pressing Enter does not confirm a deletion.
  mAsk = [this](const QString& aQuestion) {
    return QMessageBox::warning(this, window()->windowTitle(), aQuestion, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  };
  mTell = [this](const QString& aText) { QMessageBox::critical(this, window()->windowTitle(), aText); };
  RefreshScripts();
}

void TWizardStepScriptsFrame::Initialize() {
  TWizardStepFrame::Initialize();
  QFont subheader = font();
  subheader.setPixelSize(kSubheaderPixelSize);
  Label_Subheader->setFont(subheader);
  // Enabled scripts come first in the list, disabled ones after them. Each file list is cleared
  // once it is loaded, so a further Initialize does not append the same scripts again.
  AddScriptsFromFiles(mEnabledScripts, true);
  mEnabledScripts.clear();
  AddScriptsFromFiles(mDisabledScripts, false);
  mDisabledScripts.clear();
  RefreshScripts();
}

void TWizardStepScriptsFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Which actions do you want to perform?")));
  Button_AddScript->setText(DoTranslate(QStringLiteral("Add a new script")));
  Button_AddScript->setDescription(
      DoTranslate(QStringLiteral("Choose from a list of predefined scripts or create a custom script")));
  Button_Skip->setText(DoTranslate(QStringLiteral("Do not configure an action right now")));
}

void TWizardStepScriptsFrame::PageSubHeaderChanged(const QString& aText) {
  mPageSubheader = aText;
  Label_Subheader->setText(aText);
}

// An empty list only holds the user back in the multi-page wizard; there the skip button is the
// way on without a script.
bool TWizardStepScriptsFrame::ReadyToProceed() const { return !mScripts.isEmpty() || SingleFrameWizard(); }

// ---- loading and setting -----------------------------------------------------------------

void TWizardStepScriptsFrame::AddScriptsFromFiles(const QStringList& aFiles, bool aEnabled) {
  for (const QString& file : aFiles) {
    TScript script = LoadScriptDefinition(mScriptFolder, file, DoGetCurrentLanguageId());
    script.XmlApplication = mXmlApplication;
    // A definition that comes back without a type is reported and left out, and loading goes on
    // with the next file. With three files of which the second is bad, the first and third end up
    // in the list.
    if (script.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeNone) {
      mTell(QString::fromLatin1(kMissingScriptText));
      continue;
    }
    script.Enabled = aEnabled;
    // Primary is decided by comparing file names, so a disabled script can be the primary one too.
    script.Primary = file == mPrimaryScript;
    mScripts.append(script);
  }
}

void TWizardStepScriptsFrame::SetScripts(const TScripts& aScripts) {
  mScripts = aScripts;
  RefreshScripts();
}

// ---- the list ------------------------------------------------------------------------------

QString TWizardStepScriptsFrame::SubheaderText() const {
  // A subheader given for the page wins over the built-in texts. Next comes the single-page
  // wizard, whose text names OK rather than Next, and last the number of scripts decides.
  if (!mPageSubheader.isEmpty()) return DoTranslate(mPageSubheader);
  if (SingleFrameWizard()) return DoTranslate(QStringLiteral("You can add one or more scripts. Click OK when finished."));
  if (mScripts.isEmpty()) return DoTranslate(QStringLiteral("You can add one or more scripts."));
  return DoTranslate(QStringLiteral("You can add one or more scripts. Click Next when finished."));
}

void TWizardStepScriptsFrame::RefreshScripts() {
  Label_Subheader->setText(SubheaderText());
  // The widgets are deleted at once, not later. Only direct children are collected because each
  // deletes its own children; including those here would delete them twice.
  qDeleteAll(Panel_Scripts->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  // ArrangeControls keeps this height and puts the add button right below it, so it must be set
  // before the layout runs. Without scripts it is 0 and the add button moves up.
  Panel_Scripts->resize(Panel_Scripts->width(), kRowHeight * int(mScripts.size()));
  for (int i = 0; i < mScripts.size(); ++i) AddScriptRow(i);
  // The limit only blocks adding by hand; lists from files or SetScripts can be longer and are
  // shown in full.
  Button_AddScript->setEnabled(mScripts.size() < kMaximalAddedScripts);
  Button_Skip->setVisible(mScripts.isEmpty() && !SingleFrameWizard());
  ArrangeControls();
}

// The row number is built into the object names, the tags and both click handlers. After a removal
// the numbers of later rows are out of date, so the rows must be rebuilt rather than patched.
void TWizardStepScriptsFrame::AddScriptRow(int aIndex) {
  const TScript& script = mScripts.at(aIndex);
  auto* button = MakeCommandLink(Panel_Scripts, QStringLiteral("Script%1").arg(aIndex));
  button->setProperty("tag", aIndex);
  button->setText(EscapedCaption(script.Name));
  const QString unknown = TScriptStepRules::FindUnknownRecognitionField(
      script, mDatasourceFields, [this](const QString& aText) { return DoTranslate(aText); });
  const int image = unknown.isEmpty() ? kImageInOrder : kImageUnknownField;
  button->setProperty("imageIndex", image);
  button->setIcon(ScriptImage(image));
  // An unknown field takes the place of the normal description, even for a disabled script, whose
  // disabled notice is then not shown.
  if (!unknown.isEmpty())
    button->setDescription(unknown);
  else
    button->setDescription(script.Enabled ? script.SubHeader : DoTranslate(QStringLiteral("This action has been disabled")));
  connect(button, &QCommandLinkButton::clicked, this, [this, aIndex] { ScriptButtonClick(aIndex); });
  button->show();

  auto* remove = new TKeyPressPanel(Panel_Scripts);
  remove->setObjectName(QStringLiteral("ScriptDelete%1").arg(aIndex));
  remove->SetTag(aIndex);
  remove->SetPicture(TWizardPictures::Picture(QStringLiteral("DELETE_16X16"), QSize(16, 16)));
  remove->setToolTip(DoTranslate(QStringLiteral("Remove this script")));
  remove->SetOnClick([this, aIndex] { ScriptDeleteImageClick(aIndex); });
  remove->show();
}

// Places the rows by their stored index, not by the order of the child widgets. At a page width of
// 460 the panel gets 436, a script button 406 and the delete icon x = 413, which leaves a gap of 7
// between them.
void TWizardStepScriptsFrame::ArrangeControls() {
  const int panelWidth = qMax(0, width() - 2 * kLeft);
  Label_Subheader->setGeometry(kLeft, 39, panelWidth, Label_Subheader->sizeHint().height());
  Panel_Scripts->setGeometry(kLeft, qMax(kPanelTop, Label_Subheader->geometry().bottom() + 4), panelWidth,
                             Panel_Scripts->height());
  const int rowWidth = qMax(0, panelWidth - 30);
  for (QWidget* child : Panel_Scripts->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Script buttons carry the "tag" property; a child without it is taken to be a TKeyPressPanel
    // without a check. Another kind of widget placed directly in Panel_Scripts would break this
    // cast.
    const int index = child->property("tag").isValid() ? child->property("tag").toInt()
                                                       : static_cast<TKeyPressPanel*>(child)->Tag();
    if (qobject_cast<QCommandLinkButton*>(child))
      child->setGeometry(0, kRowHeight * index, rowWidth, kButtonHeight);
    else
      child->move(panelWidth - kDeleteRightGap, kRowHeight * index + kDeleteTopInRow);
  }
  const int buttonWidth = qMax(0, width() - kLeft - kButtonRightGap - 12);
  Button_AddScript->setGeometry(kLeft, Panel_Scripts->y() + Panel_Scripts->height(), buttonWidth, kButtonHeight);
  Button_Skip->setGeometry(kLeft, Button_AddScript->geometry().bottom() + 1, buttonWidth, kButtonHeight);
}

void TWizardStepScriptsFrame::PostRefreshScripts() {
  // The clicked control is destroyed by the rebuild: it runs once the click has been handled.
  QMetaObject::invokeMethod(this, [this] { RefreshScripts(); }, Qt::QueuedConnection);
}

// ---- adding, changing, removing ----------------------------------------------------------

TScriptEditor::TRequest TWizardStepScriptsFrame::EditorRequest(bool aForCreating) {
  TScriptEditor::TRequest request;
  request.PopupParent = window();
  request.DatasourceFields = mDatasourceFields;
  request.DatasourceSettings = mDatasourceSettings;
  TScriptEditor::TQuestions& questions = request.Questions;
  questions.mGetCurrentLanguageIdEvent.Set([this] { return DoGetCurrentLanguageId(); });
  questions.mTestScriptEvent.Set([this](const TScript& aScript, const auto& aFields, const TScriptTestCall& aCall) {
    return DoTestScript(aScript, aFields, aCall);
  });
  questions.mTranslateEvent.Set([this](const QString& aText) { return DoTranslate(aText); });
  if (aForCreating) {
    questions.mGetScriptCountEvent.Set([this] { return DoGetScriptCount(); });
    questions.mGetScriptFilenameEvent.Set([this](int aIndex) { return DoGetScriptFilename(aIndex); });
    questions.mGetScriptAvailabilityRecordEvent.Set(
        [this](const QString& aFile) { return DoGetScriptAvailabilityRecord(aFile); });
  }
  return request;
}

void TWizardStepScriptsFrame::Button_AddScriptClick() {
  // No result leaves the list unchanged. The rebuild may run directly here because the add button
  // belongs to the page and not to Panel_Scripts, so it survives.
  if (mScriptEditor)
    if (const std::optional<TScript> script = mScriptEditor->CreateScript(EditorRequest(true))) mScripts.append(*script);
  RefreshScripts();
  DoStateChanged();
}

void TWizardStepScriptsFrame::ScriptButtonClick(int aIndex) {
  if (!mScriptEditor || aIndex < 0 || aIndex >= mScripts.size()) return;
  if (const std::optional<TScript> script =
          mScriptEditor->UpdateScript(EditorRequest(false), mScripts.at(aIndex), false, false);
      script && aIndex < mScripts.size())
    mScripts[aIndex] = *script;
  // Runs also when the editor returned nothing.
  PostRefreshScripts();
}

void TWizardStepScriptsFrame::ScriptDeleteImageClick(int aIndex) {
  if (!mAsk(DoTranslate(QStringLiteral("Are you sure you want to delete this script? This action cannot be reversed."))))
    return;
  // Tested after the question, as the list can change while the message box is open.
  if (aIndex < 0 || aIndex >= mScripts.size()) return;
  mScripts.removeAt(aIndex);
  DoStateChanged();
  PostRefreshScripts();
}

void TWizardStepScriptsFrame::OpenScript(const QString& aXmlFile, bool aSkipToKeys) {
  int found = -1;
  // The search runs from the end, so the last of several scripts with the same file is opened: for
  // files A, B, A and a search for A it is index 2.
  for (int i = int(mScripts.size()) - 1; i >= 0 && found < 0; --i)
    if (mScripts.at(i).XmlFile == aXmlFile) found = i;
  if (found < 0 || !mScriptEditor) return;
  {
    // The wizard is hidden while the editor is open. The inner block ends the guard's life, and so
    // shows the wizard again, before the rows are rebuilt.
    DoShowWizardForm(false);
    const TShowWizardAgain showAgain([this] { DoShowWizardForm(true); });
    if (const std::optional<TScript> script =
            mScriptEditor->UpdateScript(EditorRequest(false), mScripts.at(found), aSkipToKeys, true))
      mScripts[found] = *script;
  }
  RefreshScripts();
}
