#pragma once

#include <QStringList>
#include <memory>

#include "app/SecondTimerSchedule.h"
#include "app/cloud/RecognitionView.h"
#include "comm/Vantiro2014CommunicationApi.h"

class QTimer;
class TCloudRecognitions;
class TCompanionPrograms;
class TDatasourceRequestRouter;
class THttpsWithCertCheckAsync;
class THttpsWithCertCheckAsyncWithErrors;
class TIntegrationServiceClient;
class TLocalDatasourceSettings;
class TLocalServiceLink;
class TLogBook;
class TMessageWindow;
class TRecognitionChanges;
class TRecognitionSettingDialogs;
class TRecognitionWizardLink;
class TScriptWizardLink;
class TScreenpopExecuter2014;
class TScriptManager;
class TScriptTrigger;
class TScriptTestDesk;
class TScriptTestRun;
struct TScriptTestCall;
class TSession;
class TVantiroConfiguration2014ConfigurationForm;
class TVantiroConfiguration2014DatasourcePool;
class TVantiroConfiguration2014LoginForm;
class TSelvaneLoginForm;
class TVantiroConfiguration2014SplashForm;
class TVantiroConfiguration2014Translator;

// The application controller: creates and owns every long-lived object, runs
// start-up, sign-in and sign-out, drives all periodic work from one one-second
// timer and wires the windows' events to the parts that own each job.
// Everything runs on the user-interface thread.
//
// Who owns which job (each part depends only on the ones above it):
//   app/log/LogBook                    log window lines, cloud log records, bulk upload
//   app/session/Session                sign-in, renewal, sign-out, stored sign-in data, fingerprints, extra pass
//   app/service/LocalServiceLink       pipe, message layer, peer check, hand-shake, service state
//   app/cloud/LocalDatasourceSettings  data-source settings kept on this computer
//   app/cloud/CloudRecognitions        the list, its polls, the progress polls, the cloud's state
//   app/cloud/RecognitionChanges       create, update, enable, synchronise, delete, scheduler checks
//   app/cloud/DatasourceRequestRouter  the wizard's data and info requests, cloud or local (4424/4425)
//   app/cloud/ScriptTrigger            server scripts, browser-script hashes, sample call fields
//   app/RecognitionSettingDialogs      the list's location, name and synchronisation dialogs
//   app/RecognitionWizardLink          the recognition wizard: its questions, tests, answers and storing
//   app/updates/CompanionPrograms      version check, updater, desktop client, Outlook exporter, web configurator
//   app/ScriptWizardLink               the script wizard opened from the configuration window
//   app/ScriptTestDesk                 both wizards' script tests and the screen-pop executer (message 4224)
class TVantiroConfiguration2014 : private TRecognitionView {
 public:
  TVantiroConfiguration2014();
  ~TVantiroConfiguration2014() override;
  TVantiroConfiguration2014(const TVantiroConfiguration2014&) = delete;
  TVantiroConfiguration2014& operator=(const TVantiroConfiguration2014&) = delete;

  void ActivateApplication();
  void Start(const QStringList& aArguments);
  void Stop();

