#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>
#include <optional>

#include "wizard/RecognitionStepRoles.h"
#include "wizard/Vantiro2014ConfigurationApplicationRecord.h"
#include "wizard/WizardEvents.h"

class QPushButton;
class TWizardStepFrame;

// The recognition wizard: shows one step at a time, adds the step that
// follows when a step is left for the first time, and hands the finished
// recognition to its owner. It knows no types, scripts or services: it asks
// its owner through its events.
class TVantiroConfiguration2014WizardForm : public QDialog {
 public:
  using TReplicatorInfo = TVantiro2014CommunicationCommandReplicatorInfoRecord;
  // Gives the reason a finished recognition could not be stored; empty when it was.
  using TWizardFinishedEvent = TEvent<QString(const TReplicatorInfo& aReplicatorInfoRecord)>;
  using TAskEvent = std::function<bool(const QString& aQuestion)>;
  using TTellEvent = std::function<void(const QString& aText)>;

  enum TNextModeEnum { eNextModeNext = 0, eNextModeFinish = 1, eNextModeOK = 2 };
  enum TCloseCheckEnum { eCloseCheckNone, eCloseCheckCreateReplicator, eCloseCheckUpdateReplicator };

  explicit TVantiroConfiguration2014WizardForm(QWidget* aParent = nullptr);
  ~TVantiroConfiguration2014WizardForm() override;

  QWidget* Panel_Main = nullptr;
  QWidget* Panel_Bottom = nullptr;
  QPushButton* Button_Back = nullptr;
  QPushButton* Button_Next = nullptr;
  QPushButton* Button_Cancel = nullptr;

  void CreateReplicator();
  // False when the recognition has no step to show (no settings page for its type).
  bool UpdateReplicator(const TVantiro2014CommunicationEventReplicatorInfoRecord& aReplicatorInfoRecord,
                        TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType);
  // Shows the wizard modally until it is finished or closed; hiding it for a
  // script editor does not end the run.
  int Execute();
  void DatasourceRequestDataResponse(const QString& aRequestId, const QString& aFailReason,
                                     const QString& aDataResult);
  void DatasourceRequestInfoResponse(const QString& aRequestId, const QString& aFailReason,
                                     const QString& aInfoResult);
  void LanguageChanged();
  void SecondTick();

  void GoNext(bool aForce);
  void GoBack();
  void FinishWizard();

  // State, for the owner and for checks.
  const TReplicatorInfo& CurrentSettings() const { return mCurrentSettings; }
  const QList<TWizardStepFrame*>& StepFrames() const { return mStepFrames; }
  int VisibleStepIndex() const { return mVisibleStep; }
  TWizardStepFrame* VisibleStep() const;
  TNextModeEnum NextMode() const;
  TCloseCheckEnum CloseCheck() const { return mCloseCheck; }
  const QString& ApplicationXmlFile() const { return mApplicationXmlFile; }
  const std::optional<TVantiro2014ConfigurationApplicationRecord>& ApplicationRecord() const {
    return mApplicationRecord;
  }

  // Collaborators; the defaults read "applications" beside the program and ask with message boxes.
  void SetApplicationFolder(const QString& aFolder) { mApplicationFolder = aFolder; }
  void SetStepFactory(TRecognitionStepFactory* aFactory) { mStepFactory = aFactory; }
  void SetAsk(TAskEvent aAsk) { mAsk = std::move(aAsk); }
  void SetTell(TTellEvent aTell) { mTell = std::move(aTell); }

  void SetOnDatasourceConfigurationStarted(TStringEvent::THandler aHandler) {
    mDatasourceConfigurationStartedEvent.Set(std::move(aHandler));
  }
  void SetOnDatasourceRequestData(TDatasourceRequestDataCloudSyncEvent::THandler aHandler) {
    mDatasourceRequestDataEvent.Set(std::move(aHandler));
  }
  void SetOnDatasourceRequestInfo(TDatasourceRequestInfoCloudSyncEvent::THandler aHandler) {
    mDatasourceRequestInfoEvent.Set(std::move(aHandler));
  }
  void SetOnGetDatasourceSummary(TGetDatasourceSummaryEvent::THandler aHandler) {
    mGetDatasourceSummaryEvent.Set(std::move(aHandler));
  }
  void SetOnGetDatasourceTypeLiveSearchMethod(TStringToBooleanEvent::THandler aHandler) {
    mGetDatasourceTypeLiveSearchMethodEvent.Set(std::move(aHandler));
  }
  void SetOnGetDatasourceTypeStepFrame(TGetDatasourceTypeStepFrameEvent::THandler aHandler) {
    mGetDatasourceTypeStepFrameEvent.Set(std::move(aHandler));
  }
  void SetOnWizardFinished(TWizardFinishedEvent::THandler aHandler) { mWizardFinishedEvent.Set(std::move(aHandler)); }
  // The questions steps ask that the wizard passes on unchanged (types, scripts,
  // language, log, translation, test runs): every step gets these.
  TWizardStepEvents& PassedOnEvents() { return mPassedOn; }

