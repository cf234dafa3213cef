/*
 * Runs the wizard that creates a recognition or edits an existing one. CreateReplicator and
 * UpdateReplicator reset everything and show a first step; each later step is made when the one
 * before it is left, by LeaveVisibleStep, from the answers gathered in mCurrentSettings and the
 * preset in mPreset. Going back keeps the later steps, and GoNext discards them if the visible
 * step has changed since. FinishWizard finalises the settings and hands them to the owner's event.
 * The settings at the start and each step's answer as first filled are kept to tell whether
 * closing would lose work.
 */
#include "wizard/VantiroConfiguration2014WizardForm.h"

#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "models/ApplicationDefinitionFolder.h"
#include "models/LocalTelephony.h"
#include "wizard/RecognitionRecordRules.h"
#include "wizard/RecognitionStepAnswer.h"
#include "wizard/steps/WizardStepApplicationDataSourceFrame.h"
#include "wizard/steps/WizardStepApplicationFrame.h"
#include "wizard/steps/WizardStepDataSourceInformationFrame.h"
#include "wizard/steps/WizardStepDataSourceTypeFrame.h"

namespace Rules = RecognitionRecordRules;

namespace {

const QString kXmlFile = QStringLiteral("xmlfile");
// These identifiers and "none" are spelt out in RecognitionStepAnswer.cpp as well and must stay
// equal there, or an options step would be filled from other entries than the ones it is stored
// under.
const QString kAreaCode = QStringLiteral("AreaCode");
const QString kCountryCode = QStringLiteral("CountryCode");
const QString kNone = QStringLiteral("none");

}  // namespace

TVantiroConfiguration2014WizardForm::TVantiroConfiguration2014WizardForm(QWidget* aParent)
    : TWizardFormFrame(aParent, QStringLiteral("VantiroConfiguration2014WizardForm")),
      mPreset(TApplicationDefinitionFolder::ProgramApplicationsFolder()) {
  QFont font(QStringLiteral("Segoe UI"));
  font.setPointSize(9);
  setFont(font);
  // No is the default button, so pressing Enter by habit keeps the wizard open.
  mAsk = [this](const QString& aQuestion) {
    return QMessageBox::question(this, windowTitle(), aQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  mTell = [this](const QString& aText) { QMessageBox::critical(this, windowTitle(), aText); };
  ShowActivation();
  ArrangePanels();
}

// Resets while the form's members still exist, because the handler run when a step is destroyed
// writes to mFilledAnswers.
TVantiroConfiguration2014WizardForm::~TVantiroConfiguration2014WizardForm() { ResetWizard(); }

// ---- layout and window -------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::changeEvent(QEvent* aEvent) {
  QDialog::changeEvent(aEvent);
  if (aEvent->type() == QEvent::ActivationChange) ShowActivation();
}

void TVantiroConfiguration2014WizardForm::ShowActivation() {
  // The frame around the page shows whether the wizard is the active window.
  QPalette frame = palette();
  frame.setColor(QPalette::Window, isActiveWindow() ? QColor(0xB9, 0xD1, 0xEA) : QColor(0xD7, 0xE4, 0xF2));
  setPalette(frame);
}

int TVantiroConfiguration2014WizardForm::Execute() {
  setWindowModality(Qt::ApplicationModal);
  // Set before the loop, so a result left from an earlier run cannot pass for an accepted one.
  setResult(QDialog::Rejected);
  show();
  // The form runs a loop of its own instead of QDialog::exec, which would return as soon as the
  // dialog is hidden. A step may hide the form through mShowWizardFormEvent, and this loop waits
  // for finished.
  QEventLoop loop;
  const QPointer<TVantiroConfiguration2014WizardForm> self(this);
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::DialogExec);
  // The form may be deleted while the loop runs, so result() is read only if it still exists.
  return self ? result() : QDialog::Rejected;
}

void TVantiroConfiguration2014WizardForm::LanguageChanged() {
  TranslateFrame([this](const QString& aText) { return Translate(aText); });
  // The caption of the Next button is translated in UpdateButtons and has to be set again.
  UpdateButtons();
}

void TVantiroConfiguration2014WizardForm::SecondTick() {
  // The loop walks a copy of the list, so a tick that changes mStepFrames does not disturb the
  // iteration.
  for (TWizardStepFrame* step : QList<TWizardStepFrame*>(mStepFrames)) step->SecondTick();
}

// ---- runs ------------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::ResetWizard() {
  mPreset.Clear();
  mCurrentSettings = TReplicatorInfo();
  mExistingSettings.reset();
  DeleteSteps();
  // -1 stands for no visible step; both runs set it to 0 for their first step.
  mVisibleStep = -1;
  mFitKeptFields = false;
}

