#include "app/RecognitionWizardLink.h"

#include <QMessageBox>

#include "app/cloud/CloudMethod.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/RecognitionSummary.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsNoSettingsFrame.h"
#include "scripts/ScriptManager.h"
#include "scriptwizard/ScriptWizardEditor.h"
#include "wizard/RecognitionStepFactory.h"
#include "wizard/VantiroConfiguration2014WizardForm.h"

TRecognitionWizardLink::TRecognitionWizardLink(const TCollaborators& aCollaborators, QWidget* aPopupParent)
    : mWith(aCollaborators),
      mScriptEditor(std::make_unique<TScriptWizardEditor>()),
      mWizardForm(std::make_unique<TVantiroConfiguration2014WizardForm>(aPopupParent)) {
  mTell = [](QWidget* aParent, const QString& aText) {
    QMessageBox::critical(aParent, aParent ? aParent->windowTitle() : QString(), aText);
  };
  ConnectWizard();
  mStandardStepFactory = new TStandardRecognitionStepFactory(mWizardForm.get());
  mStandardStepFactory->SetScriptEditor(mScriptEditor.get());
  SetStepFactory(mStandardStepFactory);
  mWith.Router.SetDatasourceResponseReceiver(this);
}

TRecognitionWizardLink::~TRecognitionWizardLink() { mWith.Router.SetDatasourceResponseReceiver(nullptr); }

void TRecognitionWizardLink::SetStepFactory(TRecognitionStepFactory* aFactory) { mWizardForm->SetStepFactory(aFactory); }

void TRecognitionWizardLink::SetOnTestScript(TTestScriptEvent::THandler aHandler) {
  mWizardForm->PassedOnEvents().mTestScriptEvent.Set(std::move(aHandler));
}

void TRecognitionWizardLink::SetOnDatasourceConfigurationStarted(std::function<void(const QString&)> aHandler) {
  mWizardForm->SetOnDatasourceConfigurationStarted(std::move(aHandler));
}

void TRecognitionWizardLink::ConnectWizard() {
  TVantiroConfiguration2014WizardForm& form = *mWizardForm;
  TWizardStepEvents& passed = form.PassedOnEvents();
  passed.mTranslateEvent.Set(mWith.Translate);
  passed.mGetCurrentLanguageIdEvent.Set(mWith.LanguageId);
  passed.mLogEvent.Set([this](const QString& aLine) { mWith.Log.Log(eVantiro2014CommunicationLogTypePilo, aLine); });
  ConnectTypeQuestions();
  ConnectScriptQuestions();
  form.SetOnDatasourceRequestData([this](const QString& aType, const QString& aRequestId,
                                         const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                         int aCount, bool aCloudSync) {
    mWith.Router.RequestDatasourceData(aType, aCloudSync, aCount, aSettings, aRequestId);
  });
  form.SetOnDatasourceRequestInfo([this](const QString& aType, const QString& aRequestId,
                                         const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                         const QString& aInfo, bool aCloudSync) {
    mWith.Router.RequestDatasourceInfo(aType, aCloudSync, aInfo, aSettings, aRequestId);
  });
  form.SetOnGetDatasourceSummary(
      [this](const QString& aType, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
        return RecognitionSummary(mWith.Pool, mWith.Translate, aType, aSettings);
      });
  form.SetOnGetDatasourceTypeStepFrame([this](QWidget* aOwner, const QString& aIdentifier) {
    TWizardStepDataSourceSettingsFrame* page = mWith.Pool.CreateWizardStepFrame(aIdentifier, aOwner);
    // The web configurator's page only points there: its button opens it, signed in.
    if (auto* pointer = dynamic_cast<TWizardStepDataSourceSettingsNoSettingsFrame*>(page))
      pointer->SetOnOpenWebconfigurator([this] { mOpenWebConfigurator(); });
    return page;
  });
  form.SetOnWizardFinished([this](const TEditedReplicator& aRecord) {
    const QString failure = mWith.Changes.OnWizardFinished(aRecord);
    if (failure.isEmpty()) return failure;
    return mWith.Translate(QStringLiteral("The recognition could not be stored")) + QStringLiteral(":\n") + failure;
  });
}

