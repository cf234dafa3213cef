#include "wizard/VantiroConfiguration2014WizardForm.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "wizard/ApplicationDefinitionFolder.h"
#include "wizard/LocalTelephony.h"
#include "wizard/RecognitionRecordRules.h"
#include "wizard/steps/WizardStepApplicationDataSourceFrame.h"
#include "wizard/steps/WizardStepApplicationFrame.h"
#include "wizard/steps/WizardStepDataSourceInformationFrame.h"
#include "wizard/steps/WizardStepDataSourceTypeFrame.h"

namespace Rules = RecognitionRecordRules;

namespace {

const QString kXmlFile = QStringLiteral("xmlfile");
const QString kXmlDatasourceId = QStringLiteral("xmldatasourceid");
const QString kAreaCode = QStringLiteral("AreaCode");
const QString kCountryCode = QStringLiteral("CountryCode");
const QString kNone = QStringLiteral("none");

template <typename T>
T* As(TWizardStepFrame* aStep) {
  return dynamic_cast<T*>(aStep);
}
template <typename T>
const T* As(const TWizardStepFrame* aStep) {
  return dynamic_cast<const T*>(aStep);
}

bool IsNoneStep(TVantiro2014ConfigurationStepEnum aType) {
  switch (aType) {
    case eVantiro2014ConfigurationStepApplication:
    case eVantiro2014ConfigurationStepApplicationDatasource:
    case eVantiro2014ConfigurationStepDatasourceInformation:
    case eVantiro2014ConfigurationStepFinish:
    case eVantiro2014ConfigurationStepScripts:
      return true;
    default:
      return false;
  }
}

QPushButton* MakeButton(QWidget* aParent, const QString& aName, const QString& aCaption, int aLeft) {
  auto* button = new QPushButton(aCaption, aParent);
  button->setObjectName(aName);
  button->setGeometry(aLeft, 11, 75, 23);
  return button;
}

}  // namespace

