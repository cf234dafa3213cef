#include "tools/local-service-sim/LocalServiceSimulator.h"

#include <QDateTime>
#include <QStringList>
#include <cstdio>

#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeMessageProtection.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipePartnerCheck.h"
#include "platform/ComputerIdentity.h"
#include "platform/Registry.h"
#include "tools/local-service-sim/ServiceEvents.h"
#include "tools/local-service-sim/SimulatedSynchronisation.h"
#include "tools/local-service-sim/SourceReaders.h"
#include "tools/local-service-sim/SourceTable.h"

namespace {

QString CommandName(const TJsonValue& aCommand) {
  const QString name = JsonRead::String(aCommand, u"Command");
  return name.isEmpty() ? JsonRead::String(aCommand, u"command") : name;
}

QString Param(const TJsonValue& aCommand, std::u16string_view aName) {
  const TJsonValue* params = JsonRead::ObjectMember(aCommand, u"Params");
  return params ? JsonRead::String(*params, aName) : QString();
}

bool IsExtraPassCommand(const QString& aMessage) {
  const TJsonDocument document(aMessage);
  return document.Object() && JsonRead::String(*document.Object(), u"command") == QLatin1String("extrapass");
}

}  // namespace

std::span<const TLocalServiceSimulator::TCommand> TLocalServiceSimulator::Commands() {
  static const TCommand kCommands[] = {
      {u"extrapass", &TLocalServiceSimulator::ExtraPass},
      {u"SignIn", &TLocalServiceSimulator::SignIn},
      {u"SignOut", &TLocalServiceSimulator::SignOut},
      {u"CheckScheduler", &TLocalServiceSimulator::CheckScheduler},
      {u"WizardGetData", &TLocalServiceSimulator::WizardGetData},
      {u"WizardGetInfo", &TLocalServiceSimulator::WizardGetInfo},
      {u"SetDatasourceSettingsLocal", &TLocalServiceSimulator::SetDatasourceSettingsLocal},
  };
  return kCommands;
}

TLocalServiceSimulator::TLocalServiceSimulator(const TLocalServiceOptions& aOptions)
    : mOptions(aOptions),
      mState(aOptions.StateFile),
      mWizardRequests(aOptions.FailRequests),
      mProduct(aOptions.Product) {
  mKeepAliveTimer.setInterval(mOptions.KeepAliveSeconds * 1000);
  QObject::connect(&mKeepAliveTimer, &QTimer::timeout, [this] { SendKeepAlive(); });
}

TLocalServiceSimulator::~TLocalServiceSimulator() {
  if (mLink) mLink->ClearEvents();
}