void TVantiroConfiguration2014WizardForm::CreateReplicator() {
  ResetWizard();
  AddStep(new TWizardStepApplicationFrame(Panel_Main, mPreset.Folder()));
  mVisibleStep = 0;
  ShowVisibleStep();
  mCloseCheck = eCloseCheckCreateReplicator;
}

// Starts an edit with the step that fits the kind of update: a single notification or scripts page
// closed with OK, or the settings page followed by the usual steps. Returns false, with nothing
// shown, when that first step cannot be made, for instance without a step factory.
bool TVantiroConfiguration2014WizardForm::UpdateReplicator(
    const TVantiro2014CommunicationEventReplicatorInfoRecord& aRecord,
    TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType) {
  ResetWizard();
  mCurrentSettings.UpdateType = aUpdateType;
  mCurrentSettings.ReplicatorId = aRecord.ReplicatorId;
  mCurrentSettings.ApplicationName = aRecord.ApplicationName;
  mCurrentSettings.Enabled = aRecord.Enabled;
  mCurrentSettings.AutoUpdateFlags = aRecord.AutoUpdateFlags;
  mCurrentSettings.CloudSync = aRecord.CloudSync;
  mCurrentSettings.NumberSettings = aRecord.NumberSettings;
  mCurrentSettings.NotificationTemplate = aRecord.NotificationTemplate;
  mCurrentSettings.DatasourceType = aRecord.DatasourceType;
  mCurrentSettings.DatasourceFields = aRecord.DatasourceFields;
  mCurrentSettings.DatasourceSettings = aRecord.DatasourceSettings;
  mCurrentSettings.Scripts = aRecord.Scripts;
  mCurrentSettings.WizardSettings = aRecord.WizardSettings;
  // The state to compare with in CloseAllowed, taken before a preset or a step can change
  // anything.
  mExistingSettings = mCurrentSettings;

  // The wizard settings carry the preset's file from the run that made the recognition. An empty
  // name means a custom application, and the edit goes on without a preset.
  const QString application =
      Rules::ApplicationNameFromXmlFile(GetIdentifierValue(mCurrentSettings.WizardSettings, kXmlFile).Text());
  if (!application.isEmpty()) LoadPreset(application);

  mVisibleStep = 0;
  TWizardStepFrame* first = nullptr;
  mNextMode = eNextModeOK;
  if (aUpdateType == eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification && mStepFactory) {
    first = mStepFactory->CreateClientNotificationStep(Panel_Main, mCurrentSettings.DatasourceFields, true);
  } else if (aUpdateType == eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts && mStepFactory) {
    // The preset's script lists stay empty here, since an edit shows the scripts the recognition
    // already has.
    TRecognitionStepFactory::TScriptsStepArguments arguments;
    arguments.DatasourceFields = mCurrentSettings.DatasourceFields;
    arguments.DatasourceSettings = mCurrentSettings.DatasourceSettings;
    arguments.XmlApplication = mPreset.XmlApplicationName();
    arguments.SingleFrameWizard = true;
    first = mStepFactory->CreateScriptsStep(Panel_Main, arguments);
  } else if (aUpdateType != eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification &&
             aUpdateType != eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts) {
    first = CreateSettingsStep(mCurrentSettings.DatasourceType);
    mNextMode = eNextModeNext;
  }
  if (!first) return false;
  AddStep(first);
  // PrefillStep does this too, but returns early when the replicator id is empty; here the page is
  // filled in either case.
  if (auto* notification = dynamic_cast<TClientNotificationStepRole*>(first))
    notification->SetNotificationTemplate(mCurrentSettings.NotificationTemplate);
  if (auto* scripts = dynamic_cast<TScriptsStepRole*>(first)) scripts->SetScripts(mCurrentSettings.Scripts);
  // Taken again after the filling above, so that those values do not count as the user's changes.
  RememberFilledAnswer(first);
  ShowVisibleStep();
  mCloseCheck = eCloseCheckUpdateReplicator;
  return true;
}

// ---- steps -----------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::AddStep(TWizardStepFrame* aStep) {
  // A null step is passed over, so callers can hand on what a factory or CreateSettingsStep
  // returned without a test; GoNext then finds no further step and stays.
  if (!aStep) return;
  AddStepFrame(aStep);
  // The order matters: the preset's defaults come first so that the stored values of an edited
  // recognition overrule them, and the answer is remembered once both are in.
  mPreset.ApplyDefaults(aStep, mCurrentSettings.DatasourceFields);
  PrefillStep(aStep);
  RememberFilledAnswer(aStep);
}