TVantiroConfiguration2014WizardForm::TVantiroConfiguration2014WizardForm(QWidget* aParent)
    : QDialog(aParent), mApplicationFolder(TApplicationDefinitionFolder::ProgramApplicationsFolder()) {
  setObjectName(QStringLiteral("VantiroConfiguration2014WizardForm"));
  setWindowTitle(QStringLiteral("Application pop-up installation"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(758, 540);
  setMinimumSize(758, 540);
  QFont font(QStringLiteral("Segoe UI"));
  font.setPointSize(9);
  setFont(font);

  Panel_Main = new QWidget(this);
  Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
  Panel_Main->setAutoFillBackground(true);
  QPalette white = Panel_Main->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel_Main->setPalette(white);
  Panel_Bottom = new QWidget(this);
  Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
  Button_Back = MakeButton(Panel_Bottom, QStringLiteral("Button_Back"), QStringLiteral("Back"), 509);
  Button_Next = MakeButton(Panel_Bottom, QStringLiteral("Button_Next"), QStringLiteral("Next"), 590);
  Button_Cancel = MakeButton(Panel_Bottom, QStringLiteral("Button_Cancel"), QStringLiteral("Cancel"), 671);
  Button_Next->setDefault(true);
  connect(Button_Back, &QPushButton::clicked, this, [this] { GoBack(); });
  connect(Button_Next, &QPushButton::clicked, this, [this] { Button_NextClick(); });
  connect(Button_Cancel, &QPushButton::clicked, this, [this] { reject(); });

  mAsk = [this](const QString& aQuestion) {
    return QMessageBox::question(this, windowTitle(), aQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  mTell = [this](const QString& aText) { QMessageBox::critical(this, windowTitle(), aText); };
  ShowActivation();
  ArrangePanels();
}

TVantiroConfiguration2014WizardForm::~TVantiroConfiguration2014WizardForm() { ResetWizard(); }

// ---- layout and window -------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::changeEvent(QEvent* aEvent) {
  QDialog::changeEvent(aEvent);
  if (aEvent->type() == QEvent::ActivationChange) ShowActivation();
}

void TVantiroConfiguration2014WizardForm::resizeEvent(QResizeEvent* aEvent) {
  QDialog::resizeEvent(aEvent);
  ArrangePanels();
}

void TVantiroConfiguration2014WizardForm::ArrangePanels() {
  const int bottomHeight = 43;
  Panel_Main->setGeometry(0, 0, width(), height() - bottomHeight);
  Panel_Bottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
  // The buttons keep their distance from the right edge.
  const int shift = width() - kDesignWidth;
  Button_Back->move(509 + shift, 11);
  Button_Next->move(590 + shift, 11);
  Button_Cancel->move(671 + shift, 11);
  for (TWizardStepFrame* step : std::as_const(mStepFrames)) step->setGeometry(Panel_Main->rect());
}

void TVantiroConfiguration2014WizardForm::ShowActivation() {
  // The frame around the page shows whether the wizard is the active window.
  QPalette frame = palette();
  frame.setColor(QPalette::Window, isActiveWindow() ? QColor(0xB9, 0xD1, 0xEA) : QColor(0xD7, 0xE4, 0xF2));
  setPalette(frame);
}

int TVantiroConfiguration2014WizardForm::Execute() {
  setWindowModality(Qt::ApplicationModal);
  setResult(QDialog::Rejected);
  show();
  QEventLoop loop;
  const QPointer<TVantiroConfiguration2014WizardForm> self(this);
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::DialogExec);
  return self ? result() : QDialog::Rejected;
}

void TVantiroConfiguration2014WizardForm::LanguageChanged() {
  setWindowTitle(Translate(QStringLiteral("Application pop-up installation")));
  Button_Back->setText(Translate(QStringLiteral("Back")));
  Button_Cancel->setText(Translate(QStringLiteral("Cancel")));
  UpdateButtons();
}

void TVantiroConfiguration2014WizardForm::SecondTick() {
  for (TWizardStepFrame* step : QList<TWizardStepFrame*>(mStepFrames)) step->SecondTick();
}

// ---- runs ------------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::ResetWizard() {
  mApplicationRecord.reset();
  mApplicationXmlFile.clear();
  mApplicationDatasourceId.clear();
  mCurrentSettings = TReplicatorInfo();
  mExistingSettings.reset();
  qDeleteAll(mStepFrames);
  mStepFrames.clear();
  mVisibleStep = -1;
  mFitKeptFields = false;
}

void TVantiroConfiguration2014WizardForm::CreateReplicator() {
  ResetWizard();
  AddStep(new TWizardStepApplicationFrame(Panel_Main, mApplicationFolder));
  mVisibleStep = 0;
  ShowVisibleStep();
  mCloseCheck = eCloseCheckCreateReplicator;
}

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
  mExistingSettings = mCurrentSettings;

  const QString application =
      Rules::ApplicationNameFromXmlFile(GetIdentifierValue(mCurrentSettings.WizardSettings, kXmlFile).Text());
  if (!application.isEmpty()) LoadApplicationXml(application);

  mVisibleStep = 0;
  TWizardStepFrame* first = nullptr;
  mNextMode = eNextModeOK;
  if (aUpdateType == eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification && mStepFactory) {
    first = mStepFactory->CreateClientNotificationStep(Panel_Main, mCurrentSettings.DatasourceFields, true);
  } else if (aUpdateType == eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts && mStepFactory) {
    TRecognitionStepFactory::TScriptsStepArguments arguments;
    arguments.DatasourceFields = mCurrentSettings.DatasourceFields;
    arguments.DatasourceSettings = mCurrentSettings.DatasourceSettings;
    arguments.XmlApplication = XmlApplicationName();
    arguments.SingleFrameWizard = true;
    first = mStepFactory->CreateScriptsStep(Panel_Main, arguments);
  } else if (aUpdateType != eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification &&
             aUpdateType != eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts) {
    first = CreateSettingsStep(mCurrentSettings.DatasourceType);
    mNextMode = eNextModeNext;
  }
  if (!first) return false;
  AddStep(first);
  if (auto* notification = dynamic_cast<TClientNotificationStepRole*>(first))
    notification->SetNotificationTemplate(mCurrentSettings.NotificationTemplate);
  if (auto* scripts = dynamic_cast<TScriptsStepRole*>(first)) scripts->SetScripts(mCurrentSettings.Scripts);
  RememberFilledAnswer(first);
  ShowVisibleStep();
  mCloseCheck = eCloseCheckUpdateReplicator;
  return true;
}

// ---- steps -----------------------------------------------------------------------------

TWizardStepFrame* TVantiroConfiguration2014WizardForm::VisibleStep() const {
  return mVisibleStep >= 0 && mVisibleStep < mStepFrames.size() ? mStepFrames.at(mVisibleStep) : nullptr;
}

void TVantiroConfiguration2014WizardForm::AddStep(TWizardStepFrame* aStep) {
  if (!aStep) return;
  mStepFrames.append(aStep);
  aStep->hide();
  aStep->setParent(Panel_Main);
  ConnectStep(aStep);
  aStep->lower();
  aStep->Initialize();
  aStep->setGeometry(Panel_Main->rect());
  ApplyApplicationDefaults(aStep);
  PrefillStep(aStep);
  RememberFilledAnswer(aStep);
}

