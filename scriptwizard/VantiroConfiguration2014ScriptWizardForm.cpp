/*
 * Drives the script wizard: it creates the steps one at a time, moves between them and gathers
 * their entries into mScriptRecord. A new step is filled from that record when it is connected, so
 * whatever the visible step holds must be taken over before the next one is added. Steps already
 * passed stay in mStepFrames and are reused, unless another choice on the type step drops them. A
 * script test can run alongside; its shared stop flag both cancels it and tells its answer apart
 * from that of another test.
 */
#include "scriptwizard/VantiroConfiguration2014ScriptWizardForm.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "comm/DateTimeText.h"
#include "scripts/ScriptDefinition.h"
#include "scriptwizard/ScriptWizardRules.h"
#include "scriptwizard/WizardStepScriptCSDParamsFrame.h"
#include "scriptwizard/WizardStepScriptFindApplicationFrame.h"
#include "scriptwizard/WizardStepScriptKeystrokesFrame.h"
#include "scriptwizard/WizardStepScriptOpenApplicationFrame.h"
#include "scriptwizard/WizardStepScriptOpenWebpageFrame.h"
#include "scriptwizard/WizardStepScriptTypeFrame.h"

TVantiroConfiguration2014ScriptWizardForm::TVantiroConfiguration2014ScriptWizardForm(QWidget* aParent)
    : TWizardFormFrame(aParent, QStringLiteral("VantiroConfiguration2014ScriptWizardForm")),
      mScriptFolder(ScriptDefinitionFolder()) {
  Button_TestScript = new QPushButton(QStringLiteral("Test script"), Panel_Bottom);
  Button_TestScript->setObjectName(QStringLiteral("Button_TestScript"));
  Button_TestScript->hide();
  Label_TestScriptResult = new QLabel(Panel_Bottom);
  Label_TestScriptResult->setObjectName(QStringLiteral("Label_TestScriptResult"));
  Label_TestScriptResult->setWordWrap(true);
  Button_Back->hide();
  Button_Next->hide();
  // A focused auto-default button would take Enter for itself. With this off, Enter goes to Next,
  // the dialog's default button.
  for (QPushButton* button : {Button_TestScript, Button_Back, Button_Next, Button_Cancel}) button->setAutoDefault(false);
  Button_Next->setDefault(true);
  connect(Button_TestScript, &QPushButton::clicked, this, [this] { Button_TestScriptClick(); });
  ArrangePanels();
}

TVantiroConfiguration2014ScriptWizardForm::~TVantiroConfiguration2014ScriptWizardForm() {
  // The test shares this flag and may outlive the wizard, so it is told to stop. The steps go
  // next, while the object their handlers capture is still whole.
  if (mRunningTest) mRunningTest->store(true);
  DeleteSteps();
}

void TVantiroConfiguration2014ScriptWizardForm::ApplyStaticLanguage() {
  TranslateFrame([this](const QString& aText) { return Translate(aText); });
  // This caption depends on whether a test is running, so it is set again after the general
  // translation.
  ShowTestButton();
  UpdateButtons();
}

void TVantiroConfiguration2014ScriptWizardForm::ArrangeBottomLeft(int aTop, int aButtonHeight, int aRight) {
  Button_TestScript->setGeometry(12, aTop, qMax(75, Button_TestScript->sizeHint().width()), aButtonHeight);
  // QRect::right() is the last pixel inside the button, so adding 9 leaves a gap of 8. A button 75
  // wide at 12 has right() 86, and the label starts at 95.
  const int resultLeft = Button_TestScript->geometry().right() + 9;
  Label_TestScriptResult->setGeometry(resultLeft, 2, qMax(0, aRight - resultLeft), Panel_Bottom->height() - 4);
}

// ---- starting --------------------------------------------------------------------------

void TVantiroConfiguration2014ScriptWizardForm::Reset(const TFields& aDatasourceFields,
                                                      const TSettings& aDatasourceSettings,
                                                      const TScript& aScriptRecord) {
  // Steps of an earlier run go first, as they were built for the old fields and record. Both Start
  // methods call Reset before adding a step, because ConnectStep fills steps from the members set
  // here.
  DeleteSteps();
  mVisibleStep = 0;
  mDatasourceFields = aDatasourceFields;
  mDatasourceSettings = aDatasourceSettings;
  mScriptRecord = aScriptRecord;
  Label_TestScriptResult->clear();
}

