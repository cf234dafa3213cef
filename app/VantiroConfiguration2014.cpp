#include "app/VantiroConfiguration2014.h"

#include "app/SelvaneLoginForm.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

#include "app/CommandLine.h"
#include "app/RecognitionSettingDialogs.h"
#include "app/RecognitionWizardLink.h"
#include "app/ScriptTestDesk.h"
#include "app/ScriptWizardLink.h"
#include "app/VantiroConfiguration2014LoginForm.h"
#include "app/VantiroConfiguration2014SplashForm.h"
#include "app/branding/BrandingValues.h"
#include "app/branding/VantiroConfiguration2014Translator.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/DatasourceRequestRouter.h"
#include "app/cloud/IntegrationServiceClient.h"
#include "app/cloud/LocalDatasourceSettings.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/cloud/RecognitionSummary.h"
#include "app/cloud/ScriptTrigger.h"
#include "app/log/LogBook.h"
#include "app/service/LocalServiceLink.h"
#include "app/session/Session.h"
#include "app/updates/CompanionPrograms.h"
#include "comm/HttpsWithCertCheckAsync.h"
#include "comm/HttpsWithCertCheckAsyncWithErrors.h"
#include "comm/MessageNumbers.h"
#include "comm/pipe/RUCSApi.h"
#include "datasources/SignedInTenant.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "platform/ComputerIdentity.h"
#include "platform/MessageWindow.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/SystemSettings.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "scripts/ScriptManager.h"
#include "ui/config/ConfigurationFormSettings.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

constexpr int kBulkLogIdentifier = 1;
constexpr int kBulkLogTimeoutMs = 3000;

QString InstalledVersion(const QString& aInstallerIdSetting) {
  return TRegistry::LocalMachine().ReadString(TRegistry::UninstallKey(TSystemSettings::Value(aInstallerIdSetting)),
                                              QStringLiteral("DisplayVersion"));
}

}  // namespace

TVantiroConfiguration2014::TVantiroConfiguration2014() {
  mMessageHandler = std::make_unique<TMessageWindow>();
  mMessageHandler->SetHandler(
      [this](int aMessage, qintptr aWParam, qintptr) { return OnMessage(aMessage, aWParam); });
  mHttpsWithCertCheckAsync = std::make_unique<THttpsWithCertCheckAsync>();
  mHttpsWithCertCheckAsyncCloudRUCS = std::make_unique<THttpsWithCertCheckAsyncWithErrors>();
  mTranslator = std::make_unique<TVantiroConfiguration2014Translator>();
  mSelvaneLoginForm = std::make_unique<TSelvaneLoginForm>();
  CreateParts();
  mLog->ListenToTransport(mMessageHandler.get());
  mScriptTests = std::make_unique<TScriptTestDesk>(TScriptTestDesk::TCollaborators{
      *mScriptTrigger, *mLog, [this](const QString& aText) { return Translate(aText); },
      [this] { return int(mTranslator->LanguageId()); }, [this] { return mConfigurationForm.get(); },
      mMessageHandler->Handle()});
  CreateConfigurationForm();
  mSettingDialogs = std::make_unique<TRecognitionSettingDialogs>(TRecognitionSettingDialogs::TCollaborators{
      *mSession, *mDatasourcePool, *mRecognitions, *mChanges, mConfigurationForm.get(),
      [this](const QString& aText) { return Translate(aText); }});
  mSettingDialogs->ServeConfigurationForm(*mConfigurationForm);
  mLoginForm = std::make_unique<TVantiroConfiguration2014LoginForm>();
  ConnectLoginForm();
  mScriptManager = std::make_unique<TScriptManager>();
  mSplashForm = std::make_unique<TVantiroConfiguration2014SplashForm>();
  CreateUpdates();
  CreateRecognitionWizard();
  // The timer is stopped while a tick runs, so ticks never overlap.
  mSecondTimer = std::make_unique<QTimer>();
  mSecondTimer->setInterval(1000);
  mSecondTimer->setSingleShot(true);
  QObject::connect(mSecondTimer.get(), &QTimer::timeout, [this] { SecondTimerTick(); });
  mSecondTimer->start();
  mInstalledProgramVersion = InstalledVersion(QStringLiteral("ToolInstallerId"));
  QApplication::setApplicationDisplayName(TBrandingValues::Current().Application);
}