// Stores the step's answer into a blank record, so that it holds this step's part alone.
// CloseAllowed later compares the shown step with it.
void TVantiroConfiguration2014WizardForm::RememberFilledAnswer(TWizardStepFrame* aStep) {
  TReplicatorInfo answer;
  StoreStepAnswer(aStep, answer);
  // The handler is connected once per step, however often its answer is remembered. Without it a
  // new step at the same address would inherit the old one's answer.
  if (!mFilledAnswers.contains(aStep))
    connect(aStep, &QObject::destroyed, this, [this, aStep] { mFilledAnswers.remove(aStep); });
  mFilledAnswers.insert(aStep, answer);
}

void TVantiroConfiguration2014WizardForm::ConnectStep(TWizardStepFrame* aStep) {
  TWizardStepEvents& events = aStep->Events();
  // The owner's handlers are copied first and those the wizard answers itself are set over them.
  // The other way round the copy would wipe them out.
  events = mPassedOn;
  const QPointer<TWizardStepFrame> step(aStep);
  // A step that is not shown cannot move the wizard on (a late test answer, say).
  events.mCommandNextEvent.Set([this, step](bool aForce) {
    if (step && step == VisibleStep()) GoNext(aForce);
  });
  events.mDatasourceRequestDataEvent.Set([this](const QString& aType, const QString& aRequestId,
                                                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                                int aCount) {
    // CloudSync is read when the request is made, not when the step is connected, so a change of
    // the option in between counts.
    mDatasourceRequestDataEvent(aType, aRequestId, aSettings, aCount, mCurrentSettings.CloudSync);
  });
  events.mDatasourceRequestInfoEvent.Set([this](const QString& aType, const QString& aRequestId,
                                                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                                const QString& aInfo) {
    mDatasourceRequestInfoEvent(aType, aRequestId, aSettings, aInfo, mCurrentSettings.CloudSync);
  });
  events.mGetApplicationDatasourceCountEvent.Set([this] { return mPreset.DatasourceCount(); });
  events.mGetApplicationDatasourceDescriptionEvent.Set(
      [this](const QString& aId) { return mPreset.DatasourceDescription(aId); });
  events.mGetApplicationDatasourceIdEvent.Set([this](int aIndex) { return mPreset.DatasourceId(aIndex); });
  events.mGetApplicationDatasourceHelpPdfEvent.Set([this] { return mPreset.HelpPdf(); });
  events.mShowWizardFormEvent.Set([this](bool aShow) { setVisible(aShow); });
  events.mStateChangedEvent.Set([this] { UpdateButtons(); });
  events.mTestScriptEvent.Set([this](const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                     const TScriptTestCall& aCall) {
    // The test values come from the stored fields of the recognition, while the fields the step
    // passes go on to the handler unchanged.
    return mPassedOn.mTestScriptEvent(Rules::ScriptWithTestValues(aScript, mCurrentSettings.DatasourceFields),
                                      aFields, aCall);
  });
}

void TVantiroConfiguration2014WizardForm::PrefillStep(TWizardStepFrame* aStep) {
  // Without a replicator id this is a new recognition with nothing to restore. The one thing done
  // is to open the script the preset names for the chosen data source, if it names one.
  if (mCurrentSettings.ReplicatorId.isEmpty()) {
    auto* scripts = dynamic_cast<TScriptsStepRole*>(aStep);
    const TRecognitionPreset::TDatasource datasource = mPreset.CurrentDatasource();
    if (scripts && mPreset.Record() && !datasource.OpenScript.isEmpty())
      scripts->OpenScript(datasource.OpenScript, datasource.OpenScriptKeys);
    return;
  }
  if (auto* notification = dynamic_cast<TClientNotificationStepRole*>(aStep))
    notification->SetNotificationTemplate(mCurrentSettings.NotificationTemplate);
  // With no stored fields the step keeps the columns it was made with, as happens when none of an
  // edit's fields fit a new connection.
  if (auto* fields = dynamic_cast<TFieldsStepRole*>(aStep); fields && !mCurrentSettings.DatasourceFields.isEmpty())
    fields->SetDatasourceFields(mCurrentSettings.DatasourceFields);
  if (auto* options = dynamic_cast<TOptionsStepRole*>(aStep)) {
    options->SetSynchronization(mCurrentSettings.AutoUpdateFlags);
    options->SetAreaCode(NumberSetting(kAreaCode));
    options->SetCountryCode(NumberSetting(kCountryCode));
    options->SetCloudSync(mCurrentSettings.CloudSync);
  }
  if (auto* page = StepAs<TWizardStepDataSourceSettingsFrame>(aStep))
    page->SetDatasourceSettings(mCurrentSettings.DatasourceSettings);
  if (auto* scripts = dynamic_cast<TScriptsStepRole*>(aStep)) scripts->SetScripts(mCurrentSettings.Scripts);
}