void TVantiroConfiguration2014ScriptWizardForm::StartCreateScript(const TFields& aDatasourceFields,
                                                                  const TSettings& aDatasourceSettings) {
  Reset(aDatasourceFields, aDatasourceSettings, TScript());
  auto* step = new TWizardStepScriptTypeFrame(Panel_Main, mDatasourceFields);
  AddStep(step);
  ShowVisibleStep();
}

void TVantiroConfiguration2014ScriptWizardForm::StartUpdateScript(const TFields& aDatasourceFields,
                                                                  const TSettings& aDatasourceSettings,
                                                                  const TScript& aScriptRecord, bool aSkipToKeys) {
  Reset(aDatasourceFields, aDatasourceSettings, aScriptRecord);
  // Skipping to the keys makes the keystroke step the first and only one, so there is no Back to
  // the application step.
  if (aSkipToKeys)
    AddKeystrokeStep();
  else
    AddFirstStepFor(mScriptRecord);
  // A script without a type yet starts where a type is chosen, not on an empty wizard.
  if (mStepFrames.isEmpty()) AddStep(new TWizardStepScriptTypeFrame(Panel_Main, mDatasourceFields));
  ShowVisibleStep();
}

int TVantiroConfiguration2014ScriptWizardForm::CreateScript() { return CreateScript({}, {}); }

int TVantiroConfiguration2014ScriptWizardForm::CreateScript(const TFields& aDatasourceFields,
                                                            const TSettings& aDatasourceSettings) {
  StartCreateScript(aDatasourceFields, aDatasourceSettings);
  return Execute();
}

int TVantiroConfiguration2014ScriptWizardForm::UpdateScript(const TFields& aDatasourceFields,
                                                            const TSettings& aDatasourceSettings,
                                                            const TScript& aScriptRecord, bool aSkipToKeys) {
  StartUpdateScript(aDatasourceFields, aDatasourceSettings, aScriptRecord, aSkipToKeys);
  return Execute();
}

int TVantiroConfiguration2014ScriptWizardForm::Execute() { return exec(); }

TVantiroConfiguration2014ScriptWizardForm::TScript TVantiroConfiguration2014ScriptWizardForm::ScriptRecord() const {
  TScript record = mScriptRecord;
  // Derived from the type on each read and set in the copy alone; the value in mScriptRecord is
  // not touched and does not count.
  record.IncludeCallFields = record.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeServerCSD ||
                             record.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeCSD;
  return record;
}

// ---- steps -----------------------------------------------------------------------------

void TVantiroConfiguration2014ScriptWizardForm::AddStep(TWizardStepFrame* aStep) { AddStepFrame(aStep); }

// Ties a step to the wizard: its questions are passed on to the wizard's own handlers, and its
// signals call GoNext and UpdateButtons. The step then receives the record built so far, as a copy
// that comes back through TakeStepIntoRecord.
void TVantiroConfiguration2014ScriptWizardForm::ConnectStep(TWizardStepFrame* aStep) {
  TWizardStepEvents& events = aStep->Events();
  // The type step has no visible Next button, so this event is how it moves the wizard on.
  events.mCommandNextEvent.Set([this](bool) { GoNext(); });
  events.mGetCurrentLanguageIdEvent.Set([this] { return mGetCurrentLanguageIdEvent(); });
  events.mGetScriptCountEvent.Set([this] { return mGetScriptCountEvent(); });
  events.mGetScriptFilenameEvent.Set([this](int aIndex) { return mGetScriptFilenameEvent(aIndex); });
  events.mGetScriptAvailabilityRecordEvent.Set(
      [this](const QString& aFile) { return mGetScriptAvailabilityRecordEvent(aFile); });
  events.mStateChangedEvent.Set([this] { UpdateButtons(); });
  events.mTranslateEvent.Set([this](const QString& aText) { return Translate(aText); });
  if (auto* scriptStep = StepAs<TScriptStepFrame>(aStep)) {
    // The folder and the window source are set before the record, so they are in place when the
    // record is filled in.
    scriptStep->SetScriptFolder(mScriptFolder);
    if (auto* find = StepAs<TWizardStepScriptFindApplicationFrame>(aStep); find && mWindowSource)
      find->SetWindowSource(mWindowSource);
    scriptStep->SetScriptRecord(mScriptRecord);
  }
  // The keystroke step is looked up by its own class, because the block above covers only steps
  // derived from TScriptStepFrame.
  if (auto* keys = StepAs<TWizardStepScriptKeystrokesFrame>(aStep)) keys->SetScriptRecord(mScriptRecord);
}

