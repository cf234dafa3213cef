#include "comm/pipe/PipeClientServer.h"

#include <QStringEncoder>

#include "comm/pipe/PipeClient.h"
#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeSendThread.h"
#include "comm/pipe/PipeServer.h"
#include "platform/MessageWindow.h"

TPipeClientServer::TPipeClientServer(const QString& aServerPipe, QStringConverter::Encoding aEncoding,
                                     TPipePeerUsers aPeerUsers)
    : mEncoding(aEncoding), mPeerUsers(std::move(aPeerUsers)) {
  TPipeReaderRules rules;
  rules.Writers = mPeerUsers;
  try {
    mPipeServer = std::make_unique<TPipeServer>(ServerPipeSocketPath(aServerPipe), aEncoding, std::move(rules));
  } catch (const EPipeError& aError) {
    mServerError = aError.Text();
    return;
  }
  mPipeServer->SetOnException([this](const QString& aText) { mExceptionEvent(aText); });
  mPipeServer->SetOnLog([this](const QString& aText) { mLogEvent(aText); });
  mPipeServer->SetOnReceivedMessage([this](const QString& aMessage, qint64 aProcessId, const QString& aExecutablePath) {
    OnReceivedMessage(aMessage, aProcessId, aExecutablePath);
  });
}

TPipeClientServer::~TPipeClientServer() {
  mSendThread.reset();
  mSendWindow.reset();
}

void TPipeClientServer::ClearEvents() {
  mExceptionEvent.Clear();
  mLogEvent.Clear();
  mReceivedDataEvent.Clear();
  mVerifyPipeServerPartnerEvent.Clear();
  for (auto& pending : mPendingSends) pending.second = nullptr;
}

QString TPipeClientServer::PostMessageCheckCertCompany(const QString& aToPipe, const QString& aMessage) {
  return Send(aToPipe, aMessage, true);
}

QString TPipeClientServer::PostMessage(const QString& aToPipe, const QString& aMessage) {
  return Send(aToPipe, aMessage, false);
}

void TPipeClientServer::PostMessageCheckCertCompanyAsync(const QString& aToPipe, const QString& aMessage,
                                                         TSendDone aDone) {
  if (!mSendWindow) {
    mSendWindow = std::make_unique<TMessageWindow>();
    mSendWindow->SetHandler([this](int aNumber, qintptr aPayload, qintptr) { return OnSendDone(aNumber, aPayload); });
  }
  const quint64 id = ++mLastSendId;
  mPendingSends.emplace(id, std::move(aDone));
  try {
    if (!mSendThread) mSendThread = std::make_unique<TPipeSendThread>(mSendWindow->Handle(), mPeerUsers);
  } catch (const EPipeError& aError) {
    // Answered like a failed send, after those already under way.
    TMessageWindow::Post(mSendWindow->Handle(), kMessagePipeSendDone,
                         std::make_unique<TPipeSendThreadResult>(id, TPipeSendResult{true, 0, aError.Text()}));
    return;
  }
  QStringEncoder encoder(mEncoding);
  mSendThread->Add({id, PipeSocketPath(aToPipe), encoder(aMessage), true});
}

void TPipeClientServer::ClearProcessServicePaths() { TPipeClient::ClearPipeClientProcessServicePaths(); }

QString TPipeClientServer::Send(const QString& aToPipe, const QString& aMessage, bool aVerify) {
  QStringEncoder encoder(mEncoding);
  return Finish(TPipeClient::Send(PipeSocketPath(aToPipe), encoder(aMessage), aVerify, mPeerUsers), aVerify);
}

QString TPipeClientServer::Finish(const TPipeSendResult& aResult, bool aVerify) {
  if (!aResult.Attempted) return QStringLiteral("empty message");
  if (!aResult.Error.isEmpty()) return aVerify ? QStringLiteral("Pipe error: ") + aResult.Error : aResult.Error;
  mBytesSent += quint32(aResult.Written);
  mLogEvent(QStringLiteral("Total bytes sent: ") + QString::number(mBytesSent));
  return aResult.Written > 0 ? QString() : QStringLiteral("Bytes sent failed");
}

bool TPipeClientServer::OnSendDone(int aMessage, qintptr aPayload) {
  if (aMessage != kMessagePipeSendDone) return false;
  const auto* done = reinterpret_cast<const TPipeSendThreadResult*>(aPayload);
  const auto pending = mPendingSends.find(done->Id);
  if (pending == mPendingSends.end()) return true;
  const TSendDone handler = std::move(pending->second);
  mPendingSends.erase(pending);
  const QString error = Finish(done->Result, true);
  if (handler) handler(error);
  return true;
}

void TPipeClientServer::OnReceivedMessage(const QString& aMessage, qint64 aProcessId, const QString& aExecutablePath) {
  if (!mVerifyPipeServerPartnerEvent(aProcessId, aExecutablePath)) {
    mLogEvent(QStringLiteral("Incoming message blocked. FireVerifyPipeServerPartnerEvent returned false"));
    return;
  }
  mReceivedDataEvent(aMessage);
}