void TVantiroConfiguration2014WizardForm::RememberFilledAnswer(TWizardStepFrame* aStep) {
  TReplicatorInfo answer;
  StoreStepInto(aStep, answer);
  if (!mFilledAnswers.contains(aStep))
    connect(aStep, &QObject::destroyed, this, [this, aStep] { mFilledAnswers.remove(aStep); });
  mFilledAnswers.insert(aStep, answer);
}

void TVantiroConfiguration2014WizardForm::ConnectStep(TWizardStepFrame* aStep) {
  TWizardStepEvents& events = aStep->Events();
  events = mPassedOn;
  const QPointer<TWizardStepFrame> step(aStep);
  // A step that is not shown cannot move the wizard on (a late test answer, say).
  events.mCommandNextEvent.Set([this, step](bool aForce) {
    if (step && step == VisibleStep()) GoNext(aForce);
  });
  events.mDatasourceRequestDataEvent.Set([this](const QString& aType, const QString& aRequestId,
                                                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                                int aCount) {
    mDatasourceRequestDataEvent(aType, aRequestId, aSettings, aCount, mCurrentSettings.CloudSync);
  });
  events.mDatasourceRequestInfoEvent.Set([this](const QString& aType, const QString& aRequestId,
                                                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                                const QString& aInfo) {
    mDatasourceRequestInfoEvent(aType, aRequestId, aSettings, aInfo, mCurrentSettings.CloudSync);
  });
  events.mGetApplicationDatasourceCountEvent.Set(
      [this] { return mApplicationRecord ? int(mApplicationRecord->Datasources.size()) : 0; });
  events.mGetApplicationDatasourceDescriptionEvent.Set([this](const QString& aId) {
    if (mApplicationRecord)
      for (const TApplicationDatasource& datasource : mApplicationRecord->Datasources)
        if (datasource.Id == aId) return datasource.Description;
    return QString();
  });
  events.mGetApplicationDatasourceIdEvent.Set([this](int aIndex) {
    if (!mApplicationRecord || aIndex < 0 || aIndex >= mApplicationRecord->Datasources.size()) return QString();
    return mApplicationRecord->Datasources.at(aIndex).Id;
  });
  events.mGetApplicationDatasourceHelpPdfEvent.Set([this] {
    return mApplicationXmlFile.isEmpty() ? QString()
                                         : TApplicationDefinitionFolder(mApplicationFolder).HelpPdf(mApplicationXmlFile);
  });
  events.mShowWizardFormEvent.Set([this](bool aShow) { setVisible(aShow); });
  events.mStateChangedEvent.Set([this] { UpdateButtons(); });
  events.mTestScriptEvent.Set([this](const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                     const TScriptTestCall& aCall) {
    return mPassedOn.mTestScriptEvent(Rules::ScriptWithTestValues(aScript, mCurrentSettings.DatasourceFields),
                                      aFields, aCall);
  });
}

TVantiroConfiguration2014WizardForm::TApplicationDatasource
TVantiroConfiguration2014WizardForm::CurrentApplicationDatasource() const {
  if (mApplicationRecord)
    for (const TApplicationDatasource& datasource : mApplicationRecord->Datasources)
      if (datasource.Id == mApplicationDatasourceId) return datasource;
  return {};
}

void TVantiroConfiguration2014WizardForm::ApplyApplicationDefaults(TWizardStepFrame* aStep) {
  if (!mApplicationRecord) return;
  const TApplicationDatasource datasource = CurrentApplicationDatasource();
  for (const TStepHeaderRecord& header : datasource.StepHeaders)
    if (header.Step == aStep->StepType()) aStep->SetPageHeader(header.Header);
  for (const TStepHeaderRecord& header : datasource.StepSubHeaders)
    if (header.Step == aStep->StepType()) aStep->SetPageSubHeader(header.Header);
  if (auto* page = As<TWizardStepDataSourceSettingsFrame>(aStep)) page->SetDatasourceSettings(datasource.BaseSettings);
  auto* notification = dynamic_cast<TClientNotificationStepRole*>(aStep);
  if (!notification || datasource.DefaultClientNotification.isEmpty()) return;
  for (const QString& required : datasource.DefaultClientNotificationRequiredFields) {
    const bool present = std::any_of(mCurrentSettings.DatasourceFields.cbegin(), mCurrentSettings.DatasourceFields.cend(),
                                     [&](const auto& aField) {
                                       return aField.FieldLabel.compare(required, Qt::CaseInsensitive) == 0;
                                     });
    if (!present) return;
  }
  TVantiro2014CommunicationNotificationTemplateRecord notificationTemplate;
  notificationTemplate.Header = datasource.DefaultClientNotification.first();
  notificationTemplate.Body = datasource.DefaultClientNotification.mid(1);
  notification->SetNotificationTemplate(notificationTemplate);
}