QString TVantiroConfiguration2014WizardForm::NumberSetting(const QString& aIdentifier) const {
  return GetIdentifierValue(mCurrentSettings.NumberSettings, aIdentifier).Text();
}

// Asks the owner for the page of this data source type. Null means there is none; the
// configuration is then not reported as started, and AddStep passes over the null.
TWizardStepFrame* TVantiroConfiguration2014WizardForm::CreateSettingsStep(const QString& aIdentifier) {
  TWizardStepDataSourceSettingsFrame* page = mGetDatasourceTypeStepFrameEvent(Panel_Main, aIdentifier);
  if (!page) return nullptr;
  page->SetOnDatasourceClear([this] { DatasourceCleared(); });
  mDatasourceConfigurationStartedEvent(aIdentifier);
  return page;
}

void TVantiroConfiguration2014WizardForm::DatasourceCleared() {
  // The notification, fields and scripts refer to the data source being cleared, so they go with
  // its settings, and so do the later steps that show them.
  mCurrentSettings.NotificationTemplate = {};
  mCurrentSettings.DatasourceFields.clear();
  mCurrentSettings.DatasourceSettings.clear();
  mCurrentSettings.Scripts.clear();
  DropStepsAfterVisible();
}

// ---- showing ----------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::UpdateButtons() {
  Button_Back->setVisible(mVisibleStep > 0);
  const TWizardStepFrame* step = VisibleStep();
  // The application step has no Next button, so something like its mCommandNextEvent has to move
  // the wizard on.
  Button_Next->setVisible(step && step->StepType() != eVantiro2014ConfigurationStepApplication);
  if (!step) return;
  Button_Next->setEnabled(step->ReadyToProceed());
  TNextModeEnum mode = eNextModeNext;
  // A single-page edit is tested first and shows OK whatever the type of its step.
  if (step->SingleFrameWizard())
    mode = eNextModeOK;
  else if (step->StepType() == eVantiro2014ConfigurationStepFinish)
    mode = eNextModeFinish;
  SetNextMode(mode, Translate(NextCaption(mode)));
}

void TVantiroConfiguration2014WizardForm::Button_NextClick() {
  switch (mNextMode) {
    case eNextModeNext:
      GoNext(false);
      return;
    case eNextModeOK:
      // OK finishes without passing through LeaveVisibleStep, so the page's answer has to be
      // stored here or the edit would be lost.
      if (const TWizardStepFrame* step = VisibleStep()) StoreStepAnswer(step, mCurrentSettings);
      FinishWizard();
      return;
    case eNextModeFinish:
      FinishWizard();
      return;
  }
}

// ---- going forward ----------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::GoNext(bool aForce) {
  TWizardStepFrame* step = VisibleStep();
  if (!step) return;
  // Must run before isLast is worked out. With five steps and a change on the second (index 1),
  // the list shrinks to two, the second step becomes the last and LeaveVisibleStep makes a new
  // successor from the new answer.
  DiscardStepsIfChanged();
  const bool isLast = mVisibleStep == mStepFrames.size() - 1;
  if (!LeaveVisibleStep(step, aForce, isLast)) return;
  // No successor could be made, for instance without a factory, so the wizard stays on this step.
  if (mVisibleStep + 1 >= mStepFrames.size()) return;
  ++mVisibleStep;
  if (!ShouldSkipVisibleStep()) {
    ShowVisibleStep();
    return;
  }
  const int skipped = mVisibleStep;
  // A skipped step is left in the usual way, so its answer is stored and its successor is made;
  // several skipped steps in a row are handled by the recursion.
  GoNext(false);
  // A skipped step that cannot be left is shown, so the wizard never rests on no step.
  if (mVisibleStep == skipped) ShowVisibleStep();
}

