/*
 * Carries messages between the tool and the local recognition service over a named pipe. Outgoing
 * text passes through SendToService, which logs it, protects it on request with the session's
 * extra pass and posts it without waiting. Incoming text is decoded with the same pass and handed
 * to the message layer, whose requests for a hand-shake or sign-in data come back as further
 * sends. Connect must run before pipe messages arrive here.
 */
#include "app/service/LocalServiceLink.h"

#include "app/branding/BrandingValues.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeMessageProtection.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipePartnerCheck.h"
#include "comm/pipe/ProcessPathCache.h"
#include "comm/pipe/RUCSApi.h"
#include "platform/ComputerIdentity.h"
#include "platform/ServiceControl.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

// The message layer's handlers are set here, but the pipe's wait for Connect. CreateServiceControl
// may give null, which the service methods below check for.
TLocalServiceLink::TLocalServiceLink(TSession& aSession, TLogBook& aLog)
    : mSession(aSession),
      mLog(aLog),
      mRUCSApi(std::make_unique<TRUCSApi>()),
      mProcessServicePaths(std::make_unique<TProcessPathCache>()),
      mPipeClientServer(std::make_unique<TPipeClientServer>(kPiloPipeName, QStringConverter::Utf16LE)),
      mServiceControl(CreateServiceControl()) {
  mRUCSApi->SetOnAuthMe([this] { RenewPipeHandshake(); });
  mRUCSApi->SetOnSendSigninData([this] { SendSignInData(); });
}

// Defined here because the unique_ptr members need their complete types to be destroyed, and the
// header only declares them.
TLocalServiceLink::~TLocalServiceLink() = default;

void TLocalServiceLink::Connect() {
  mPipeClientServer->SetOnReceivedData([this](const QString& aMessage) { OnPipeMessage(aMessage); });
  mPipeClientServer->SetOnVerifyPipeServerPartner([this](qint64 aProcessId, const QString& aExecutable) {
    return IsAcceptedPipePartner(aProcessId, *mProcessServicePaths, aExecutable);
  });
}

void TLocalServiceLink::Disconnect() { mPipeClientServer->ClearEvents(); }

// True means queued, not delivered: a later failure is logged and then passed to aFailed, if one
// was given.
bool TLocalServiceLink::SendToService(const QString& aText, bool aProtect, TSendFailed aFailed) {
  if (aText.isEmpty()) return false;
  mLog.AddLogLine(QStringLiteral("[PIPE TX] ") + aText);
  // The pass is read at the moment of the call, so a message already posted keeps the pass it was
  // protected with.
  const QString message = aProtect ? ProtectPipeMessage(aText, mSession.PipeExtraPass()) : aText;
  // A service that accepts and never reads must not hold up the window.
  mPipeClientServer->PostMessageCheckCertCompanyAsync(
      kRUCSPipeName, message, [this, failed = std::move(aFailed)](const QString& aError) {
        if (aError.isEmpty()) return;
        mLog.AddLogLine(QStringLiteral("[PIPE TX FAILED E=") + aError);
        if (failed) failed(aError);
      });
  return true;
}

void TLocalServiceLink::OnPipeMessage(const QString& aMessage) {
  const QString text = ReadServiceMessage(aMessage, mSession.PipeExtraPass());
  mLog.AddLogLine(QStringLiteral("[PIPE RX] ") + text);
  // Raised before the message is processed, so even an undecodable one counts as a sign of life
  // from the service.
  mMessageReceivedEvent();
  // An undecodable message may be anything, a secret among it: only its size is logged.
  const QString error =
      text.isEmpty() ? QStringLiteral("Empty decoded pipe message (%1 characters).").arg(aMessage.size())
                     : mRUCSApi->ProcessRUCSMessage(text);
  if (!error.isEmpty()) mLog.Log(eVantiro2014CommunicationLogTypePilo, error);
}

// Both path caches are emptied before sending, so that the partner check does not rely on a
// process seen before a restart. The message goes unprotected, since a service still without the
// pass could not read a protected one.
void TLocalServiceLink::RenewPipeHandshake() {
  mProcessServicePaths->Clear();
  TPipeClientServer::ClearProcessServicePaths();
  SendToService(TRUCSApi::GetPipeExtraPassMessage(UserSecurityIdentifier(), TBrandingValues::Current().Product), false);
}

void TLocalServiceLink::SendSignInData() {
  const TBrandingValues& brand = TBrandingValues::Current();
  // Fetched at the moment the service asks, so this class keeps no copy of the password.
  const TServiceCredentials credentials = mCredentialsEvent();
  SendToService(TRUCSApi::SignInMessage(credentials.Username, credentials.Password,
                                        {brand.Product, brand.SigninMethod, brand.PasswordEncryption}),
                true);
}

void TLocalServiceLink::SendSignOut() { SendToService(TRUCSApi::SignOutMessage(), true); }

int TLocalServiceLink::ServiceState() const { return mServiceControl ? int(mServiceControl->State()) : 0; }

void TLocalServiceLink::StartService() {
  if (mServiceControl) mServiceControl->Start();
}

void TLocalServiceLink::RestartService() {
  if (mServiceControl) mServiceControl->Restart();
}

// The handlers set on aForm hold this link, and the last two hold aForm by reference: each must
// live as long as the other can still call it.
void TLocalServiceLink::ServeConfigurationForm(TVantiroConfiguration2014ConfigurationForm& aForm) {
  aForm.SetOnGetIntegrationState([this](const QString& aId) { return mRUCSApi->GetRUCSIntegrationProgressInfo(aId); });
  aForm.SetOnGetRUCSSignedInAs([this] { return mRUCSApi->RUCSSignedInAs(); });
  aForm.SetOnGetRUCSState([this] { return ServiceState(); });
  aForm.SetOnRUCSStart([this] { StartService(); });
  aForm.SetOnRUCSRestart([this] { RestartService(); });
  SetOnMessageReceived([&aForm] { aForm.RUCSMessageReceived(); });
  mRUCSApi->SetOnStateChanged([&aForm] { aForm.RUCSStateChanged(); });
}