TVantiroConfiguration2014::~TVantiroConfiguration2014() {
  TLogBook::StopListeningToTransport();
  PublishSignedInTenantGuid(QString());
  // The link's threads end first, so no message arrives while the rest goes.
  mLocalService.reset();
  mScriptTests.reset();  // stops a running test and waits for its thread
  mSecondTimer.reset();
  mConfigurationForm->SetMessageHandler(0);
  mMessageHandler.reset();
  mHttpsWithCertCheckAsyncCloudRUCS.reset();
  mHttpsWithCertCheckAsync.reset();
}

void TVantiroConfiguration2014::CreateParts() {
  mSession = std::make_unique<TSession>();
  mLog = std::make_unique<TLogBook>(mSession->Identity());
  mLog->SetBulkLogSender([this](const QString& aUrl, const QString& aBody) {
    mHttpsWithCertCheckAsync->PostBearerAuth(kBulkLogIdentifier, aUrl, aBody, mSession->SignInResult().SecurityToken,
                                             QStringLiteral("application/json"), QString(), kBulkLogTimeoutMs);
  });
  mSession->Service().SetOnTranslate([this](const QString& aText) { return Translate(aText); });
  mSession->Service().SetOnLog([this](const QString& aLine) {
    mLog->AddLogLine(aLine);
    mLog->Log(eVantiro2014CommunicationLogTypeTobrin, aLine);
  });
  mIntegrationService = std::make_unique<TIntegrationServiceClient>(mSession->Identity());
  mIntegrationService->SetOnLog(
      [this](const QString& aLine) { mLog->Log(eVantiro2014CommunicationLogTypeMirako, aLine); });
  mLocalService = std::make_unique<TLocalServiceLink>(*mSession, *mLog);
  mLocalSettings = std::make_unique<TLocalDatasourceSettings>(*mLocalService);
  mDatasourcePool = std::make_unique<TVantiroConfiguration2014DatasourcePool>();
  mDatasourcePool->SetOnTranslate([this](const QString& aText) { return Translate(aText); });
  mDatasourcePool->SetOnSendToCrmConnector([this](const QString& aText) { return mLocalService->SendToService(aText, true); });
  const TRecognitionContext context{*mSession,          *mIntegrationService, mSchedule, *this,
                                    mLocalService->RUCSApi(), *mLocalSettings,      *mLog};
  mRecognitions = std::make_unique<TCloudRecognitions>(context, *mHttpsWithCertCheckAsync);
  mChanges = std::make_unique<TRecognitionChanges>(context, *mRecognitions, *mLocalService, *mDatasourcePool);
  mDatasourceRouter = std::make_unique<TDatasourceRequestRouter>(TDatasourceRequestRouter::TCollaborators{
      *mSession, *mDatasourcePool, *mIntegrationService, *mHttpsWithCertCheckAsyncCloudRUCS, *mLocalService, *mLog,
      mMessageHandler->Handle()});
  mScriptTrigger = std::make_unique<TScriptTrigger>(*mSession, *mIntegrationService, *mLog);
  mHttpsWithCertCheckAsync->SetOnResponse(
      [this](qint32 aIdentifier, const QString& aResponse, const QString&, qint32 aResponseCode) {
        mRecognitions->OnAsyncResponse(aIdentifier, aResponse, aResponseCode);
      });
  mRecognitions->SetOnTokenRefused([this] { RenewRefusedToken(); });
  mHttpsWithCertCheckAsyncCloudRUCS->SetOnResponse(
      [this](qint32 aIdentifier, const QString& aResponse, const QString& aError, qint32) {
        mDatasourceRouter->OnCloudResponse(aIdentifier, aResponse, aError);
      });
  ConnectLocalService();
}

TScriptTestRun& TVantiroConfiguration2014::ScriptTestRun() const { return mScriptTests->Run(); }
TScreenpopExecuter2014& TVantiroConfiguration2014::ScreenpopExecuter() const { return mScriptTests->Executer(); }

bool TVantiroConfiguration2014::TestScript(
    const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields, const TScriptTestCall& aCall) {
  return mScriptTests->Test(aScript, aDatasourceFields, aCall);
}