// Stores the step's answer and, when it is the last one, adds the step that follows from it. False
// keeps the wizard on the step. When later steps exist they are reused, as DiscardStepsIfChanged
// has already removed those that no longer fit.
bool TVantiroConfiguration2014WizardForm::LeaveVisibleStep(TWizardStepFrame* aStep, bool aForce, bool aIsLast) {
  switch (aStep->StepType()) {
    case eVantiro2014ConfigurationStepApplication:
      StoreApplication(aStep);
      if (aIsLast) AddStepAfterApplication();
      return true;
    case eVantiro2014ConfigurationStepApplicationDatasource:
      StoreStepAnswer(aStep, mCurrentSettings);
      // The preset has to know the chosen id before CurrentDatasource is asked for its type.
      mPreset.SetDatasourceId(StepAs<TWizardStepApplicationDataSourceFrame>(aStep)->DatasourceId());
      if (aIsLast) AddStepForDatasource(mPreset.CurrentDatasource().DatasourceType);
      return true;
    case eVantiro2014ConfigurationStepDatasourceType:
      // The chosen type is not stored here; it reaches the record when the settings page is left.
      if (aIsLast) AddStep(CreateSettingsStep(StepAs<TWizardStepDataSourceTypeFrame>(aStep)->SelectedDatasourceType()));
      return true;
    case eVantiro2014ConfigurationStepDatasourceSettings: {
      auto* page = StepAs<TWizardStepDataSourceSettingsFrame>(aStep);
      page->StopPolling();
      // Later steps still stand only when nothing changed: no new test is needed to show them.
      if (!aIsLast) return true;
      // A forced move leaves out FinishConfiguration. Otherwise a false from it keeps the wizard
      // on the page.
      if (!aForce && !page->FinishConfiguration()) return false;
      StoreStepAnswer(aStep, mCurrentSettings);
      AddFieldsStep(*page);
      return true;
    }
    case eVantiro2014ConfigurationStepDatasourceFields: {
      auto* fields = dynamic_cast<TFieldsStepRole*>(aStep);
      if (!fields) return false;
      // Fields that are not in order hold the wizard back, except for a live search type: its
      // fields step is skipped, so the user would have no page to correct them on.
      if (!fields->FieldsOK() &&
          !mGetDatasourceTypeLiveSearchMethodEvent(fields->DatasourceIdentifier()))
        return false;
      StoreStepAnswer(aStep, mCurrentSettings);
      if (aIsLast) AddStepAfterFields();
      return true;
    }
    case eVantiro2014ConfigurationStepDatasourceInformation:
      StoreStepAnswer(aStep, mCurrentSettings);
      if (aIsLast) AddScriptsStep(false);
      return true;
    case eVantiro2014ConfigurationStepDatasourceOptions:
      StoreStepAnswer(aStep, mCurrentSettings);
      if (aIsLast && mStepFactory)
        AddStep(mStepFactory->CreateClientNotificationStep(Panel_Main, mCurrentSettings.DatasourceFields, false));
      return true;
    case eVantiro2014ConfigurationStepClientNotification:
      StoreStepAnswer(aStep, mCurrentSettings);
      if (aIsLast) AddScriptsStep(true);
      return true;
    case eVantiro2014ConfigurationStepScripts:
      StoreStepAnswer(aStep, mCurrentSettings);
      if (aIsLast) AddSummaryStep();
      // The summary shows the scripts as they are now, also after going back.
      ShowSummary();
      return true;
    default:
      return true;
  }
}

// With no preset, or one without data sources, the user picks a type; with two or more, the way of
// reaching the application; exactly one needs no question and leads straight to its page.
void TVantiroConfiguration2014WizardForm::AddStepAfterApplication() {
  const std::optional<TRecognitionPreset::TRecord>& preset = mPreset.Record();
  if (!preset || preset->Datasources.isEmpty()) {
    AddStep(new TWizardStepDataSourceTypeFrame(Panel_Main));
    return;
  }
  if (preset->Datasources.size() >= 2) {
    AddStep(new TWizardStepApplicationDataSourceFrame(Panel_Main));
    return;
  }
  AddStepForDatasource(preset->Datasources.first().DatasourceType);
}

// The type "none" has nothing to configure and gets the information page in place of a settings
// page.
void TVantiroConfiguration2014WizardForm::AddStepForDatasource(const QString& aDatasourceType) {
  if (aDatasourceType == kNone)
    AddStep(new TWizardStepDataSourceInformationFrame(Panel_Main));
  else
    AddStep(CreateSettingsStep(aDatasourceType));
}