void TRecognitionWizardLink::ConnectTypeQuestions() {
  TWizardStepEvents& passed = mWizardForm->PassedOnEvents();
  const TVantiroConfiguration2014DatasourcePool& pool = mWith.Pool;
  passed.mGetDatasourceTypeBaseMethodEvent.Set(
      [&pool](const QString& aId) { return pool.GetDatasourceTypeBaseMethod(aId); });
  passed.mGetDatasourceTypeCloudMethodEvent.Set([this](const QString& aId) {
    return IsCloudMethodAvailable(mWith.Session.SignInResult(), mWith.Pool, aId);
  });
  passed.mGetDatasourceTypeCountEvent.Set([&pool] { return pool.DatasourceTypeCount(); });
  passed.mGetDatasourceTypeHiddenMethodEvent.Set(
      [&pool](const QString& aId) { return pool.GetDatasourceTypeHiddenMethod(aId); });
  passed.mGetDatasourceTypeIdentifierEvent.Set([&pool](int aIndex) { return pool.GetDatasourceTypeIdentifier(aIndex); });
  passed.mGetDatasourceTypeHeaderEvent.Set([&pool](const QString& aId) { return pool.GetDatasourceTypeHeader(aId); });
  passed.mGetDatasourceTypeSubheaderEvent.Set(
      [&pool](const QString& aId) { return pool.GetDatasourceTypeSubheader(aId); });
  mWizardForm->SetOnGetDatasourceTypeLiveSearchMethod(
      [&pool](const QString& aId) { return pool.GetDatasourceTypeLiveSearchMethod(aId); });
}

void TRecognitionWizardLink::ConnectScriptQuestions() {
  TWizardStepEvents& passed = mWizardForm->PassedOnEvents();
  const TScriptManager& scripts = mWith.Scripts;
  passed.mGetScriptCountEvent.Set([&scripts] { return scripts.ScriptCount(); });
  passed.mGetScriptFilenameEvent.Set([&scripts](int aIndex) { return scripts.GetScriptFilename(aIndex); });
  passed.mGetScriptAvailabilityRecordEvent.Set(
      [&scripts](const QString& aFile) { return scripts.GetScriptAvailabilityRecord(aFile); });
}

void TRecognitionWizardLink::OpenRecognitionWizard(
    const QString& aReplicatorId, TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType) {
  TVantiroConfiguration2014WizardForm& form = *mWizardForm;
  if (form.isVisible()) {
    mTell(&form, mWith.Translate(QStringLiteral("The recognition wizard is already open")));
    form.raise();
    form.activateWindow();
    return;
  }
  if (aReplicatorId.isEmpty()) {
    form.CreateReplicator();
  } else {
    // Ids are copied: the list may be replaced while the wizard runs.
    const TVantiro2014CommunicationEventReplicatorInfoRecord* listed = mWith.Recognitions.ReplicatorList().Find(aReplicatorId);
    if (!listed) return;
    const TVantiro2014CommunicationEventReplicatorInfoRecord record = *listed;
    if (!form.UpdateReplicator(record, aUpdateType)) return;
  }
  if (mModal)
    form.Execute();
  else
    form.show();
}

void TRecognitionWizardLink::SecondTick() { mWizardForm->SecondTick(); }

void TRecognitionWizardLink::LanguageChanged() { mWizardForm->LanguageChanged(); }

void TRecognitionWizardLink::DatasourceRequestDataResponse(const QString& aRequestId, const QString& aError,
                                                           const QString& aResult) {
  mWizardForm->DatasourceRequestDataResponse(aRequestId, aError, aResult);
}

void TRecognitionWizardLink::DatasourceRequestInfoResponse(const QString& aRequestId, const QString& aError,
                                                           const QString& aResult) {
  mWizardForm->DatasourceRequestInfoResponse(aRequestId, aError, aResult);
}