void TVantiroConfiguration2014::ConnectLocalService() {
  TRUCSApi& api = mLocalService->RUCSApi();
  mLocalService->SetOnCredentials([this] {
    return TServiceCredentials{mLoginForm->GetUsername(), mLoginForm->GetPassword()};
  });
  api.SetOnShowLogs([this] { mLog->ShowLogForm(); });
  // A synchronisation that ended (or vanished) changes what the list shows.
  api.SetOnIntegrationStateChanged([this](const QString& aGuid) {
    mConfigurationForm->IntegrationStateChanged(aGuid);
    const TRUCSIntegrationProgressInfoRecord* state = mLocalService->RUCSApi().RUCSIntegrationStates().Find(aGuid);
    if (!state || state->TaskStatus == QLatin1String("Completed")) mRecognitions->ScheduleReplicatorListRequest(2);
  });
  api.SetOnSetLocalDatasourceSettings([this](const QString& aCommaText) {
    mLocalSettings->Take(aCommaText);
    mRecognitions->MergeLocalSettings();
    RepaintReplicators();
  });
  api.SetOnGetDataResponse([this](const QString& aId, const QString& aError, const QString& aResult) {
    mDatasourceRouter->DeliverDatasourceResponse(false, aId, aError, aResult);
  });
  api.SetOnGetInfoResponse([this](const QString& aId, const QString& aError, const QString& aResult) {
    mDatasourceRouter->DeliverDatasourceResponse(true, aId, aError, aResult);
  });
}

void TVantiroConfiguration2014::ConnectLoginForm() {
  mLoginForm->SetOnTranslate([this](const QString& aText) { return Translate(aText); });
  mLoginForm->SetOnSignIn([this] {
    if (SignIn()) SaveSignInData();
  });
  mLoginForm->SetOnClearSignInData([this] { ClearSignInData(); });
  mLoginForm->setWindowTitle(TBrandingValues::Current().Application);
}

void TVantiroConfiguration2014::CreateUpdates() {
  mCompanions = std::make_unique<TCompanionPrograms>(TCompanionPrograms::TCollaborators{
      *mSession, mRecognitions->ReplicatorList(), TSystemSettings::ProgramFolder(),
      mDatasourcePool->GetDatasourceTypeIdentifier(89), [this](const QString& aText) { return Translate(aText); },
      [this] { return int(mTranslator->LanguageId()); }, [this] { return mInstalledProgramVersion; },
      [this](const QString& aLine) { mLog->AddLogLine(aLine); }});
  mCompanions->Serve(*mLoginForm, *mConfigurationForm, *mRecognitions);
}

QString TVantiroConfiguration2014::Translate(const QString& aText) const {
  return mTranslator ? mTranslator->Translate(aText) : aText;
}