void TVantiroConfiguration2014WizardForm::AddFieldsStep(const TWizardStepDataSourceSettingsFrame& aPage) {
  if (!mStepFactory) return;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray columns = aPage.PreviewFields();
  TStringArrayArray rows = aPage.PreviewRows();
  QStringList dropped;
  // std::exchange reads the flag and resets it in one go, so the fields are fitted once per
  // changed connection and not again on a later pass.
  if (std::exchange(mFitKeptFields, false) && !mCurrentSettings.DatasourceFields.isEmpty()) {
    // The user's labels, types and virtual fields outlive a changed connection setting.
    const Rules::TKeptFields kept = Rules::KeepFieldsOfColumns(mCurrentSettings.DatasourceFields, columns, rows);
    mCurrentSettings.DatasourceFields = kept.Fields;
    dropped = kept.DroppedLabels;
    // If nothing fits, the test's own columns and rows are used. The stored fields are then empty,
    // so PrefillStep does not overwrite those columns either.
    if (!kept.Fields.isEmpty()) {
      columns = kept.Fields;
      rows = kept.Rows;
    }
  }
  const TRecognitionPreset::TDatasource datasource = mPreset.CurrentDatasource();
  // The pointer leads into the local datasource, which ends with this method, so the factory has
  // to use it during the call.
  TWizardStepFrame* step = mStepFactory->CreateFieldsStep(Panel_Main, columns, rows, aPage.DatasourceIdentifier(),
                                                          mPreset.Record() ? &datasource.FieldTypes : nullptr);
  auto* fields = dynamic_cast<TFieldsStepRole*>(step);
  if (fields) {
    // The handlers look the code up when the step asks for it: a code entered in the wizard wins,
    // and the local telephony setting serves while none is there.
    fields->SetOnGetAreaCode([this] {
      const QString value = NumberSetting(kAreaCode);
      return value.isEmpty() ? LocalAreaCode() : value;
    });
    fields->SetOnGetCountryCode([this] {
      const QString value = NumberSetting(kCountryCode);
      return value.isEmpty() ? LocalCountryCode() : value;
    });
  }
  AddStep(step);
  // Comes after AddStep, so the message is given once the step holds its final fields.
  if (fields && !dropped.isEmpty()) fields->ShowDroppedFields(dropped);
}

void TVantiroConfiguration2014WizardForm::AddStepAfterFields() {
  if (!mStepFactory) return;
  // A live search type has no options step. The flag that step would have supplied is set to
  // "never" here, and the wizard goes straight to the notification.
  if (mGetDatasourceTypeLiveSearchMethodEvent(mCurrentSettings.DatasourceType)) {
    mCurrentSettings.AutoUpdateFlags = QStringLiteral("never");
    AddStep(mStepFactory->CreateClientNotificationStep(Panel_Main, mCurrentSettings.DatasourceFields, false));
    return;
  }
  AddStep(mStepFactory->CreateOptionsStep(Panel_Main, mCurrentSettings.DatasourceType));
}

// aWithDatasource is false after the information step, where no data source exists and the fields
// and settings stay empty; it is true after the notification step.
void TVantiroConfiguration2014WizardForm::AddScriptsStep(bool aWithDatasource) {
  if (!mStepFactory) return;
  TRecognitionStepFactory::TScriptsStepArguments arguments;
  if (mPreset.Record()) {
    const TRecognitionPreset::TDatasource datasource = mPreset.CurrentDatasource();
    arguments.EnabledScripts = datasource.EnabledScripts;
    arguments.DisabledScripts = datasource.DisabledScripts;
    arguments.PrimaryScript = datasource.PrimaryScript;
  }
  if (aWithDatasource) {
    arguments.DatasourceFields = mCurrentSettings.DatasourceFields;
    arguments.DatasourceSettings = mCurrentSettings.DatasourceSettings;
  }
  arguments.XmlApplication = mPreset.XmlApplicationName();
  AddStep(mStepFactory->CreateScriptsStep(Panel_Main, arguments));
}

void TVantiroConfiguration2014WizardForm::AddSummaryStep() {
  if (mStepFactory) AddStep(mStepFactory->CreateSummaryStep(Panel_Main));
}

void TVantiroConfiguration2014WizardForm::ShowSummary() {
  // Only the direct successor of the visible step is looked at. Without one, or if it is no
  // summary, nothing happens.
  if (mVisibleStep + 1 >= mStepFrames.size()) return;
  if (auto* summary = dynamic_cast<TSummaryStepRole*>(mStepFrames.at(mVisibleStep + 1)))
    summary->ShowSummary(mCurrentSettings.ApplicationName,
                         mGetDatasourceSummaryEvent(mCurrentSettings.DatasourceType, mCurrentSettings.DatasourceSettings),
                         mCurrentSettings.Scripts);
}

// ---- storing ----------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::StoreApplication(const TWizardStepFrame* aStep) {
  const QString selected = StepAs<TWizardStepApplicationFrame>(aStep)->SelectedApplication();
  // The same application again keeps the data source chosen for it.
  if (!mPreset.IsChosen(selected)) {
    // The old preset goes first: an empty selection means a custom application and must not keep
    // it.
    mPreset.Clear();
    if (!selected.isEmpty()) LoadPreset(selected);
  }
  StorePresetName();
}