  // The whole sign-in sequence with the sign-in form's credentials.
  bool SignIn();
  void SignOut();
  // Renews the session when fewer than 300 seconds are left; signs out below 60.
  void CheckSecurityToken();
  void RenewRefusedToken();
  void ReloadScriptsAndLanguage();
  // "Add script" (index -1) or "Configure" of a script: the script wizard, then the cloud.
  void OpenScriptWizard(const QString& aReplicatorId, int aScriptIndex);
  // One tick of the one-second timer; public so its rules can be driven directly.
  void SecondTimerTick();
  // The script wizard's test button: asks for sample call values, then runs
  // the script (a server script in the cloud, any other on a thread of its
  // own); the end, with why it failed, comes through aCall. Always true.
  bool TestScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                  const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                  const TScriptTestCall& aCall);
  TScriptTestRun& ScriptTestRun() const;

  TSession& Session() const { return *mSession; }
  TLogBook& Log() const { return *mLog; }
  TLocalServiceLink& LocalService() const { return *mLocalService; }
  TLocalDatasourceSettings& LocalSettings() const { return *mLocalSettings; }
  TCloudRecognitions& Recognitions() const { return *mRecognitions; }
  TRecognitionChanges& Changes() const { return *mChanges; }
  TDatasourceRequestRouter& DatasourceRouter() const { return *mDatasourceRouter; }
  TScriptTrigger& ScriptTrigger() const { return *mScriptTrigger; }
  TRecognitionSettingDialogs& SettingDialogs() const { return *mSettingDialogs; }
  TCompanionPrograms& Companions() const { return *mCompanions; }
  TRecognitionWizardLink& RecognitionWizard() const { return *mRecognitionWizard; }
  TSecondTimerSchedule& Schedule() { return mSchedule; }
  TVantiroConfiguration2014DatasourcePool& DatasourcePool() const { return *mDatasourcePool; }
  TScriptManager& ScriptManager() const { return *mScriptManager; }
  TScreenpopExecuter2014& ScreenpopExecuter() const;
  TMessageWindow& MessageHandler() const { return *mMessageHandler; }
  TVantiroConfiguration2014ConfigurationForm& ConfigurationForm() const { return *mConfigurationForm; }
  TVantiroConfiguration2014SplashForm& SplashForm() const { return *mSplashForm; }
  TVantiroConfiguration2014LoginForm& LoginForm() const { return *mLoginForm; }
  TVantiroConfiguration2014Translator& Translator() const { return *mTranslator; }
  QString InstalledProgramVersion() const { return mInstalledProgramVersion; }

 private:
  // TRecognitionView, on the configuration window.
  QString SelectedReplicatorId() const override;
  int SelectedScriptIndex() const override;
  void SelectReplicator(const QString& aId, int aScriptIndex) override;
  void RepaintReplicators() override;
  void MirakoStateChanged() override;
  void ReplicatorSynchronizationMessage(const QString& aId, const QString& aError) override;

  void CreateParts();
  void CreateConfigurationForm();
  void ConnectConfigurationForm();
  void ConnectLoginForm();
  void CreateUpdates();
  void ConnectLocalService();
  void WarnOfPasswordOnCommandLine();
  void CreateRecognitionWizard();
  bool OnMessage(int aMessage, qintptr aWParam);
  QString Translate(const QString& aText) const;
  void ShowSignInError(const QString& aError);
  void ShowSignInForm();
  void LoadSignInData();
  void SaveSignInData();
  void ClearSignInData();
  void ReadScripts();
  bool ClientInstalled() const;

  std::unique_ptr<TMessageWindow> mMessageHandler;
  std::unique_ptr<THttpsWithCertCheckAsync> mHttpsWithCertCheckAsync;
  std::unique_ptr<THttpsWithCertCheckAsyncWithErrors> mHttpsWithCertCheckAsyncCloudRUCS;
  std::unique_ptr<TVantiroConfiguration2014Translator> mTranslator;
  std::unique_ptr<TSession> mSession;
  std::unique_ptr<TLogBook> mLog;
  std::unique_ptr<TIntegrationServiceClient> mIntegrationService;
  std::unique_ptr<TLocalServiceLink> mLocalService;
  std::unique_ptr<TLocalDatasourceSettings> mLocalSettings;
  std::unique_ptr<TVantiroConfiguration2014DatasourcePool> mDatasourcePool;
  std::unique_ptr<TCloudRecognitions> mRecognitions;
  std::unique_ptr<TRecognitionChanges> mChanges;
  std::unique_ptr<TDatasourceRequestRouter> mDatasourceRouter;
  std::unique_ptr<TScriptTrigger> mScriptTrigger;
  std::unique_ptr<TVantiroConfiguration2014ConfigurationForm> mConfigurationForm;
  std::unique_ptr<TRecognitionSettingDialogs> mSettingDialogs;
  std::unique_ptr<TVantiroConfiguration2014LoginForm> mLoginForm;
  std::unique_ptr<TSelvaneLoginForm> mSelvaneLoginForm;  // made at start, never shown
  std::unique_ptr<TScriptManager> mScriptManager;
  std::unique_ptr<TScriptTestDesk> mScriptTests;
  std::unique_ptr<TVantiroConfiguration2014SplashForm> mSplashForm;
  std::unique_ptr<TCompanionPrograms> mCompanions;
  std::unique_ptr<TRecognitionWizardLink> mRecognitionWizard;
  std::unique_ptr<TScriptWizardLink> mScriptWizard;
  std::unique_ptr<QTimer> mSecondTimer;
  // mSecondCounter and the three countdowns with the pending scheduler check.
  TSecondTimerSchedule mSchedule;
  QString mInstalledProgramVersion;
};
