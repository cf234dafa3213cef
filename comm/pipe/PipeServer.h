#pragma once

#include <QString>
#include <QStringConverter>
#include <memory>

#include "comm/Event.h"
#include "comm/pipe/PipeReaderRules.h"

class TMessageWindow;
class TPipeServerThread;

// The reading end of a pipe. A worker thread takes the messages; they,
// its log lines and its failures arrive here on the user-interface thread.
// A worker whose pipe failed is replaced by a fresh one with a new pipe
// instance; a writer's failure only ends that writer's connection.
class TPipeServer {
 public:
  using TTextEvent = TEvent<void(const QString& aText)>;
  // The writer's executable as it was while the writer was connected.
  using TReceivedMessageEvent =
      TEvent<void(const QString& aMessage, qint64 aProcessId, const QString& aExecutablePath)>;

  // Throws EPipeError when the pipe cannot be created.
  TPipeServer(const QString& aPipePath, QStringConverter::Encoding aEncoding, TPipeReaderRules aRules = {});
  ~TPipeServer();
  TPipeServer(const TPipeServer&) = delete;
  TPipeServer& operator=(const TPipeServer&) = delete;

  void SetOnException(TTextEvent::THandler aHandler) { mExceptionEvent.Set(std::move(aHandler)); }
  void SetOnLog(TTextEvent::THandler aHandler) { mLogEvent.Set(std::move(aHandler)); }
  void SetOnReceivedMessage(TReceivedMessageEvent::THandler aHandler) {
    mReceivedMessageEvent.Set(std::move(aHandler));
  }

  QString PipePath() const { return mPipePath; }
  // False after a failed worker could not be replaced.
  bool Serving() const { return mPipeServerThread != nullptr; }

 private:
  bool OnSyncMessage(int aMessage, qintptr aPayload);
  void HandleException(const QString& aText);
  void ReportException(const QString& aText);
  std::unique_ptr<TPipeServerThread> NewThread();
  void ReplaceThread();

  QString mPipePath;
  QStringConverter::Encoding mEncoding;
  TPipeReaderRules mRules;
  std::unique_ptr<TMessageWindow> mSyncWindow;
  std::unique_ptr<TPipeServerThread> mPipeServerThread;
  TTextEvent mExceptionEvent;
  TTextEvent mLogEvent;
  TReceivedMessageEvent mReceivedMessageEvent;
};