void TVantiroConfiguration2014WizardForm::PrefillStep(TWizardStepFrame* aStep) {
  if (mCurrentSettings.ReplicatorId.isEmpty()) {
    auto* scripts = dynamic_cast<TScriptsStepRole*>(aStep);
    const TApplicationDatasource datasource = CurrentApplicationDatasource();
    if (scripts && mApplicationRecord && !datasource.OpenScript.isEmpty())
      scripts->OpenScript(datasource.OpenScript, datasource.OpenScriptKeys);
    return;
  }
  if (auto* notification = dynamic_cast<TClientNotificationStepRole*>(aStep))
    notification->SetNotificationTemplate(mCurrentSettings.NotificationTemplate);
  if (auto* fields = dynamic_cast<TFieldsStepRole*>(aStep); fields && !mCurrentSettings.DatasourceFields.isEmpty())
    fields->SetDatasourceFields(mCurrentSettings.DatasourceFields);
  if (auto* options = dynamic_cast<TOptionsStepRole*>(aStep)) {
    options->SetSynchronization(mCurrentSettings.AutoUpdateFlags);
    options->SetAreaCode(NumberSetting(kAreaCode));
    options->SetCountryCode(NumberSetting(kCountryCode));
    options->SetCloudSync(mCurrentSettings.CloudSync);
  }
  if (auto* page = As<TWizardStepDataSourceSettingsFrame>(aStep))
    page->SetDatasourceSettings(mCurrentSettings.DatasourceSettings);
  if (auto* scripts = dynamic_cast<TScriptsStepRole*>(aStep)) scripts->SetScripts(mCurrentSettings.Scripts);
}

QString TVantiroConfiguration2014WizardForm::NumberSetting(const QString& aIdentifier) const {
  return GetIdentifierValue(mCurrentSettings.NumberSettings, aIdentifier).Text();
}

TWizardStepFrame* TVantiroConfiguration2014WizardForm::CreateSettingsStep(const QString& aIdentifier) {
  TWizardStepDataSourceSettingsFrame* page = mGetDatasourceTypeStepFrameEvent(Panel_Main, aIdentifier);
  if (!page) return nullptr;
  page->SetOnDatasourceClear([this] { DatasourceCleared(); });
  mDatasourceConfigurationStartedEvent(aIdentifier);
  return page;
}

void TVantiroConfiguration2014WizardForm::DatasourceCleared() {
  mCurrentSettings.NotificationTemplate = {};
  mCurrentSettings.DatasourceFields.clear();
  mCurrentSettings.DatasourceSettings.clear();
  mCurrentSettings.Scripts.clear();
  FreeStepsAfterVisible();
}

// ---- showing ----------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::ShowVisibleStep() {
  for (int i = 0; i < mStepFrames.size(); ++i) mStepFrames.at(i)->setVisible(i == mVisibleStep);
  if (TWizardStepFrame* step = VisibleStep()) step->InitializeFocus();
  UpdateButtons();
}

TVantiroConfiguration2014WizardForm::TNextModeEnum TVantiroConfiguration2014WizardForm::NextMode() const {
  return mNextMode;
}

void TVantiroConfiguration2014WizardForm::UpdateButtons() {
  Button_Back->setVisible(mVisibleStep > 0);
  const TWizardStepFrame* step = VisibleStep();
  Button_Next->setVisible(step && step->StepType() != eVantiro2014ConfigurationStepApplication);
  if (!step) return;
  Button_Next->setEnabled(step->ReadyToProceed());
  if (step->SingleFrameWizard())
    mNextMode = eNextModeOK;
  else if (step->StepType() == eVantiro2014ConfigurationStepFinish)
    mNextMode = eNextModeFinish;
  else
    mNextMode = eNextModeNext;
  static const char* const kCaptions[] = {"Next", "Finish", "OK"};
  Button_Next->setText(Translate(QString::fromLatin1(kCaptions[mNextMode])));
}