void TVantiroConfiguration2014WizardForm::StorePresetName() {
  // A custom application gets an empty name here, which FinaliseSettings replaces at the end. The
  // file stored under "xmlfile" is what UpdateReplicator later uses to find the preset again.
  mCurrentSettings.ApplicationName = mPreset.Record() ? mPreset.Record()->DisplayName : QString();
  SetIdentifierValue(mCurrentSettings.WizardSettings, kXmlFile, mPreset.XmlFile());
}

void TVantiroConfiguration2014WizardForm::LoadPreset(const QString& aApplication) {
  // Only an unreadable file is reported. A missing one passes without a message, and the
  // recognition goes on as a custom application.
  if (mPreset.Load(aApplication, mPassedOn.mGetCurrentLanguageIdEvent()) == TRecognitionPreset::eLoadUnreadable)
    mTell(Translate(QString::fromLatin1(TApplicationDefinitionFolder::cUnreadableApplicationText)));
}

// ---- discarding and skipping --------------------------------------------------------

bool TVantiroConfiguration2014WizardForm::VisibleStepChanged() const {
  // Compares what the step shows now with what was stored when it was last left. Options,
  // notification and scripts give false, so changes there leave the later steps standing.
  const TWizardStepFrame* step = VisibleStep();
  if (const auto* application = StepAs<TWizardStepApplicationFrame>(step)) {
    return !mPreset.IsChosen(application->SelectedApplication());
  }
  if (const auto* choice = StepAs<TWizardStepApplicationDataSourceFrame>(step))
    return choice->DatasourceId() != mPreset.DatasourceId();
  if (const auto* type = StepAs<TWizardStepDataSourceTypeFrame>(step))
    return type->SelectedDatasourceType() != mCurrentSettings.DatasourceType;
  if (const auto* page = StepAs<TWizardStepDataSourceSettingsFrame>(step))
    return !IdentifierValueArraysEqual(page->DatasourceSettings(), mCurrentSettings.DatasourceSettings);
  if (const auto* fields = dynamic_cast<const TFieldsStepRole*>(step))
    return !DatasourceFieldArraysEqual(fields->DatasourceFields(), mCurrentSettings.DatasourceFields);
  return false;
}

void TVantiroConfiguration2014WizardForm::DiscardStepsIfChanged() {
  // The last step has nothing after it to discard.
  if (mVisibleStep >= mStepFrames.size() - 1 || !VisibleStepChanged()) return;
  // Noted for AddFieldsStep: after a changed connection an edit's fields are fitted to the new
  // test instead of being replaced by its columns.
  if (!mCurrentSettings.ReplicatorId.isEmpty() && StepAs<TWizardStepDataSourceSettingsFrame>(VisibleStep()))
    mFitKeptFields = true;
  DropStepsAfterVisible();
  RebuildSettingsFromSteps();
}

void TVantiroConfiguration2014WizardForm::RebuildSettingsFromSteps() {
  // An edit loses its connection settings alone, while a new recognition starts from a blank
  // record. The loop below then puts back what the remaining steps still say.
  if (!mCurrentSettings.ReplicatorId.isEmpty())
    Rules::ForgetLaterSettings(mCurrentSettings);
  else
    mCurrentSettings = TReplicatorInfo();
  // The choices before the settings page, the chosen way of reaching the application among them, stay.
  for (const TWizardStepFrame* step : std::as_const(mStepFrames)) {
    if (StepAs<TWizardStepApplicationFrame>(step)) {
      // This writes the preset still loaded; a newly selected application is stored right
      // afterwards, when LeaveVisibleStep calls StoreApplication.
      StorePresetName();
    } else if (StepAs<TWizardStepApplicationDataSourceFrame>(step) || StepAs<TWizardStepDataSourceSettingsFrame>(step)) {
      StoreStepAnswer(step, mCurrentSettings);
    }
  }
}

bool TVantiroConfiguration2014WizardForm::ShouldSkipVisibleStep() const {
  const TWizardStepFrame* step = VisibleStep();
  if (!step) return false;
  // Live search types do without the fields page; the preset may leave out further steps.
  if (const auto* fields = dynamic_cast<const TFieldsStepRole*>(step);
      fields && mGetDatasourceTypeLiveSearchMethodEvent(fields->DatasourceIdentifier()))
    return true;
  return mPreset.Skips(step->StepType());
}

