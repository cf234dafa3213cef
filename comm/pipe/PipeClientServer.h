#pragma once

#include <QString>
#include <QStringConverter>
#include <functional>
#include <map>
#include <memory>

#include "comm/Event.h"
#include "comm/pipe/PipePeerUsers.h"

class TMessageWindow;
class TPipeSendThread;
class TPipeServer;
struct TPipeSendResult;

// Both ends of the link for one program: the server of its own pipe and the
// writer to the other side's pipe. Everything here runs on the
// user-interface thread; asynchronous sends are written by one worker.
class TPipeClientServer {
 public:
  using TTextEvent = TEvent<void(const QString& aText)>;
  // aExecutablePath is the writer's executable as seen while it was connected.
  using TVerifyEvent = TEvent<bool(qint64 aProcessId, const QString& aExecutablePath)>;
  // The result of an asynchronous send: empty on success, else the error text.
  using TSendDone = std::function<void(const QString& aError)>;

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
  // Waits for the reader (up to the acknowledgement time-out of a reader that
  // takes the message but never answers): not for the user-interface thread.
  QString PostMessageCheckCertCompany(const QString& aToPipe, const QString& aMessage);
  // The same without waiting: the message is handed to the link's sending
  // worker, which writes the messages in the order they were given. aDone gets
  // the text PostMessageCheckCertCompany would have returned, on the
  // user-interface thread; it is not called once the events are cleared or
  // the link is destroyed.
  void PostMessageCheckCertCompanyAsync(const QString& aToPipe, const QString& aMessage, TSendDone aDone = {});
  // The same as PostMessageCheckCertCompany without the check; the error text
  // is bare (no "Pipe error: ").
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
  // Also forgets the result handlers of the asynchronous sends still under way.
  void ClearEvents();

  bool HasServer() const { return mPipeServer != nullptr; }
  QString ServerError() const { return mServerError; }
  quint32 BytesSent() const { return mBytesSent; }

 private:
  QString Send(const QString& aToPipe, const QString& aMessage, bool aVerify);
  // Counts and logs what was written; the caller's error text.
  QString Finish(const TPipeSendResult& aResult, bool aVerify);
  bool OnSendDone(int aMessage, qintptr aPayload);
  void OnReceivedMessage(const QString& aMessage, qint64 aProcessId, const QString& aExecutablePath);

  QStringConverter::Encoding mEncoding;
  TPipePeerUsers mPeerUsers;
  quint32 mBytesSent = 0;
  std::unique_ptr<TPipeServer> mPipeServer;
  QString mServerError;
  // Made with the first asynchronous send; the worker goes before its window.
  std::unique_ptr<TMessageWindow> mSendWindow;
  std::unique_ptr<TPipeSendThread> mSendThread;
  quint64 mLastSendId = 0;
  std::map<quint64, TSendDone> mPendingSends;  // result handlers by send
  TTextEvent mExceptionEvent;
  TTextEvent mLogEvent;
  TTextEvent mReceivedDataEvent;
  TVerifyEvent mVerifyPipeServerPartnerEvent = TVerifyEvent::Answering(true);
};