void TVantiroConfiguration2014WizardForm::Button_NextClick() {
  switch (mNextMode) {
    case eNextModeNext:
      GoNext(false);
      return;
    case eNextModeOK:
      if (const TWizardStepFrame* step = VisibleStep()) StoreStepInto(step, mCurrentSettings);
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
  DiscardStepsIfChanged();
  const bool isLast = mVisibleStep == mStepFrames.size() - 1;
  if (!LeaveVisibleStep(step, aForce, isLast)) return;
  if (mVisibleStep + 1 >= mStepFrames.size()) return;
  ++mVisibleStep;
  if (!ShouldSkipVisibleStep()) {
    ShowVisibleStep();
    return;
  }
  const int skipped = mVisibleStep;
  GoNext(false);
  // A skipped step that cannot be left is shown, so the wizard never rests on no step.
  if (mVisibleStep == skipped) ShowVisibleStep();
}

bool TVantiroConfiguration2014WizardForm::LeaveVisibleStep(TWizardStepFrame* aStep, bool aForce, bool aIsLast) {
  switch (aStep->StepType()) {
    case eVantiro2014ConfigurationStepApplication:
      StoreApplication(aStep);
      if (aIsLast) AddStepAfterApplication();
      return true;
    case eVantiro2014ConfigurationStepApplicationDatasource:
      StoreStepInto(aStep, mCurrentSettings);
      mApplicationDatasourceId = As<TWizardStepApplicationDataSourceFrame>(aStep)->DatasourceId();
      if (aIsLast) AddStepForDatasource(CurrentApplicationDatasource().DatasourceType);
      return true;
    case eVantiro2014ConfigurationStepDatasourceType:
      if (aIsLast) AddStep(CreateSettingsStep(As<TWizardStepDataSourceTypeFrame>(aStep)->SelectedDatasourceType()));
      return true;
    case eVantiro2014ConfigurationStepDatasourceSettings: {
      auto* page = As<TWizardStepDataSourceSettingsFrame>(aStep);
      page->StopPolling();
      // Later steps still stand only when nothing changed: no new test is needed to show them.
      if (!aIsLast) return true;
      if (!aForce && !page->FinishConfiguration()) return false;
      StoreStepInto(aStep, mCurrentSettings);
      AddFieldsStep(*page);
      return true;
    }
    case eVantiro2014ConfigurationStepDatasourceFields: {
      auto* fields = dynamic_cast<TFieldsStepRole*>(aStep);
      if (!fields) return false;
      if (!fields->FieldsOK() &&
          !mGetDatasourceTypeLiveSearchMethodEvent(fields->DatasourceIdentifier()))
        return false;
      StoreStepInto(aStep, mCurrentSettings);
      if (aIsLast) AddStepAfterFields();
      return true;
    }
    case eVantiro2014ConfigurationStepDatasourceInformation:
      StoreStepInto(aStep, mCurrentSettings);
      if (aIsLast) AddScriptsStep(false);
      return true;
    case eVantiro2014ConfigurationStepDatasourceOptions:
      StoreStepInto(aStep, mCurrentSettings);
      if (aIsLast && mStepFactory)
        AddStep(mStepFactory->CreateClientNotificationStep(Panel_Main, mCurrentSettings.DatasourceFields, false));
      return true;
    case eVantiro2014ConfigurationStepClientNotification:
      StoreStepInto(aStep, mCurrentSettings);
      if (aIsLast) AddScriptsStep(true);
      return true;
    case eVantiro2014ConfigurationStepScripts:
      StoreStepInto(aStep, mCurrentSettings);
      if (aIsLast) AddSummaryStep();
      // The summary shows the scripts as they are now, also after going back.
      ShowSummary();
      return true;
    default:
      return true;
  }
}

void TVantiroConfiguration2014WizardForm::AddStepAfterApplication() {
  if (!mApplicationRecord || mApplicationRecord->Datasources.isEmpty()) {
    AddStep(new TWizardStepDataSourceTypeFrame(Panel_Main));
    return;
  }
  if (mApplicationRecord->Datasources.size() >= 2) {
    AddStep(new TWizardStepApplicationDataSourceFrame(Panel_Main));
    return;
  }
  AddStepForDatasource(mApplicationRecord->Datasources.first().DatasourceType);
}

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
  if (std::exchange(mFitKeptFields, false) && !mCurrentSettings.DatasourceFields.isEmpty()) {
    // The user's labels, types and virtual fields outlive a changed connection setting.
    const Rules::TKeptFields kept = Rules::KeepFieldsOfColumns(mCurrentSettings.DatasourceFields, columns, rows);
    mCurrentSettings.DatasourceFields = kept.Fields;
    dropped = kept.DroppedLabels;
    if (!kept.Fields.isEmpty()) {
      columns = kept.Fields;
      rows = kept.Rows;
    }
  }
  const TApplicationDatasource datasource = CurrentApplicationDatasource();
  TWizardStepFrame* step = mStepFactory->CreateFieldsStep(Panel_Main, columns, rows, aPage.DatasourceIdentifier(),
                                                          mApplicationRecord ? &datasource.FieldTypes : nullptr);
  auto* fields = dynamic_cast<TFieldsStepRole*>(step);
  if (fields) {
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
  if (fields && !dropped.isEmpty()) fields->ShowDroppedFields(dropped);
}

void TVantiroConfiguration2014WizardForm::AddStepAfterFields() {
  if (!mStepFactory) return;
  if (mGetDatasourceTypeLiveSearchMethodEvent(mCurrentSettings.DatasourceType)) {
    mCurrentSettings.AutoUpdateFlags = QStringLiteral("never");
    AddStep(mStepFactory->CreateClientNotificationStep(Panel_Main, mCurrentSettings.DatasourceFields, false));
    return;
  }
  AddStep(mStepFactory->CreateOptionsStep(Panel_Main, mCurrentSettings.DatasourceType));
}

void TVantiroConfiguration2014WizardForm::AddScriptsStep(bool aWithDatasource) {
  if (!mStepFactory) return;
  TRecognitionStepFactory::TScriptsStepArguments arguments;
  if (mApplicationRecord) {
    const TApplicationDatasource datasource = CurrentApplicationDatasource();
    arguments.EnabledScripts = datasource.EnabledScripts;
    arguments.DisabledScripts = datasource.DisabledScripts;
    arguments.PrimaryScript = datasource.PrimaryScript;
  }
  if (aWithDatasource) {
    arguments.DatasourceFields = mCurrentSettings.DatasourceFields;
    arguments.DatasourceSettings = mCurrentSettings.DatasourceSettings;
  }
  arguments.XmlApplication = XmlApplicationName();
  AddStep(mStepFactory->CreateScriptsStep(Panel_Main, arguments));
}

void TVantiroConfiguration2014WizardForm::AddSummaryStep() {
  if (mStepFactory) AddStep(mStepFactory->CreateSummaryStep(Panel_Main));
}

void TVantiroConfiguration2014WizardForm::ShowSummary() {
  if (mVisibleStep + 1 >= mStepFrames.size()) return;
  if (auto* summary = dynamic_cast<TSummaryStepRole*>(mStepFrames.at(mVisibleStep + 1)))
    summary->ShowSummary(mCurrentSettings.ApplicationName,
                         mGetDatasourceSummaryEvent(mCurrentSettings.DatasourceType, mCurrentSettings.DatasourceSettings),
                         mCurrentSettings.Scripts);
}

QString TVantiroConfiguration2014WizardForm::XmlApplicationName() const {
  if (mApplicationXmlFile.isEmpty()) return {};
  QString name = QFileInfo(mApplicationXmlFile).fileName();
  if (name.endsWith(QLatin1String(".xml"))) name.chop(4);
  return name;
}

// ---- storing ----------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::StoreApplication(const TWizardStepFrame* aStep) {
  const QString selected = As<TWizardStepApplicationFrame>(aStep)->SelectedApplication();
  // The same application again keeps the data source chosen for it.
  const bool same = selected.isEmpty() ? !mApplicationRecord
                                       : mApplicationRecord && mApplicationRecord->DisplayName == selected;
  if (!same) {
    mApplicationXmlFile = selected;
    mApplicationDatasourceId.clear();
    if (selected.isEmpty())
      mApplicationRecord.reset();
    else
      LoadApplicationXml(selected);
  }
  mCurrentSettings.ApplicationName = mApplicationRecord ? mApplicationRecord->DisplayName : QString();
  SetIdentifierValue(mCurrentSettings.WizardSettings, kXmlFile, mApplicationXmlFile);
}