// ---- going back ---------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::GoBack() {
  TWizardStepFrame* step = VisibleStep();
  // The fields step asks for area and country code through NumberSetting, so codes just entered
  // have to be stored for it to see them.
  if (step && step->StepType() == eVantiro2014ConfigurationStepDatasourceOptions)
    StoreStepAnswer(step, mCurrentSettings);
  if (auto* page = StepAs<TWizardStepDataSourceSettingsFrame>(step)) page->StopPolling();
  if (mVisibleStep <= 0) return;
  TWizardFormFrame::GoBack();
  // Skipped steps are passed over backwards too, but the first step is shown even if it would be
  // skipped, as nothing lies before it.
  if (ShouldSkipVisibleStep() && mVisibleStep > 0) GoBack();
}

// ---- finishing and closing ---------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::FinishWizard() {
  // Keeps a second click from finishing twice while the event below runs. UpdateButtons enables
  // the button again after a failure.
  Button_Next->setEnabled(false);
  Rules::FinaliseSettings(mCurrentSettings, [this](const QString& aFile) {
    return mPassedOn.mGetScriptAvailabilityRecordEvent(aFile);
  }, Translate(QStringLiteral("Custom application")));
  // The handler answers with the text of a failure; an empty text means success.
  const QString failure = mWizardFinishedEvent(mCurrentSettings);
  if (!failure.isEmpty()) {
    // Nothing is lost: the wizard stays open with everything entered.
    UpdateButtons();
    mTell(failure);
    return;
  }
  // Switched off before accept(), so that closing a finished wizard asks nothing.
  mCloseCheck = eCloseCheckNone;
  accept();
}

bool TVantiroConfiguration2014WizardForm::CloseAllowed() {
  switch (mCloseCheck) {
    case eCloseCheckNone:
      return true;
    case eCloseCheckCreateReplicator:
      // With fewer than two steps the user is still on the first page and has nothing to lose, so
      // no question is asked.
      return mStepFrames.size() < 2 ||
             mAsk(Translate(QStringLiteral("The installation is not finished. Are you sure you want to exit?")));
    case eCloseCheckUpdateReplicator: {
      // The shown step's answer goes into a copy, so that answering No leaves the wizard's
      // settings as they were.
      TReplicatorInfo current = mCurrentSettings;
      if (const TWizardStepFrame* step = VisibleStep()) {
        TReplicatorInfo answer;
        StoreStepAnswer(step, answer);
        // The answer counts only if it differs from the one the step was filled with. A page may
        // give values back in a slightly different form, and comparing those with the stored
        // record would report an edit the user never made.
        if (Rules::EditChanged(answer, mFilledAnswers.value(step))) StoreStepAnswer(step, current);
      }
      return !mExistingSettings || !Rules::EditChanged(current, *mExistingSettings) ||
             mAsk(Translate(QStringLiteral("You have not finished changing the settings. Are you sure you want to exit?")));
    }
  }
  return true;
}

// ---- answers -----------------------------------------------------------------------------

// An answer without an id, or to a step no longer shown, belongs to no request.
void TVantiroConfiguration2014WizardForm::RouteAnswer(
    const QString& aRequestId, const std::function<void(TWizardStepFrame&)>& aDeliver) {
  TWizardStepFrame* step = VisibleStep();
  if (!step || aRequestId.isEmpty() || aRequestId != step->AsyncRequestIdentifier()) return;
  // Delivering the answer may move the wizard and delete the step, so the step is checked before
  // it is touched again.
  const QPointer<TWizardStepFrame> guard(step);
  aDeliver(*step);
  // The id is cleared only if it is still the answered one. If the step has sent request "B" while
  // taking the answer to "A", "B" has to stay, or its answer would be turned away.
  if (guard && guard->AsyncRequestIdentifier() == aRequestId) guard->SetAsyncRequestIdentifier(QString());
}

void TVantiroConfiguration2014WizardForm::DatasourceRequestDataResponse(const QString& aRequestId,
                                                                        const QString& aFailReason,
                                                                        const QString& aDataResult) {
  RouteAnswer(aRequestId, [&](TWizardStepFrame& aStep) { aStep.DatasourceRequestDataResponse(aFailReason, aDataResult); });
}

void TVantiroConfiguration2014WizardForm::DatasourceRequestInfoResponse(const QString& aRequestId,
                                                                        const QString& aFailReason,
                                                                        const QString& aInfoResult) {
  RouteAnswer(aRequestId, [&](TWizardStepFrame& aStep) { aStep.DatasourceRequestInfoResponse(aFailReason, aInfoResult); });
}
