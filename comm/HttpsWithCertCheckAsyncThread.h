#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "comm/HttpsWithCertCheck.h"
#include "platform/MessageWindow.h"

// The HTTP command types as the platform numbers them.
enum THttpCommandType { eHttpCommandUnknown, eHttpCommandHead, eHttpCommandGet, eHttpCommandPost,
                        eHttpCommandDelete, eHttpCommandPut, eHttpCommandTrace, eHttpCommandOption };

struct THttpsWithCertCheckAsyncThreadRequestRecord {
  qint32 Identifier = 0;
  THttpCommandType CommandType = eHttpCommandUnknown;
  QString Url;
  QString Body;
  QString ContentType;  // not used: every request is sent as JSON
  QString AuthParam1;   // user name (Basic) or token (Bearer); empty = none
  QString AuthParam2;   // password (Basic)
  QString DefaultResult;
  qint32 Timeout = 0;
};

struct THttpsWithCertCheckAsyncThreadResponseRecord : TMessagePayload {
  qint32 Identifier = 0;
  QString Response;
  QString Error;
  qint32 ResponseCode = 0;  // the HTTP status, 0 when no answer came
};

struct THttpsWithCertCheckAsyncThreadLogRecord : TMessagePayload {
  QString LogMessage;
};

// The worker of one request queue: serves its requests one after the other,
// in the order queued, and posts each result to its owner's window (2524,
// with 2525 for a log line on failure).
class THttpsWithCertCheckAsyncThread {
 public:
  // Words the error text of a failed request.
  using TErrorWording = std::function<QString(const QString& aUrl, const THttpsWithCertCheckResponse& aResponse)>;

  THttpsWithCertCheckAsyncThread(TMessageWindow::THandle aMessageReceiver, TErrorWording aErrorWording);
  // Lets the request on the wire finish, then drops the pending ones unserved.
  ~THttpsWithCertCheckAsyncThread();

  void AddRequest(const THttpsWithCertCheckAsyncThreadRequestRecord& aRequestRecord);

  // The common log text of a failed request.
  static QString ErrorQueryingText(const QString& aUrl, const THttpsWithCertCheckResponse& aResponse);

 private:
  void Execute();
  bool TakeRequest(THttpsWithCertCheckAsyncThreadRequestRecord& aRequest);
  void Serve(const THttpsWithCertCheckAsyncThreadRequestRecord& aRequest);

  TMessageWindow::THandle mMessageReceiver;
  TErrorWording mErrorWording;
  std::mutex mThreadCS;
  std::condition_variable mNewRequestEvent;
  std::deque<THttpsWithCertCheckAsyncThreadRequestRecord> mRequests;
  bool mTerminated = false;
  std::thread mThread;
};

// Performs one request record with the synchronous transport.
THttpsWithCertCheckResponse PerformRequestRecord(const THttpsWithCertCheckAsyncThreadRequestRecord& aRequest);
