#pragma once

#include <QString>
#include <QStringConverter>
#include <atomic>
#include <thread>

#include "comm/pipe/PipeReaderRules.h"
#include "comm/pipe/PipeSocket.h"
#include "platform/MessageWindow.h"

// What a server thread posts to its server's message window; the payload is a
// TPipeServerThreadMessage.
enum TPipeServerThreadMessageNumber : int {
  kMessagePipeServerLog = 0x5101,
  kMessagePipeServerException = 0x5102,
  kMessagePipeServerReceived = 0x5103,
};

struct TPipeServerThreadMessage : TMessagePayload {
  TPipeServerThreadMessage(QString aText, qint64 aProcessId, QString aExecutablePath)
      : Text(std::move(aText)), ProcessId(aProcessId), ExecutablePath(std::move(aExecutablePath)) {}
  QString Text;
  qint64 ProcessId;
  QString ExecutablePath;  // of the writer, while it was connected
};

// The worker that owns one instance of a pipe: a listening socket that takes
// one message per connection. It touches nothing but its socket and hands
// every result to the server's message window. A writer is looked at before
// its message is read: its user must be one of the rules' writers, and the
// program it ran when it connected must still be the one it runs when the
// message is complete. A writer that breaks the rules (too slow, too long,
// another user) loses its connection; the pipe itself carries on.
class TPipeServerThread {
 public:
  static constexpr qint64 kChunkSize = 0x80000;

  // Creates the pipe instance and starts serving; throws EPipeError when the
  // socket cannot be made (or a live one already holds the path).
  TPipeServerThread(const QString& aPipePath, QStringConverter::Encoding aEncoding,
                    TMessageWindow::THandle aSyncWindowHandle, TPipeReaderRules aRules);
  // Stops the thread and removes the socket file.
  ~TPipeServerThread();
  TPipeServerThread(const TPipeServerThread&) = delete;
  TPipeServerThread& operator=(const TPipeServerThread&) = delete;

  void Stop();

 private:
  void CreatePipe();
  void Execute();
  void ServeClient(const TPipeSocket& aClient);
  // False when the message could not be taken whole; the reason is logged.
  bool ReadMessage(const TPipeSocket& aClient, QString& aMessage);
  void Log(const QString& aText) const;
  void Post(int aMessage, const QString& aText, qint64 aProcessId = 0, const QString& aExecutablePath = {}) const;

  TPipeSocket mPipeHandle;
  QString mPipePath;
  QStringConverter::Encoding mEncoding;
  TMessageWindow::THandle mSyncWindowHandle;
  TPipeReaderRules mRules;
  int mStopEvent = -1;
  unsigned long mPipeInode = 0;
  std::atomic<bool> mStopped = false;
  std::thread mThread;
};
