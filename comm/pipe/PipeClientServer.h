#pragma once

#include <QString>
#include <QStringConverter>
#include <memory>

#include "comm/Event.h"
#include "comm/pipe/PipePeerUsers.h"

class TPipeServer;

// Both ends of the link for one program: the server of its own pipe and the
// writer to the other side's pipe. Everything here runs on the
// user-interface thread.
class TPipeClientServer {
 public:
  using TTextEvent = TEvent<void(const QString& aText)>;
  // aExecutablePath is the writer's executable as seen while it was connected.
  using TVerifyEvent = TEvent<bool(qint64 aProcessId, const QString& aExecutablePath)>;

  // Serves aServerPipe (a pipe name such as "\\.\pipe\Pilo20151029"); when
  // that pipe cannot be created the link only writes (ServerError says why).
  // Only processes of aPeerUsers are read from and written to.
  TPipeClientServer(const QString& aServerPipe, QStringConverter::Encoding aEncoding,
                    TPipePeerUsers aPeerUsers = TPipePeerUsers::Current());
  ~TPipeClientServer();
  TPipeClientServer(const TPipeClientServer&) = delete;
  TPipeClientServer& operator=(const TPipeClientServer&) = delete;

  // One message to aToPipe after checking that the process reading it is a
  // program signed by an accepted signer. Empty on success, else the error.
  QString PostMessageCheckCertCompany(const QString& aToPipe, const QString& aMessage);
  // The same without the check; the error text is bare (no "Pipe error: ").
  QString PostMessage(const QString& aToPipe, const QString& aMessage);
  // Forget the looked-up process paths, so a restarted peer is checked anew.
  static void ClearProcessServicePaths();

  void SetOnException(TTextEvent::THandler aHandler) { mExceptionEvent.Set(std::move(aHandler)); }
  void SetOnLog(TTextEvent::THandler aHandler) { mLogEvent.Set(std::move(aHandler)); }
  void SetOnReceivedData(TTextEvent::THandler aHandler) { mReceivedDataEvent.Set(std::move(aHandler)); }
  // Decides whether a message written by that process is taken; unset: all are.
  void SetOnVerifyPipeServerPartner(TVerifyEvent::THandler aHandler) {
    mVerifyPipeServerPartnerEvent.Set(std::move(aHandler));
  }
  void ClearEvents();

  bool HasServer() const { return mPipeServer != nullptr; }
  QString ServerError() const { return mServerError; }
  quint32 BytesSent() const { return mBytesSent; }

 private:
  QString Send(const QString& aToPipe, const QString& aMessage, bool aVerify);
  void OnReceivedMessage(const QString& aMessage, qint64 aProcessId, const QString& aExecutablePath);

  QStringConverter::Encoding mEncoding;
  TPipePeerUsers mPeerUsers;
  quint32 mBytesSent = 0;
  std::unique_ptr<TPipeServer> mPipeServer;
  QString mServerError;
  TTextEvent mExceptionEvent;
  TTextEvent mLogEvent;
  TTextEvent mReceivedDataEvent;
  TVerifyEvent mVerifyPipeServerPartnerEvent = TVerifyEvent::Answering(true);
};
