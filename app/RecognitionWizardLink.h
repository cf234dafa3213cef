#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/cloud/DatasourceRequestRouter.h"
#include "comm/Vantiro2014CommunicationApi.h"
#include "stepframe/WizardEvents.h"

class QWidget;
class TCloudRecognitions;
class TLogBook;
class TRecognitionChanges;
class TRecognitionStepFactory;
class TScriptManager;
class TScriptWizardEditor;
class TStandardRecognitionStepFactory;
class TSession;
class TVantiroConfiguration2014DatasourcePool;
class TVantiroConfiguration2014WizardForm;

// The recognition wizard and what it asks of the rest of the program: types
// from the pool, scripts from the script manager, tests through the request
// router (whose answers come back here), storing through the recognition
// changes. Created once; every run reuses the one wizard.
class TRecognitionWizardLink : public TDatasourceResponseReceiver {
 public:
  struct TCollaborators {
    const TSession& Session;
    const TVantiroConfiguration2014DatasourcePool& Pool;
    const TScriptManager& Scripts;
    TCloudRecognitions& Recognitions;
    TRecognitionChanges& Changes;
    TDatasourceRequestRouter& Router;
    TLogBook& Log;
    std::function<QString(const QString&)> Translate;
    std::function<int()> LanguageId;
  };
  using TTell = std::function<void(QWidget* aParent, const QString& aText)>;

  TRecognitionWizardLink(const TCollaborators& aCollaborators, QWidget* aPopupParent);
  ~TRecognitionWizardLink() override;
  TRecognitionWizardLink(const TRecognitionWizardLink&) = delete;
  TRecognitionWizardLink& operator=(const TRecognitionWizardLink&) = delete;

  // An empty id starts a new recognition. A second run while one is open is refused.
  void OpenRecognitionWizard(const QString& aReplicatorId,
                             TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType);
  void SecondTick();
  void LanguageChanged();

  TVantiroConfiguration2014WizardForm& WizardForm() const { return *mWizardForm; }
  void SetStepFactory(TRecognitionStepFactory* aFactory);
  void SetTell(TTell aTell) { mTell = std::move(aTell); }
  // A script test run, from the scripts step and the script editor it opens.
  void SetOnTestScript(TTestScriptEvent::THandler aHandler);
  // The web configurator's page's button.
  void SetOnOpenWebConfigurator(std::function<void()> aHandler) { mOpenWebConfigurator = std::move(aHandler); }
  // A settings page for a type was made (the Outlook type starts its exporter).
  void SetOnDatasourceConfigurationStarted(std::function<void(const QString& aType)> aHandler);
  // Whether a run is shown modally (the default) or only shown, for checks that drive it.
  void SetModal(bool aModal) { mModal = aModal; }

  void DatasourceRequestDataResponse(const QString& aRequestId, const QString& aError, const QString& aResult) override;
  void DatasourceRequestInfoResponse(const QString& aRequestId, const QString& aError, const QString& aResult) override;

 private:
  void ConnectWizard();
  void ConnectTypeQuestions();
  void ConnectScriptQuestions();

  TCollaborators mWith;
  // Outlives the wizard, whose scripts steps open it.
  std::unique_ptr<TScriptWizardEditor> mScriptEditor;
  std::unique_ptr<TVantiroConfiguration2014WizardForm> mWizardForm;
  TStandardRecognitionStepFactory* mStandardStepFactory = nullptr;
  TTell mTell;
  std::function<void()> mOpenWebConfigurator = [] {};
  bool mModal = true;
};