void TVantiroConfiguration2014::ActivateApplication() {
  QWidget* window = mLoginForm->isVisible() ? static_cast<QWidget*>(mLoginForm.get()) : mConfigurationForm.get();
  if (window == mConfigurationForm.get()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

void TVantiroConfiguration2014::Start(const QStringList& aArguments) {
  if (const auto languageId = mSession->Store().LoadLanguageId()) mTranslator->SetLanguageId(quint16(*languageId));
  mLoginForm->LanguageChanged();
  ReloadScriptsAndLanguage();

  const TStartCredentials credentials = StartCredentials(aArguments);
  if (credentials.PasswordOnCommandLine) WarnOfPasswordOnCommandLine();
  if (!credentials.Username.isEmpty() && !credentials.Password.isEmpty()) {
    mLoginForm->ShowSignInData({true, credentials.Username, credentials.Password});
  } else {
    LoadSignInData();
  }

  if (mLoginForm->GetRememberMe() && !mLoginForm->GetUsername().isEmpty() && !mLoginForm->GetPassword().isEmpty())
    SignIn();
  else
    ShowSignInForm();
  mLocalService->Connect();
}

void TVantiroConfiguration2014::WarnOfPasswordOnCommandLine() {
  const QString warning = QStringLiteral(
      "[START] The password given as password= on the command line can be read by every user of this computer; "
      "hand it over with --password-fd instead.");
  qWarning().noquote() << warning;
  mLog->AddLogLine(warning);
}

void TVantiroConfiguration2014::Stop() {
  mLog->FlushLogQueue(true);
  mLocalService->Disconnect();
}

bool TVantiroConfiguration2014::SignIn() {
  mLog->ClearQueue();
  mLoginForm->ShowState(Translate(QStringLiteral("Contacting the verification server")),
                        TVantiroConfiguration2014LoginForm::kWarningColor);
  mLoginForm->hide();
  mSplashForm->show();
  mSplashForm->ShowState(Translate(QStringLiteral("Signing in")), Translate(QStringLiteral("Verifying credentials")));
  // The splash window goes whenever this sequence ends, however it ends.
  const auto hideSplash = qScopeGuard([this] { mSplashForm->hide(); });

  const QString error = mSession->SignIn(mLoginForm->GetUsername(), mLoginForm->GetPassword());
  if (!error.isEmpty()) {
    ShowSignInError(error);
    return false;
  }
  PublishSignedInTenantGuid(mSession->SignInResult().TenantGuid);
  mLog->FlushLogQueue(false);

  mSchedule.ScheduleReplicatorList(TSecondTimerSchedule::kListPollSeconds);
  mSchedule.ScheduleReplicatorProgress(TSecondTimerSchedule::kProgressPollSeconds);
  mLoginForm->ShowState(Translate(QStringLiteral("Enter your $BrandProductHeader credentials")),
                        TVantiroConfiguration2014LoginForm::kPromptColor);

  mSplashForm->ShowState(Translate(QStringLiteral("Signing in")), Translate(QStringLiteral("Retrieving recognition data")));
  mRecognitions->RequestIntegrationList();
  mSplashForm->ShowState(Translate(QStringLiteral("Initializing")), Translate(QStringLiteral("Reading scripts")));
  ReadScripts();
  mConfigurationForm->RUCSStartGracePeriod();
  mConfigurationForm->StateSignedIn();
  mConfigurationForm->show();

  if (!mSession->CreatePipeExtraPass())
    QMessageBox::critical(nullptr, TBrandingValues::Current().Application, QStringLiteral("Unable to create extrapass"));
  mLocalService->RenewPipeHandshake();
  return true;
}

void TVantiroConfiguration2014::ShowSignInError(const QString& aError) {
  mConfigurationForm->hide();
  mLoginForm->ShowState(Translate(aError), TVantiroConfiguration2014LoginForm::kWarningColor);
  ShowSignInForm();
}

void TVantiroConfiguration2014::ShowSignInForm() {
  mLoginForm->ShowEx();
  mLoginForm->raise();
  mLoginForm->activateWindow();
}

void TVantiroConfiguration2014::SignOut() {
  mLog->FlushLogQueue(false);
  mLoginForm->SetPassword(QString());
  mSession->SignOut();
  PublishSignedInTenantGuid(QString());
  SaveSignInData();
  mConfigurationForm->StateSignedOut();
  mLoginForm->ShowState(Translate(QStringLiteral("Enter your $BrandProductHeader credentials")),
                        TVantiroConfiguration2014LoginForm::kPromptColor);
  ShowSignInForm();
  mSchedule.ScheduleReplicatorList(-1);
  mSchedule.ScheduleReplicatorProgress(-1);
}

void TVantiroConfiguration2014::CheckSecurityToken() {
  switch (mSession->CheckSecurityToken()) {
    case TSession::TTokenCheck::eExpired:
      SignOut();
      break;
    case TSession::TTokenCheck::eRenewed:
      ReloadScriptsAndLanguage();
      break;
    case TSession::TTokenCheck::eUnchanged:
      break;
  }
}

// The cloud refused a token the clock still calls valid (revoked, or the
// cloud's clock differs): renew it at once instead of polling with it until
// it runs out. A failed renewal stays silent; the next refusal tries again.
void TVantiroConfiguration2014::RenewRefusedToken() {
  if (!mSession->SignedIn() || !mSession->RenewToken()) return;
  ReloadScriptsAndLanguage();
  mSchedule.ScheduleReplicatorList(1);
}

void TVantiroConfiguration2014::ReadScripts() {
  mScriptManager->ReadScripts(TSystemSettings::ProgramFolder() + QStringLiteral("/scripts"), mTranslator->LanguageId());
}

void TVantiroConfiguration2014::ReloadScriptsAndLanguage() {
  if (mSession->SignedIn()) ReadScripts();
  mLoginForm->LanguageChanged();
  mConfigurationForm->LanguageChanged();
  mRecognitionWizard->LanguageChanged();
}

void TVantiroConfiguration2014::LoadSignInData() { mLoginForm->ShowSignInData(mSession->Store().LoadSignInData()); }

void TVantiroConfiguration2014::SaveSignInData() { mSession->Store().SaveSignInData(mLoginForm->EnteredSignInData()); }

void TVantiroConfiguration2014::ClearSignInData() {
  mSession->Store().ClearSignInData();
  mLoginForm->SetUsername(QString());
  mLoginForm->SetPassword(QString());
}

void TVantiroConfiguration2014::SecondTimerTick() {
  mSecondTimer->stop();
  const TSecondTickActions actions = mSchedule.Tick();
  mConfigurationForm->SecondTick();
  mRecognitionWizard->SecondTick();
  if (actions.CheckSecurityToken) CheckSecurityToken();
  // A session that just ended takes this tick's requests with it: they would go out without a token.
  const bool signedIn = mSession->SignedIn();
  if (actions.CheckScheduler && signedIn) mChanges->CheckScheduler(actions.CheckSchedulerIntegrationGuid);
  if (actions.RequestIntegrationListAsync && signedIn) mRecognitions->RequestIntegrationListAsync();
  if (actions.FlushLogQueue) mLog->FlushLogQueue(false);
  if (actions.RequestIntegrationProgress && signedIn) mRecognitions->RequestIntegrationProgress();
  if (actions.RepaintOpenClient) mConfigurationForm->RepaintOpenClient();
  mSecondTimer->start();
}

bool TVantiroConfiguration2014::OnMessage(int aMessage, qintptr aWParam) {
  switch (aMessage) {
    case kMessageSignOut:
      mLocalService->SendSignOut();
      SignOut();
      return true;
    case kMessageScriptLibraryLog:
      mScriptTests->Executer().DllCallbackProc(reinterpret_cast<const TMessagePayload*>(aWParam));
      return true;
    case kMessageDataRequestFailed:
    case kMessageInfoRequestFailed:
      mDatasourceRouter->OnSendFailed(aMessage == kMessageInfoRequestFailed,
                                      reinterpret_cast<const TMessagePayload*>(aWParam));
      return true;
    default:
      return false;
  }
}

// ---- the configuration window ------------------------------------------------------

QString TVantiroConfiguration2014::SelectedReplicatorId() const { return mConfigurationForm->SelectedReplicatorId(); }
int TVantiroConfiguration2014::SelectedScriptIndex() const { return mConfigurationForm->SelectedScriptIndex(); }
void TVantiroConfiguration2014::SelectReplicator(const QString& aId, int aScriptIndex) {
  mConfigurationForm->SelectReplicator(aId, aScriptIndex);
}
void TVantiroConfiguration2014::RepaintReplicators() { mConfigurationForm->RepaintReplicators(); }
void TVantiroConfiguration2014::MirakoStateChanged() { mConfigurationForm->MirakoStateChanged(); }
void TVantiroConfiguration2014::ReplicatorSynchronizationMessage(const QString& aId, const QString& aError) {
  mConfigurationForm->ReplicatorSynchronizationMessage(aId, aError);
}

void TVantiroConfiguration2014::CreateConfigurationForm() {
  TConfigurationFormSettings settings;
  TBrandingValues::Current().FillConfigurationFormSettings(settings);
  settings.ProgramFolder = TSystemSettings::ProgramFolder();
  settings.ComputerName = ComputerName();
  mConfigurationForm = std::make_unique<TVantiroConfiguration2014ConfigurationForm>(settings);
  mConfigurationForm->SetMessageHandler(mMessageHandler->Handle());
  ConnectConfigurationForm();
  mConfigurationForm->hide();
  mConfigurationForm->Initialize();
}

void TVantiroConfiguration2014::ConnectConfigurationForm() {
  TVantiroConfiguration2014ConfigurationForm& form = *mConfigurationForm;
  const TSignInResultRecord& result = mSession->SignInResult();
  const TReplicatorList& list = mRecognitions->ReplicatorList();
  form.SetOnMirakoReset([this] { mRecognitions->RequestIntegrationList(); });
  form.SetOnGetClientInstalled([this] { return ClientInstalled(); });
  form.SetOnGetCurrentLanguageId([this] { return int(mTranslator->LanguageId()); });
  form.SetOnSetCurrentLanguageId([this](int aLanguageId) {
    if (aLanguageId == mTranslator->LanguageId()) return;
    mTranslator->SetLanguageId(quint16(aLanguageId));
    mSession->Store().SaveLanguageId(aLanguageId);
    ReloadScriptsAndLanguage();
  });
  form.SetOnGetDatasourceSummary(
      [this](const QString& aType, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
        return RecognitionSummary(*mDatasourcePool, [this](const QString& aText) { return Translate(aText); }, aType,
                                  aSettings);
      });
  form.SetOnGetDatasourceTypeLiveSearchMethod(
      [this](const QString& aType) { return mDatasourcePool->GetDatasourceTypeLiveSearchMethod(aType); });
  form.SetOnGetMirakoState([this] { return mRecognitions->MirakoState(); });
  form.SetOnGetMirakoTimeDifference([this] { return mRecognitions->MirakoTimeDifference(); });
  form.SetOnGetInstalledProgramVersion([this] { return mInstalledProgramVersion; });
  form.SetOnGetReplicatorCount([&list] { return list.Count(); });
  form.SetOnGetReplicatorId([&list](int aIndex) { return list.IdAt(aIndex); });
  form.SetOnGetReplicatorInfoRecord([&list](const QString& aId) { return list.Record(aId); });
  form.SetOnGetSigninResultBetaVersions([&result] { return result.BetaVersions; });
  form.SetOnGetSigninResultCurrentVersion([&result] { return result.CurrentVersion; });
  form.SetOnGetSigninResultCurrentVersionUpdateLink([&result] { return result.CurrentVersionUpdateLink; });
  form.SetOnGetSigninResultEmail([&result] { return result.Email; });
  form.SetOnGetSigninResultTenantName([&result] { return result.TenantName; });
  form.SetOnGetSigninResultUserName([&result] { return result.UserName; });
  mChanges->ServeConfigurationForm(form);
  form.SetOnTranslate([this](const QString& aText) { return Translate(aText); });
  mLocalService->ServeConfigurationForm(form);
  form.SetOnShellOpen([this](const QString& aTarget) {
    const QString error = ShellOpen(aTarget);
    if (!error.isEmpty())
      QMessageBox::information(mConfigurationForm.get(), TBrandingValues::Current().Application, Translate(error));
  });
}

void TVantiroConfiguration2014::CreateRecognitionWizard() {
  mRecognitionWizard = std::make_unique<TRecognitionWizardLink>(
      TRecognitionWizardLink::TCollaborators{*mSession, *mDatasourcePool, *mScriptManager, *mRecognitions, *mChanges,
                                             *mDatasourceRouter, *mLog,
                                             [this](const QString& aText) { return Translate(aText); },
                                             [this] { return int(mTranslator->LanguageId()); }},
      mConfigurationForm.get());
  mConfigurationForm->SetOnOpenWizardFormRecognition(
      [this](const QString& aId, TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType) {
        mRecognitionWizard->OpenRecognitionWizard(aId, aUpdateType);
      });
  mRecognitionWizard->SetOnOpenWebConfigurator([this] { mCompanions->OpenWebConfigurator(); });
  mRecognitionWizard->SetOnTestScript([this](const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                                             const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                             const TScriptTestCall& aCall) { return TestScript(aScript, aFields, aCall); });
  mScriptWizard = std::make_unique<TScriptWizardLink>(TScriptWizardLink::TCollaborators{
      *mScriptManager, *mRecognitions, *mChanges, [this](const QString& aText) { return Translate(aText); },
      [this] { return int(mTranslator->LanguageId()); }, [this] { ReadScripts(); },
      [this](const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
             const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
             const TScriptTestCall& aCall) { return TestScript(aScript, aFields, aCall); },
      mConfigurationForm.get()});
  mConfigurationForm->SetOnOpenWizardFormScript(
      [this](const QString& aId, int aScriptIndex) { OpenScriptWizard(aId, aScriptIndex); });
  mRecognitionWizard->SetOnDatasourceConfigurationStarted([this](const QString& aType) {
    const QString outlook =
        mDatasourcePool->GetDatasourceTypeIdentifier(TVantiroConfiguration2014DatasourcePool::cOutlookExporterPosition);
    if (aType == outlook) mCompanions->UpdateOutlookExporter(true, false);
  });
}

bool TVantiroConfiguration2014::ClientInstalled() const {
  return !InstalledVersion(QStringLiteral("ClientInstallerId")).isEmpty();
}

void TVantiroConfiguration2014::OpenScriptWizard(const QString& aReplicatorId, int aScriptIndex) {
  mScriptWizard->OpenScriptWizard(aReplicatorId, aScriptIndex);
}