void TVantiroConfiguration2014WizardForm::StoreStepInto(const TWizardStepFrame* aStep,
                                                               TReplicatorInfo& aRecord) const {
  if (const auto* choice = As<TWizardStepApplicationDataSourceFrame>(aStep)) {
    SetIdentifierValue(aRecord.WizardSettings, kXmlDatasourceId, choice->DatasourceId());
  } else if (const auto* page = As<TWizardStepDataSourceSettingsFrame>(aStep)) {
    aRecord.DatasourceType = page->DatasourceIdentifier();
    aRecord.DatasourceSettings = page->DatasourceSettings();
  } else if (const auto* fields = dynamic_cast<const TFieldsStepRole*>(aStep)) {
    aRecord.DatasourceFields = fields->DatasourceFields();
  } else if (As<TWizardStepDataSourceInformationFrame>(aStep)) {
    aRecord.DatasourceType = kNone;
    aRecord.DatasourceSettings.clear();
  } else if (const auto* options = dynamic_cast<const TOptionsStepRole*>(aStep)) {
    aRecord.AutoUpdateFlags = options->Synchronization();
    aRecord.CloudSync = options->CloudSync();
    SetIdentifierValue(aRecord.NumberSettings, kAreaCode, options->AreaCode());
    SetIdentifierValue(aRecord.NumberSettings, kCountryCode, options->CountryCode());
  } else if (const auto* notification = dynamic_cast<const TClientNotificationStepRole*>(aStep)) {
    aRecord.NotificationTemplate = notification->NotificationTemplate();
  } else if (const auto* scripts = dynamic_cast<const TScriptsStepRole*>(aStep)) {
    aRecord.Scripts = scripts->Scripts();
  }
}