// Adds one step, or none for a record without a type. Callers rely on the latter:
// StartUpdateScript then falls back to the type step, and GoNext stays where it is.
void TVantiroConfiguration2014ScriptWizardForm::AddFirstStepFor(const TScript& aRecord) {
  switch (ScriptFirstStep(aRecord)) {
    case TScriptFirstStep::eCSDParams:
      AddStep(new TWizardStepScriptCSDParamsFrame(Panel_Main, mDatasourceFields, mDatasourceSettings));
      break;
    case TScriptFirstStep::eFindApplication:
      AddStep(new TWizardStepScriptFindApplicationFrame(Panel_Main, mDatasourceFields));
      break;
    case TScriptFirstStep::eOpenApplication:
      AddStep(new TWizardStepScriptOpenApplicationFrame(Panel_Main, mDatasourceFields));
      break;
    case TScriptFirstStep::eOpenWebpage:
      AddStep(new TWizardStepScriptOpenWebpageFrame(Panel_Main, mDatasourceFields));
      break;
    case TScriptFirstStep::eNone:
      break;
  }
}

void TVantiroConfiguration2014ScriptWizardForm::AddKeystrokeStep() {
  AddStep(new TWizardStepScriptKeystrokesFrame(Panel_Main, mDatasourceFields));
}

void TVantiroConfiguration2014ScriptWizardForm::TakeOverTypeChoice() {
  // On steps other than the type step this does nothing, so GoNext can call it every time.
  const auto* typeStep = StepAs<TWizardStepScriptTypeFrame>(VisibleStep());
  if (!typeStep) return;
  switch (ScriptTakeOver(mScriptRecord, typeStep->ScriptType(), typeStep->ScriptXml())) {
    case eScriptTakeOverLoadDefinition: {
      // Loading replaces the whole record, so this value is saved before and put back after.
      const QString application = mScriptRecord.XmlApplication;
      mScriptRecord = LoadScriptDefinition(mScriptFolder, typeStep->ScriptXml(), mGetCurrentLanguageIdEvent());
      mScriptRecord.XmlApplication = application;
      // Converted before any step is built from the record, so the steps show "$(" labels and not
      // field types.
      ConvertFieldTypePlaceholders(mScriptRecord, mDatasourceFields);
      // Later steps still hold entries for the previous choice. Dropping them also makes the type
      // step the last one, which is what lets GoNext add the step that fits the new record.
      DropStepsAfterVisible();
      break;
    }
    case eScriptTakeOverReset:
      mScriptRecord = TScript();
      // Apart from the chosen type, everything entered before is discarded.
      mScriptRecord.ScriptType = typeStep->ScriptType();
      DropStepsAfterVisible();
      break;
    case eScriptTakeOverKeep:
      break;
  }
}

// What a step holds goes into the record: from the keystroke and parameter steps all of it.
void TVantiroConfiguration2014ScriptWizardForm::TakeStepIntoRecord(const TWizardStepFrame* aStep) {
  if (const auto* keys = dynamic_cast<const TWizardStepScriptKeystrokesFrame*>(aStep)) {
    mScriptRecord = keys->ScriptRecord();
    return;
  }
  // Comes before the general cast below, which copies just a few values and has no case for
  // parameters.
  if (const auto* parameters = dynamic_cast<const TWizardStepScriptCSDParamsFrame*>(aStep)) {
    mScriptRecord = parameters->ScriptRecord();
    return;
  }
  const auto* step = dynamic_cast<const TScriptStepFrame*>(aStep);
  if (!step) return;
  const TScript edited = step->ScriptRecord();
  mScriptRecord.Name = edited.Name;
  mScriptRecord.Enabled = edited.Enabled;
  mScriptRecord.AutoExecute = edited.AutoExecute;
  // Only the values this kind of step edits are copied, so the rest of the record, such as its
  // keystrokes, survives. An open application step brings its path and arguments but leaves the
  // caption alone.
  switch (aStep->StepType()) {
    case eVantiro2014ConfigurationStepScriptFindApplication:
      mScriptRecord.ApplicationExePath = edited.ApplicationExePath;
      mScriptRecord.ApplicationStartWhenNotActive = edited.ApplicationStartWhenNotActive;
      mScriptRecord.ApplicationCaption = edited.ApplicationCaption;
      break;
    case eVantiro2014ConfigurationStepScriptOpenApplication:
      mScriptRecord.ApplicationExePath = edited.ApplicationExePath;
      mScriptRecord.ApplicationArguments = edited.ApplicationArguments;
      break;
    case eVantiro2014ConfigurationStepScriptOpenWebpage:
      mScriptRecord.WebPage = edited.WebPage;
      break;
    default:
      break;
  }
}

