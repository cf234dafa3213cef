#pragma once

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

#include "wizard/RecognitionPreset.h"
#include "wizard/RecognitionStepRoles.h"
#include "models/Vantiro2014ConfigurationApplicationRecord.h"
#include "stepframe/WizardEvents.h"
#include "stepframe/WizardFormFrame.h"

// The recognition wizard: shows one step at a time, adds the step that
// follows when a step is left for the first time, and hands the finished
// recognition to its owner. It knows no types, scripts or services: it asks
// its owner through its events.
class TVantiroConfiguration2014WizardForm : public TWizardFormFrame {
 public:
  using TReplicatorInfo = TVantiro2014CommunicationCommandReplicatorInfoRecord;
  // Gives the reason a finished recognition could not be stored; empty when it was.
  using TWizardFinishedEvent = TEvent<QString(const TReplicatorInfo& aReplicatorInfoRecord)>;
  using TAskEvent = std::function<bool(const QString& aQuestion)>;
  using TTellEvent = std::function<void(const QString& aText)>;

  enum TCloseCheckEnum { eCloseCheckNone, eCloseCheckCreateReplicator, eCloseCheckUpdateReplicator };

  explicit TVantiroConfiguration2014WizardForm(QWidget* aParent = nullptr);
  ~TVantiroConfiguration2014WizardForm() override;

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
  void GoBack() override;
  void FinishWizard();

  // State, for the owner and for checks.
  const TReplicatorInfo& CurrentSettings() const { return mCurrentSettings; }
  TCloseCheckEnum CloseCheck() const { return mCloseCheck; }
  const QString& ApplicationXmlFile() const { return mPreset.XmlFile(); }
  const std::optional<TVantiro2014ConfigurationApplicationRecord>& ApplicationRecord() const {
    return mPreset.Record();
  }

  // Collaborators; the defaults read "applications" beside the program and ask with message boxes.
  void SetApplicationFolder(const QString& aFolder) { mPreset.SetFolder(aFolder); }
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
  void changeEvent(QEvent* aEvent) override;
  void ConnectStep(TWizardStepFrame* aStep) override;
  void UpdateButtons() override;
  void Button_NextClick() override;
  bool CloseAllowed() override;

 private:
  void ShowActivation();
  void ResetWizard();
  void AddStep(TWizardStepFrame* aStep);
  void PrefillStep(TWizardStepFrame* aStep);
  void RememberFilledAnswer(TWizardStepFrame* aStep);
  TWizardStepFrame* CreateSettingsStep(const QString& aIdentifier);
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
  void RebuildSettingsFromSteps();
  bool ShouldSkipVisibleStep() const;
  void DatasourceCleared();
  void LoadPreset(const QString& aApplication);
  QString NumberSetting(const QString& aIdentifier) const;
  QString Translate(const QString& aText) const { return mPassedOn.mTranslateEvent(aText); }

  void StoreApplication(const TWizardStepFrame* aStep);
  void StorePresetName();
  void RouteAnswer(const QString& aRequestId, const std::function<void(TWizardStepFrame&)>& aDeliver);

  TRecognitionPreset mPreset;
  TReplicatorInfo mCurrentSettings;
  std::optional<TReplicatorInfo> mExistingSettings;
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