void TVantiroConfiguration2014WizardForm::LoadApplicationXml(const QString& aApplication) {
  const TApplicationDefinitionFolder::TApplicationXml xml =
      TApplicationDefinitionFolder(mApplicationFolder).LoadApplicationXml(aApplication, mPassedOn.mGetCurrentLanguageIdEvent());
  if (xml.Result == TApplicationDefinitionFolder::eReadResultRead) {
    mApplicationXmlFile = xml.ApplicationFile;
    mApplicationRecord = xml.Record;
    if (!xml.Record.Datasources.isEmpty()) mApplicationDatasourceId = xml.Record.Datasources.first().Id;
    return;
  }
  mApplicationXmlFile.clear();
  mApplicationRecord.reset();
  if (xml.Result == TApplicationDefinitionFolder::eReadResultUnreadable)
    mTell(Translate(QString::fromLatin1(TApplicationDefinitionFolder::cUnreadableApplicationText)));
}

// ---- discarding and skipping --------------------------------------------------------

bool TVantiroConfiguration2014WizardForm::VisibleStepChanged() const {
  const TWizardStepFrame* step = VisibleStep();
  if (const auto* application = As<TWizardStepApplicationFrame>(step)) {
    const QString selected = application->SelectedApplication();
    return selected.isEmpty() ? bool(mApplicationRecord)
                              : !mApplicationRecord || mApplicationRecord->DisplayName != selected;
  }
  if (const auto* choice = As<TWizardStepApplicationDataSourceFrame>(step))
    return choice->DatasourceId() != mApplicationDatasourceId;
  if (const auto* type = As<TWizardStepDataSourceTypeFrame>(step))
    return type->SelectedDatasourceType() != mCurrentSettings.DatasourceType;
  if (const auto* page = As<TWizardStepDataSourceSettingsFrame>(step))
    return !IdentifierValueArraysEqual(page->DatasourceSettings(), mCurrentSettings.DatasourceSettings);
  if (const auto* fields = dynamic_cast<const TFieldsStepRole*>(step))
    return !DatasourceFieldArraysEqual(fields->DatasourceFields(), mCurrentSettings.DatasourceFields);
  return false;
}

void TVantiroConfiguration2014WizardForm::DiscardStepsIfChanged() {
  if (mVisibleStep >= mStepFrames.size() - 1 || !VisibleStepChanged()) return;
  if (!mCurrentSettings.ReplicatorId.isEmpty() && As<TWizardStepDataSourceSettingsFrame>(VisibleStep()))
    mFitKeptFields = true;
  FreeStepsAfterVisible();
  RebuildSettingsFromSteps();
}

void TVantiroConfiguration2014WizardForm::FreeStepsAfterVisible() {
  while (mStepFrames.size() > mVisibleStep + 1) delete mStepFrames.takeLast();
}

void TVantiroConfiguration2014WizardForm::RebuildSettingsFromSteps() {
  if (!mCurrentSettings.ReplicatorId.isEmpty())
    Rules::ForgetLaterSettings(mCurrentSettings);
  else
    mCurrentSettings = TReplicatorInfo();
  // The choices before the settings page, the chosen way of reaching the application among them, stay.
  for (const TWizardStepFrame* step : std::as_const(mStepFrames)) {
    if (As<TWizardStepApplicationFrame>(step)) {
      mCurrentSettings.ApplicationName = mApplicationRecord ? mApplicationRecord->DisplayName : QString();
      SetIdentifierValue(mCurrentSettings.WizardSettings, kXmlFile, mApplicationXmlFile);
    } else if (As<TWizardStepApplicationDataSourceFrame>(step) || As<TWizardStepDataSourceSettingsFrame>(step)) {
      StoreStepInto(step, mCurrentSettings);
    }
  }
}