// ---- navigation ------------------------------------------------------------------------

void TVantiroConfiguration2014ScriptWizardForm::GoNext() {
  TWizardStepFrame* shown = VisibleStep();
  if (!shown) return;
  // Must run before the position is compared with the number of steps, since it may drop the steps
  // after this one.
  TakeOverTypeChoice();
  const TVantiro2014ConfigurationStepEnum type = shown->StepType();
  const bool application = type == eVantiro2014ConfigurationStepScriptFindApplication ||
                           type == eVantiro2014ConfigurationStepScriptOpenApplication;
  // Taken over before a keystroke step is added, because ConnectStep gives the new step whatever
  // mScriptRecord holds at that moment.
  if (application) TakeStepIntoRecord(shown);
  // Only the last step needs a successor; otherwise the one made earlier is shown again. From a
  // lone type step, index 0 of 1, a first step is added and the index becomes 1.
  if (mVisibleStep == mStepFrames.size() - 1) {
    if (type == eVantiro2014ConfigurationStepScriptType)
      AddFirstStepFor(mScriptRecord);
    else if (application)
      AddKeystrokeStep();
  } else if (application) {
    // The keystroke step kept from before gets what was changed here since.
    if (auto* keys = StepAs<TWizardStepScriptKeystrokesFrame>(mStepFrames.at(mVisibleStep + 1))) {
      TScript record = mScriptRecord;
      // Keystrokes entered earlier are still held by that step, so they are read from it, while
      // everything else comes from the record just updated.
      record.KeyStrokes = keys->ScriptRecord().KeyStrokes;
      keys->SetScriptRecord(record);
    }
  }
  // If no step was added, as for a type of None, the index stays and the same step is shown again.
  if (mVisibleStep + 1 < mStepFrames.size()) ++mVisibleStep;
  ShowVisibleStep();
}

void TVantiroConfiguration2014ScriptWizardForm::Finish() {
  if (mVisibleStep == mStepFrames.size() - 1) TakeStepIntoRecord(VisibleStep());
  // Stamped in UTC on every finish, even if nothing was edited, and before accept() ends the
  // dialog.
  mScriptRecord.LastModified = DateTimeFromQDateTime(QDateTime::currentDateTimeUtc());
  accept();
}

void TVantiroConfiguration2014ScriptWizardForm::Button_NextClick() {
  // isVisible() is also false while the wizard itself is not shown, so a call made before the
  // dialog opens has no effect.
  if (!Button_Next->isVisible() || !Button_Next->isEnabled()) return;
  // Decided by the mode and not by the caption, so a button that says Next because of mAlwaysNext
  // still finishes.
  if (NextMode() == eNextModeFinish)
    Finish();
  else
    GoNext();
}

void TVantiroConfiguration2014ScriptWizardForm::UpdateButtons() {
  const TWizardStepFrame* shown = VisibleStep();
  // With no step at all, the buttons are treated as on the type step: neither Test nor Next is
  // shown.
  const bool typeStep = !shown || shown->StepType() == eVantiro2014ConfigurationStepScriptType;
  Button_Back->setVisible(mVisibleStep > 0);
  Button_TestScript->setVisible(!typeStep);
  Button_Next->setVisible(!typeStep);
  if (typeStep) {
    ArrangePanels();
    return;
  }
  // Evaluated again whenever a step reports a state change, so Next follows the entries as they
  // are typed.
  Button_Next->setEnabled(shown->ReadyToProceed());
  // With XmlSkipKeys set, an application step already gives Finish; without it the mode is Next
  // and the keystroke step follows.
  const TNextModeEnum mode = ScriptStepFinishes(shown->StepType(), mScriptRecord.XmlSkipKeys) ? eNextModeFinish
                                                                                              : eNextModeNext;
  // A wizard opened to go on elsewhere says Next even where it finishes.
  SetNextMode(mode, Translate(NextCaption(mAlwaysNext ? eNextModeNext : mode)));
}

