#include "comm/pipe/PipeServerThread.h"

#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <memory>
#include <vector>

#include "comm/pipe/PipeError.h"
#include "platform/ProcessPath.h"

namespace {

constexpr int kBacklog = 64;

unsigned long InodeOf(const QString& aPath) {
  struct stat status {};
  return ::lstat(QFile::encodeName(aPath).constData(), &status) == 0 ? status.st_ino : 0;
}

// A socket file nobody listens on any more is left from an ended process.
void RemoveStaleSocket(const QString& aPath) {
  if (!QFileInfo::exists(aPath) && !QFileInfo(aPath).isSymLink()) return;
  int error = 0;
  if (TPipeSocket::Connect(aPath, error).IsValid() || error == EAGAIN) throw EPipeError(SystemErrorText(EADDRINUSE));
  ::unlink(QFile::encodeName(aPath).constData());
}

}  // namespace

TPipeServerThread::TPipeServerThread(const QString& aPipePath, QStringConverter::Encoding aEncoding,
                                     TMessageWindow::THandle aSyncWindowHandle, TPipeReaderRules aRules)
    : mPipePath(aPipePath), mEncoding(aEncoding), mSyncWindowHandle(aSyncWindowHandle), mRules(std::move(aRules)) {
  mStopEvent = ::eventfd(0, EFD_CLOEXEC);
  if (mStopEvent < 0) throw EPipeError(SystemErrorText(errno));
  try {
    CreatePipe();
  } catch (...) {
    ::close(mStopEvent);
    throw;
  }
  mThread = std::thread([this] { Execute(); });
}

TPipeServerThread::~TPipeServerThread() {
  Stop();
  if (mPipeInode != 0 && InodeOf(mPipePath) == mPipeInode) ::unlink(QFile::encodeName(mPipePath).constData());
  ::close(mStopEvent);
}

void TPipeServerThread::CreatePipe() {
  QDir().mkpath(QFileInfo(mPipePath).absolutePath());
  RemoveStaleSocket(mPipePath);
  mPipeHandle = TPipeSocket::Listen(mPipePath, kBacklog);
  // Anyone may write; the reader checks who wrote.
  ::chmod(QFile::encodeName(mPipePath).constData(), 0666);
  mPipeInode = InodeOf(mPipePath);
}

void TPipeServerThread::Stop() {
  mStopped = true;
  const quint64 one = 1;
  if (::write(mStopEvent, &one, sizeof one) < 0) {
    // The counter cannot overflow from one write; nothing to recover.
  }
  if (mThread.joinable()) mThread.join();
  mPipeHandle.Close();
}

void TPipeServerThread::Execute() {
  try {
    while (!mStopped) {
      const TPipeSocket client = mPipeHandle.Accept(mStopEvent);
      if (!client.IsValid()) break;
      ServeClient(client);
    }
  } catch (const EPipeError& aError) {
    if (!mStopped) Post(kMessagePipeServerException, aError.Text());
  } catch (const std::exception& aError) {
    Post(kMessagePipeServerException, QString::fromLocal8Bit(aError.what()));
  }
}

void TPipeServerThread::ServeClient(const TPipeSocket& aClient) {
  const TPipePeerCredentials writer = aClient.PeerCredentials();
  if (!writer.Known || !mRules.Writers.Contains(writer.UserId))
    return Log(QStringLiteral("Incoming message blocked. The writer runs as another user (uid %1)").arg(writer.UserId));
  const QString executable = ProcessExecutablePath(writer.ProcessId);
  QString message;
  if (!ReadMessage(aClient, message)) return;
  // The writer waits for the acknowledgement, so it is still there to be
  // looked at; a process that started another program while writing does
  // not speak for the program it was.
  if (ProcessExecutablePath(writer.ProcessId) != executable)
    return Log(QStringLiteral("Incoming message blocked. The writer started another program while it wrote"));
  if (!message.isEmpty()) Post(kMessagePipeServerReceived, message, writer.ProcessId, executable);
  aClient.WriteAcknowledgement();
}

bool TPipeServerThread::ReadMessage(const TPipeSocket& aClient, QString& aMessage) {
  QStringDecoder decoder(mEncoding);
  std::vector<char> buffer(static_cast<std::size_t>(kChunkSize));
  const QDeadlineTimer deadline(mRules.ReadTimeoutMs);
  qint64 total = 0;
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), 0);
    const qint64 count = aClient.Read(buffer.data(), kChunkSize, mStopEvent, int(deadline.remainingTime()));
    if (count == 0) return true;
    if (count < 0) {
      if (!mStopped) Log(QStringLiteral("Read failed. ") + SystemErrorText(errno));
      return false;
    }
    total += count;
    if (total > mRules.MessageSizeLimit) {
      Log(QStringLiteral("Incoming message dropped. It is longer than %1 bytes").arg(mRules.MessageSizeLimit));
      return false;
    }
    aMessage += decoder(QByteArrayView(buffer.data(), count));
  }
}

void TPipeServerThread::Log(const QString& aText) const { Post(kMessagePipeServerLog, aText); }

void TPipeServerThread::Post(int aMessage, const QString& aText, qint64 aProcessId,
                             const QString& aExecutablePath) const {
  TMessageWindow::Post(mSyncWindowHandle, aMessage,
                       std::make_unique<TPipeServerThreadMessage>(aText, aProcessId, aExecutablePath));
}