void TLocalServiceSimulator::Log(const QString& aText) {
  std::fprintf(stderr, "local-service-sim %s: %s\n",
               qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"))), qPrintable(aText));
  std::fflush(stderr);
}

QByteArray TLocalServiceSimulator::StoredExtraPass(const QString& aProduct) {
  const QString key = QStringLiteral("Software\\") + aProduct + QStringLiteral("\\Recognition Configuration Tool");
  return UnprotectStoredExtraPass(TRegistry::CurrentUser().ReadString(key, QStringLiteral("ExtraPass")));
}

bool TLocalServiceSimulator::Start(QString& aError) {
  if (!mState.Load(aError)) return false;
  mLink = std::make_unique<TPipeClientServer>(kRUCSPipeName, QStringConverter::Utf16LE);
  if (!mLink->HasServer()) {
    aError =
        QStringLiteral("cannot serve ") + PipeSocketPath(kRUCSPipeName) + QStringLiteral(": ") + mLink->ServerError();
    return false;
  }
  mLink->SetOnLog([](const QString& aText) { Log(aText); });
  mLink->SetOnException([](const QString& aText) { Log(aText); });
  mLink->SetOnReceivedData([this](const QString& aMessage) { OnReceivedData(aMessage); });
  if (!mOptions.SkipPeerCheck)
    mLink->SetOnVerifyPipeServerPartner([this](qint64 aProcessId, const QString& aExecutablePath) {
      return IsAcceptedPipePartner(aProcessId, mWriterPaths, aExecutablePath);
    });
  Log(QStringLiteral("serving ") + PipeSocketPath(kRUCSPipeName));
  mExtraPass = StoredExtraPass(mProduct);
  mKeepAliveTimer.start();
  Send(ServiceEvents::AuthMe(), false);
  return true;
}

void TLocalServiceSimulator::OnReceivedData(const QString& aMessage) {
  const QString text = ReadMessage(aMessage);
  if (text.isEmpty()) {
    // Another extra pass than the tool's: ask the tool for it again.
    Log(QStringLiteral("a message could not be unprotected; asking the tool to authenticate"));
    mExtraPass = StoredExtraPass(mProduct);
    Send(ServiceEvents::AuthMe(), false);
    return;
  }
  try {
    const TJsonDocument document(text);
    if (!document.Object())
      return Send(ServiceEvents::CommandError(QStringLiteral("The message is not a JSON object")), true);
    Dispatch(*document.Object());
  } catch (const EJsonReadFault&) {
    Send(ServiceEvents::CommandError(QStringLiteral("A number of the command is out of range")), true);
  }
}

QString TLocalServiceSimulator::ReadMessage(const QString& aMessage) const {
  // Only the extra-pass command comes in the clear.
  return IsExtraPassCommand(aMessage) ? aMessage : UnprotectPipeMessage(aMessage, mExtraPass);
}

void TLocalServiceSimulator::Dispatch(const TJsonValue& aCommand) {
  const QString name = CommandName(aCommand);
  for (const TCommand& command : Commands()) {
    if (QStringView(name) != QStringView(command.Name.data(), qsizetype(command.Name.size()))) continue;
    Log(QStringLiteral("command ") + name);
    return (this->*command.Handle)(aCommand);
  }
  Log(QStringLiteral("unknown command ") + name);
  Send(ServiceEvents::CommandError(QStringLiteral("Unknown command '") + name + u'\''), true);
}

void TLocalServiceSimulator::ExtraPass(const TJsonValue& aCommand) {
  // This service serves one user: the one it runs as.
  if (JsonRead::String(aCommand, u"userkey") != UserSecurityIdentifier()) {
    Log(QStringLiteral("extra pass of another user ignored"));
    return;
  }
  const QString product = JsonRead::String(aCommand, u"product");
  if (!product.isEmpty()) mProduct = product;
  // A new extra pass may come from a restarted tool: check it anew.
  mWriterPaths.Clear();
  TPipeClientServer::ClearProcessServicePaths();
  mExtraPass = StoredExtraPass(mProduct);
  if (mExtraPass.isEmpty()) return Log(QStringLiteral("no extra pass stored for ") + mProduct);
  Send(ServiceEvents::SendSignInData(), true);
}

void TLocalServiceSimulator::SignIn(const TJsonValue& aCommand) {
  const QString userName = Param(aCommand, u"Username");
  if (userName.isEmpty() || UnprotectSignInPassword(Param(aCommand, u"Password")).isEmpty())
    return Send(ServiceEvents::CommandError(QStringLiteral("Sign-in refused: user name or password missing")), true);
  mSignedInAs = userName;
  Send(ServiceEvents::SignedIn(mSignedInAs), true);
  Send(ServiceEvents::LocalDatasourceSettings(mState.LocalSettings()), true);
}

void TLocalServiceSimulator::SignOut(const TJsonValue&) {
  mSignedInAs.clear();
  Send(ServiceEvents::SignedOut(), true);
}

void TLocalServiceSimulator::CheckScheduler(const TJsonValue&) {
  QStringList recognitions = mOptions.LocalRecognitions;
  for (const auto& settings : mState.LocalSettings())
    if (!recognitions.contains(settings.IntegrationGuid, Qt::CaseInsensitive))
      recognitions.append(settings.IntegrationGuid);
  if (recognitions.isEmpty()) Log(QStringLiteral("no local recognition to synchronise"));
  for (const QString& guid : recognitions) StartSynchronisation(guid);
}

void TLocalServiceSimulator::StartSynchronisation(const QString& aIntegrationGuid) {
  if (mSynchronisations.count(aIntegrationGuid) != 0) return;
  mSynchronisations.emplace(aIntegrationGuid,
                            std::make_unique<TSimulatedSynchronisation>(
                                aIntegrationGuid, RecordsOf(aIntegrationGuid), mOptions.SyncSeconds, mOptions.FailSync,
                                [this](const QString& aGuid, const TProgressReport& aReport) {
                                  Send(ServiceEvents::ReplicationProgress(aGuid, aReport), true);
                                },
                                [this](const QString& aGuid) { SynchronisationFinished(aGuid); }));
}

// A recognition whose settings name a readable source has that source's records.
qint64 TLocalServiceSimulator::RecordsOf(const QString& aIntegrationGuid) const {
  const TJsonDocument settings(mState.DatasourceSettings(aIntegrationGuid));
  if (!settings.Object()) return mOptions.SyncRecords;
  TSourceTable table(0);
  QString error;
  if (!TSourceReaders::ReadTable(TSourceReaders::TypeOfSettings(*settings.Object()), settings.Object(), table, error))
    return mOptions.SyncRecords;
  return qMax<qint64>(table.RecordCount, 0);
}

void TLocalServiceSimulator::SynchronisationFinished(const QString& aIntegrationGuid) {
  // Called from the run's own timer: it is freed once that has returned.
  QTimer::singleShot(0, [this, aIntegrationGuid] { mSynchronisations.erase(aIntegrationGuid); });
}

void TLocalServiceSimulator::WizardGetData(const TJsonValue& aCommand) { Answer(mWizardRequests.GetData(aCommand)); }

void TLocalServiceSimulator::WizardGetInfo(const TJsonValue& aCommand) { Answer(mWizardRequests.GetInfo(aCommand)); }

void TLocalServiceSimulator::Answer(const QString& aResponse) {
  if (mOptions.AnswerDelayMs == 0) return Send(aResponse, true);
  QTimer::singleShot(mOptions.AnswerDelayMs, [this, aResponse] { Send(aResponse, true); });
}

void TLocalServiceSimulator::SetDatasourceSettingsLocal(const TJsonValue& aCommand) {
  const QString guid = Param(aCommand, u"IntegrationGuid");
  QString error;
  if (guid.isEmpty() || !mState.SetDatasourceSettings(guid, Param(aCommand, u"DatasourceSettings"), error))
    return Send(ServiceEvents::CommandError(guid.isEmpty() ? QStringLiteral("IntegrationGuid missing") : error), true);
  Send(ServiceEvents::LocalDatasourceSettings(mState.LocalSettings()), true);
}

void TLocalServiceSimulator::SendKeepAlive() {
  if (mExtraPass.isEmpty()) return;
  QStringList tasks;
  for (const auto& synchronisation : mSynchronisations) tasks.append(synchronisation.first);
  Send(ServiceEvents::KeepAlive(mSignedInAs, tasks), true);
}

void TLocalServiceSimulator::Send(const QString& aMessage, bool aProtect) {
  const QString message = aProtect ? ProtectPipeMessage(aMessage, mExtraPass) : aMessage;
  const QString error = mOptions.SkipPeerCheck ? mLink->PostMessage(kPiloPipeName, message)
                                               : mLink->PostMessageCheckCertCompany(kPiloPipeName, message);
  if (!error.isEmpty()) Log(QStringLiteral("sending to the tool failed: ") + error);
}
