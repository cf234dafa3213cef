#include "comm/pipe/PipeClientServer.h"

#include <QStringEncoder>

#include "comm/pipe/PipeClient.h"
#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeServer.h"

TPipeClientServer::TPipeClientServer(const QString& aServerPipe, QStringConverter::Encoding aEncoding,
                                     TPipePeerUsers aPeerUsers)
    : mEncoding(aEncoding), mPeerUsers(std::move(aPeerUsers)) {
  TPipeReaderRules rules;
  rules.Writers = mPeerUsers;
  try {
    mPipeServer = std::make_unique<TPipeServer>(PipeSocketPath(aServerPipe), aEncoding, std::move(rules));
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

TPipeClientServer::~TPipeClientServer() = default;

void TPipeClientServer::ClearEvents() {
  mExceptionEvent.Clear();
  mLogEvent.Clear();
  mReceivedDataEvent.Clear();
  mVerifyPipeServerPartnerEvent.Clear();
}

QString TPipeClientServer::PostMessageCheckCertCompany(const QString& aToPipe, const QString& aMessage) {
  return Send(aToPipe, aMessage, true);
}

QString TPipeClientServer::PostMessage(const QString& aToPipe, const QString& aMessage) {
  return Send(aToPipe, aMessage, false);
}

void TPipeClientServer::ClearProcessServicePaths() { TPipeClient::ClearPipeClientProcessServicePaths(); }

QString TPipeClientServer::Send(const QString& aToPipe, const QString& aMessage, bool aVerify) {
  if (aMessage.isEmpty()) return QStringLiteral("empty message");
  qint64 written = 0;
  try {
    TPipeClient client(PipeSocketPath(aToPipe), mPeerUsers);
    client.Open();
    if (aVerify) client.VerifyServer();
    QStringEncoder encoder(mEncoding);
    written = client.Write(encoder(aMessage));
  } catch (const EPipeError& aError) {
    return aVerify ? QStringLiteral("Pipe error: ") + aError.Text() : aError.Text();
  }
  mBytesSent += quint32(written);
  mLogEvent(QStringLiteral("Total bytes sent: ") + QString::number(mBytesSent));
  return written > 0 ? QString() : QStringLiteral("Bytes sent failed");
}

void TPipeClientServer::OnReceivedMessage(const QString& aMessage, qint64 aProcessId, const QString& aExecutablePath) {
  if (!mVerifyPipeServerPartnerEvent(aProcessId, aExecutablePath)) {
    mLogEvent(QStringLiteral("Incoming message blocked. FireVerifyPipeServerPartnerEvent returned false"));
    return;
  }
  mReceivedDataEvent(aMessage);
}
