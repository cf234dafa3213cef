#include "comm/pipe/PipeClient.h"

#include <poll.h>

#include <cerrno>

#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipePartnerCheck.h"
#include "comm/pipe/ProcessPathCache.h"
#include "platform/ProcessPath.h"

namespace {

EPipeError OpenError(int aError) { return EPipeError(QStringLiteral("Unable to open pipe. ") + SystemErrorText(aError)); }

// False when aStopEvent was signalled before aMs passed.
bool WaitUnlessStopped(int aStopEvent, int aMs) {
  pollfd stop{aStopEvent, POLLIN, 0};
  return ::poll(&stop, aStopEvent >= 0 ? 1 : 0, aMs) == 0;
}

}  // namespace

TPipeClient::TPipeClient(const QString& aPath, TPipePeerUsers aServerUsers, int aStopEvent)
    : mPath(aPath), mServerUsers(std::move(aServerUsers)), mStopEvent(aStopEvent) {}

TProcessPathCache& TPipeClient::ProcessServicePaths() {
  static TProcessPathCache paths;
  return paths;
}

void TPipeClient::ClearPipeClientProcessServicePaths() { ProcessServicePaths().Clear(); }

TPipeSendResult TPipeClient::Send(const QString& aPath, const QByteArray& aData, bool aVerify,
                                  const TPipePeerUsers& aServerUsers, int aStopEvent) {
  TPipeSendResult result;
  if (aData.isEmpty()) return result;
  result.Attempted = true;
  try {
    TPipeClient client(aPath, aServerUsers, aStopEvent);
    client.Open();
    if (aVerify) client.VerifyServer();
    result.Written = client.Write(aData);
  } catch (const EPipeError& aError) {
    result.Error = aError.Text();
  }
  return result;
}

void TPipeClient::Open() {
  Connect();
  mServer = mPipeHandle.PeerCredentials();
  CheckServerUser();
  mServerExecutable = ProcessExecutablePath(mServer.ProcessId);
}

void TPipeClient::Connect() {
  int error = 0;
  // The folder lets anyone create a socket: whose it is counts before connecting.
  const QString refusal = CheckPipeSocketFile(mPath, mServerUsers, error);
  if (!refusal.isEmpty()) throw EPipeError(refusal);
  if (error != 0) throw OpenError(error);
  mPipeHandle = TPipeSocket::Connect(mPath, error);
  // A full queue is the busy pipe: it gets one more chance a second later.
  if (!mPipeHandle.IsValid() && error == EAGAIN && WaitUnlessStopped(mStopEvent, kBusyWaitMs))
    mPipeHandle = TPipeSocket::Connect(mPath, error);
  if (!mPipeHandle.IsValid()) throw OpenError(error);
}

void TPipeClient::CheckServerUser() const {
  if (!mServer.Known) throw EPipeError(QStringLiteral("Unable to get NamedPipeServerProcessId for validation"));
  if (!mServerUsers.Contains(mServer.UserId))
    throw EPipeError(QStringLiteral("The pipe is served by another user (uid %1)").arg(mServer.UserId));
}

void TPipeClient::VerifyServer() {
  const qint64 processId = ServerProcessId();
  if (processId == 0) throw EPipeError(QStringLiteral("Unable to get NamedPipeServerProcessId for validation"));
  const QString refusal = CheckPipePartner(processId, ProcessServicePaths(), mServerExecutable);
  if (!refusal.isEmpty()) throw EPipeError(refusal);
  mVerified = true;
}

qint64 TPipeClient::Write(const QByteArray& aData) {
  if (aData.isEmpty()) throw EPipeError(QStringLiteral("Empty data"));
  // The same process may have started another program since it was checked.
  if (mVerified && ProcessExecutablePath(mServer.ProcessId) != mServerExecutable)
    throw EPipeError(QStringLiteral("The pipe's server process changed its program"));
  int error = 0;
  const qint64 written = mPipeHandle.WriteAll(aData.constData(), aData.size(), error, mStopEvent, kSendTimeoutMs);
  mPipeHandle.ShutdownSending();
  // The message is written either way; a missing answer only means the reader
  // could not name the writer any more.
  if (error == 0) mPipeHandle.ReadAcknowledgement(kAcknowledgementTimeoutMs, mStopEvent);
  mPipeHandle.Close();
  if (error != 0) throw EPipeError(QStringLiteral("Unable to write to pipe. ") + SystemErrorText(error));
  return written;
}