 protected:
  void reject() override;
  void changeEvent(QEvent* aEvent) override;
  void resizeEvent(QResizeEvent* aEvent) override;

 private:
  using TApplicationDatasource = TVantiro2014ConfigurationApplicationDatasourceRecord;

  static constexpr int kDesignWidth = 758;

  void ShowActivation();
  void ArrangePanels();
  void ResetWizard();
  void AddStep(TWizardStepFrame* aStep);
  void ConnectStep(TWizardStepFrame* aStep);
  void ApplyApplicationDefaults(TWizardStepFrame* aStep);
  void PrefillStep(TWizardStepFrame* aStep);
  void RememberFilledAnswer(TWizardStepFrame* aStep);
  TWizardStepFrame* CreateSettingsStep(const QString& aIdentifier);
  void ShowVisibleStep();
  void UpdateButtons();
  void Button_NextClick();
  bool LeaveVisibleStep(TWizardStepFrame* aStep, bool aForce, bool aIsLast);
  void AddStepAfterApplication();
  void AddStepForDatasource(const QString& aDatasourceType);
  void AddFieldsStep(const TWizardStepDataSourceSettingsFrame& aPage);
  void AddStepAfterFields();
  void AddScriptsStep(bool aWithDatasource);
  void AddSummaryStep();
  void ShowSummary();
  void DiscardStepsIfChanged();
  bool VisibleStepChanged() const;
  void FreeStepsAfterVisible();
  void RebuildSettingsFromSteps();
  bool ShouldSkipVisibleStep() const;
  void DatasourceCleared();
  bool CloseAllowed();
  void LoadApplicationXml(const QString& aApplication);
  TApplicationDatasource CurrentApplicationDatasource() const;
  QString XmlApplicationName() const;
  QString NumberSetting(const QString& aIdentifier) const;
  QString Translate(const QString& aText) const { return mPassedOn.mTranslateEvent(aText); }

  // What leaving a step stores, into any record (the close check reads the shown step too).
  void StoreApplication(const TWizardStepFrame* aStep);
  void StoreStepInto(const TWizardStepFrame* aStep, TReplicatorInfo& aRecord) const;

  QString mApplicationFolder;
  QString mApplicationXmlFile;
  std::optional<TVantiro2014ConfigurationApplicationRecord> mApplicationRecord;
  QString mApplicationDatasourceId;
  TReplicatorInfo mCurrentSettings;
  std::optional<TReplicatorInfo> mExistingSettings;
  QList<TWizardStepFrame*> mStepFrames;
  int mVisibleStep = 0;
  TNextModeEnum mNextMode = eNextModeNext;
  TCloseCheckEnum mCloseCheck = eCloseCheckNone;
  // An edit's settings changed: its fields are fitted to the next test's columns.
  bool mFitKeptFields = false;
  // What each step answered once filled: a step that normalises what it shows
  // (the notification editor) is changed only when its answer moved from this.
  QHash<const TWizardStepFrame*, TReplicatorInfo> mFilledAnswers;
  TRecognitionStepFactory* mStepFactory = nullptr;
  TAskEvent mAsk;
  TTellEvent mTell;

  TStringEvent mDatasourceConfigurationStartedEvent;
  TDatasourceRequestDataCloudSyncEvent mDatasourceRequestDataEvent;
  TDatasourceRequestInfoCloudSyncEvent mDatasourceRequestInfoEvent;
  TGetDatasourceSummaryEvent mGetDatasourceSummaryEvent;
  TStringToBooleanEvent mGetDatasourceTypeLiveSearchMethodEvent;
  TGetDatasourceTypeStepFrameEvent mGetDatasourceTypeStepFrameEvent;
  TWizardFinishedEvent mWizardFinishedEvent;
  TWizardStepEvents mPassedOn;
};