bool TVantiroConfiguration2014WizardForm::ShouldSkipVisibleStep() const {
  const TWizardStepFrame* step = VisibleStep();
  if (!step) return false;
  if (const auto* fields = dynamic_cast<const TFieldsStepRole*>(step);
      fields && mGetDatasourceTypeLiveSearchMethodEvent(fields->DatasourceIdentifier()))
    return true;
  if (!mApplicationRecord) return false;
  const TApplicationDatasource datasource = CurrentApplicationDatasource();
  if (datasource.DatasourceType == kNone && !IsNoneStep(step->StepType())) return true;
  return datasource.SkipSteps.contains(step->StepType());
}

// ---- going back ---------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::GoBack() {
  TWizardStepFrame* step = VisibleStep();
  if (step && step->StepType() == eVantiro2014ConfigurationStepDatasourceOptions)
    StoreStepInto(step, mCurrentSettings);
  if (auto* page = As<TWizardStepDataSourceSettingsFrame>(step)) page->StopPolling();
  if (mVisibleStep <= 0) return;
  --mVisibleStep;
  ShowVisibleStep();
  if (ShouldSkipVisibleStep() && mVisibleStep > 0) GoBack();
}

// ---- finishing and closing ---------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::FinishWizard() {
  Button_Next->setEnabled(false);
  Rules::FinaliseSettings(mCurrentSettings, [this](const QString& aFile) {
    return mPassedOn.mGetScriptAvailabilityRecordEvent(aFile);
  }, Translate(QStringLiteral("Custom application")));
  const QString failure = mWizardFinishedEvent(mCurrentSettings);
  if (!failure.isEmpty()) {
    // Nothing is lost: the wizard stays open with everything entered.
    UpdateButtons();
    mTell(failure);
    return;
  }
  mCloseCheck = eCloseCheckNone;
  accept();
}

void TVantiroConfiguration2014WizardForm::reject() {
  if (CloseAllowed()) QDialog::reject();
}

bool TVantiroConfiguration2014WizardForm::CloseAllowed() {
  switch (mCloseCheck) {
    case eCloseCheckNone:
      return true;
    case eCloseCheckCreateReplicator:
      return mStepFrames.size() < 2 ||
             mAsk(Translate(QStringLiteral("The installation is not finished. Are you sure you want to exit?")));
    case eCloseCheckUpdateReplicator: {
      TReplicatorInfo current = mCurrentSettings;
      if (const TWizardStepFrame* step = VisibleStep()) {
        TReplicatorInfo answer;
        StoreStepInto(step, answer);
        if (Rules::EditChanged(answer, mFilledAnswers.value(step))) StoreStepInto(step, current);
      }
      return !mExistingSettings || !Rules::EditChanged(current, *mExistingSettings) ||
             mAsk(Translate(QStringLiteral("You have not finished changing the settings. Are you sure you want to exit?")));
    }
  }
  return true;
}

// ---- answers -----------------------------------------------------------------------------

void TVantiroConfiguration2014WizardForm::DatasourceRequestDataResponse(const QString& aRequestId,
                                                                        const QString& aFailReason,
                                                                        const QString& aDataResult) {
  TWizardStepFrame* step = VisibleStep();
  if (!step || aRequestId.isEmpty() || aRequestId != step->AsyncRequestIdentifier()) return;
  const QPointer<TWizardStepFrame> guard(step);
  step->DatasourceRequestDataResponse(aFailReason, aDataResult);
  if (guard && guard->AsyncRequestIdentifier() == aRequestId) guard->SetAsyncRequestIdentifier(QString());
}

void TVantiroConfiguration2014WizardForm::DatasourceRequestInfoResponse(const QString& aRequestId,
                                                                        const QString& aFailReason,
                                                                        const QString& aInfoResult) {
  TWizardStepFrame* step = VisibleStep();
  // An answer without an id belongs to no request.
  if (!step || aRequestId.isEmpty() || aRequestId != step->AsyncRequestIdentifier()) return;
  const QPointer<TWizardStepFrame> guard(step);
  step->DatasourceRequestInfoResponse(aFailReason, aInfoResult);
  if (guard && guard->AsyncRequestIdentifier() == aRequestId) guard->SetAsyncRequestIdentifier(QString());
}