void TVantiroConfiguration2014ScriptWizardForm::Button_TestScriptClick() {
  if (TestRunning())
    StopTest();
  else
    StartTest();
}

// The test runs elsewhere; its end may come at once or after this wizard has
// gone, which the guard notices.
void TVantiroConfiguration2014ScriptWizardForm::StartTest() {
  TWizardStepFrame* shown = VisibleStep();
  TScript record;
  // The record is read from the visible step and not from mScriptRecord, so entries not yet taken
  // over are tested too.
  if (const auto* keys = StepAs<TWizardStepScriptKeystrokesFrame>(shown))
    record = keys->ScriptRecord();
  else if (const auto* step = StepAs<TScriptStepFrame>(shown))
    record = step->ScriptRecord();
  else
    return TestScriptFinished(false, {});
  TScriptTestCall call;
  // Has to be set before the event is raised. The test may call Finished during that very call,
  // and Finished is ignored unless this pointer equals its own flag.
  mRunningTest = call.Stop;
  call.Finished = [self = QPointer(this), stop = call.Stop](bool aDone, const QString& aReason) {
    // Comparing the flags also drops the answer of an older test: once mRunningTest is cleared or
    // belongs to a new test, the pointers differ.
    if (self && self->mRunningTest == stop) self->TestScriptFinished(aDone, aReason);
  };
  Label_TestScriptResult->setText(Translate(QStringLiteral("The script test is running")));
  ShowTestButton();
  // A false return means that no test was started, so the wizard ends the run itself and shows the
  // failure without a reason.
  if (!mTestScriptEvent(record, mDatasourceFields, call)) TestScriptFinished(false, {});
}

void TVantiroConfiguration2014ScriptWizardForm::StopTest() {
  if (!mRunningTest) return;
  // This only asks the test to stop. mRunningTest stays set, and the button keeps saying "Stop
  // test", until the test reports its end.
  mRunningTest->store(true);
  Label_TestScriptResult->setText(Translate(QStringLiteral("The script test is being stopped")));
}

void TVantiroConfiguration2014ScriptWizardForm::TestScriptFinished(bool aDone, const QString& aReason) {
  // Cleared first, because ShowTestButton picks its caption by whether a test is running.
  mRunningTest.reset();
  ShowTestButton();
  QString text = Translate(aDone ? QStringLiteral("Script executed successfully") : QStringLiteral("Failed to execute script"));
  // The reason is translated apart from the sentence before it and is shown only for a failure.
  if (!aDone && !aReason.isEmpty()) text += QStringLiteral(": ") + Translate(aReason);
  Label_TestScriptResult->setText(text);
  // The label is no taller than the bottom panel, so a long reason can be read in full in the
  // tooltip.
  Label_TestScriptResult->setToolTip(text);
}

void TVantiroConfiguration2014ScriptWizardForm::ShowTestButton() {
  Button_TestScript->setText(Translate(TestRunning() ? QStringLiteral("Stop test") : QStringLiteral("Test script")));
  // The two captions differ in width, and ArrangeBottomLeft places the result label by the
  // button's size hint.
  ArrangePanels();
}

// Closing ends a running test; its late answer finds no wizard.
void TVantiroConfiguration2014ScriptWizardForm::done(int aResult) {
  // StopTest needs the pointer to raise the flag, so it comes before the reset. The reset matters
  // because the form lives on after exec() for its record to be read, and a late answer would
  // otherwise still reach it.
  StopTest();
  mRunningTest.reset();
  QDialog::done(aResult);
}

void TVantiroConfiguration2014ScriptWizardForm::keyReleaseEvent(QKeyEvent* aEvent) {
  auto* keys = StepAs<TWizardStepScriptKeystrokesFrame>(VisibleStep());
  const int key = aEvent->key();
  const bool editing =
      key == Qt::Key_Backspace || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Delete;
  // Only these four keys are offered to the keystroke step. If it does not use the key, or another
  // step is visible, the dialog handles it as usual.
  if (keys && editing && keys->FormKeyUp(key)) {
    aEvent->accept();
    return;
  }
  QDialog::keyReleaseEvent(aEvent);
}
