#pragma once

#include <QByteArray>
#include <QString>

#include "comm/pipe/PipePeerUsers.h"
#include "comm/pipe/PipeSocket.h"

class TProcessPathCache;

// How one attempt to write a message ended.
struct TPipeSendResult {
  bool Attempted = false;  // false: the message was empty, nothing was opened
  qint64 Written = 0;
  QString Error;  // the failed step, as EPipeError words it; empty when written
};

// The writing end of one message: open, optionally verify the reading
// process, write, close. Failures throw EPipeError with the text the caller
// reports. Only a socket file of one of the accepted users, served by a
// process of one of them, is written to.
class TPipeClient {
 public:
  // How long a busy pipe is given before the one retry.
  static constexpr int kBusyWaitMs = 1000;
  // A reader that takes no more for this long has failed.
  static constexpr int kSendTimeoutMs = 30000;
  // How long a writer stays for the reader's acknowledgement.
  static constexpr int kAcknowledgementTimeoutMs = 10000;

  // aStopEvent (an eventfd, or -1) ends every wait early with an error.
  TPipeClient(const QString& aPath, TPipePeerUsers aServerUsers, int aStopEvent = -1);
  explicit TPipeClient(const QString& aPath) : TPipeClient(aPath, TPipePeerUsers::Current()) {}

  void Open();
  qint64 ServerProcessId() const { return mServer.ProcessId; }
  // The reading process must run a program validly signed by an accepted
  // signer: the program it ran when the connection was made.
  void VerifyServer();
  // Writes the bytes in one go, stays until the reader acknowledges them (so
  // the reader can still see who wrote) and closes; the number of bytes
  // written. A verified reader that has started another program since is not
  // written to.
  qint64 Write(const QByteArray& aData);

  // One message to the pipe at aPath: open, check the reader when
  // aVerify, write. Failures come back in the result, never as exceptions.
  static TPipeSendResult Send(const QString& aPath, const QByteArray& aData, bool aVerify,
                              const TPipePeerUsers& aServerUsers, int aStopEvent = -1);

  // The process paths are shared by every writer of this process.
  static void ClearPipeClientProcessServicePaths();

 private:
  static TProcessPathCache& ProcessServicePaths();
  void Connect();
  void CheckServerUser() const;

  QString mPath;
  TPipePeerUsers mServerUsers;
  int mStopEvent;
  TPipeSocket mPipeHandle;
  TPipePeerCredentials mServer;
  QString mServerExecutable;  // read at connect
  bool mVerified = false;
};
