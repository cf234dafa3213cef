#pragma once

#include <QString>
#include <memory>

#include "comm/Event.h"
#include "comm/HttpsWithCertCheckAsyncThread.h"

// A request queue: requests go to one worker thread in the order queued; each
// one's result comes back on the user-interface thread through the response
// event, with the caller's identifier. The two queues differ only in how they
// word the error text.
class THttpsWithCertCheckAsyncBase {
 public:
  // aResponseCode is the HTTP status (0 when no answer came), so a listener can
  // tell a refused token from a failed transport.
  using TResponseEvent =
      TEvent<void(qint32 aIdentifier, const QString& aResponse, const QString& aError, qint32 aResponseCode)>;
  using TLogEvent = TEvent<void(const QString& aMessage)>;

  virtual ~THttpsWithCertCheckAsyncBase();
  THttpsWithCertCheckAsyncBase(const THttpsWithCertCheckAsyncBase&) = delete;
  THttpsWithCertCheckAsyncBase& operator=(const THttpsWithCertCheckAsyncBase&) = delete;

  void SetOnResponse(TResponseEvent::THandler aHandler) { mResponseEvent.Set(std::move(aHandler)); }

  void GetNoAuth(qint32 aIdentifier, const QString& aUrl, const QString& aContentType, const QString& aDefaultResult,
                 qint32 aTimeout);
  void GetBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aAuthUsername,
                    const QString& aAuthPassword, const QString& aContentType, const QString& aDefaultResult,
                    qint32 aTimeout);
  void GetBearerAuth(qint32 aIdentifier, const QString& aUrl, const QString& aAuthBearerToken,
                     const QString& aContentType, const QString& aDefaultResult, qint32 aTimeout);
  void PostNoAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody, const QString& aContentType,
                  const QString& aDefaultResult, qint32 aTimeout);
  void PostBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody, const QString& aAuthUsername,
                     const QString& aAuthPassword, const QString& aContentType, const QString& aDefaultResult,
                     qint32 aTimeout);
  void PostBearerAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody, const QString& aAuthBearerToken,
                      const QString& aContentType, const QString& aDefaultResult, qint32 aTimeout);
  void PutNoAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody, const QString& aContentType,
                 const QString& aDefaultResult, qint32 aTimeout);
  void PutBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody, const QString& aAuthUsername,
                    const QString& aAuthPassword, const QString& aContentType, const QString& aDefaultResult,
                    qint32 aTimeout);
  void PutBearerAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody, const QString& aAuthBearerToken,
                     const QString& aContentType, const QString& aDefaultResult, qint32 aTimeout);
  void DeleteNoAuth(qint32 aIdentifier, const QString& aUrl, const QString& aContentType,
                    const QString& aDefaultResult, qint32 aTimeout);
  void DeleteBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aAuthUsername,
                       const QString& aAuthPassword, const QString& aContentType, const QString& aDefaultResult,
                       qint32 aTimeout);
  void DeleteBearerAuth(qint32 aIdentifier, const QString& aUrl, const QString& aAuthBearerToken,
                        const QString& aContentType, const QString& aDefaultResult, qint32 aTimeout);

 protected:
  explicit THttpsWithCertCheckAsyncBase(THttpsWithCertCheckAsyncThread::TErrorWording aErrorWording);

  TLogEvent mLogEvent;
  TResponseEvent mResponseEvent;

 private:
  void Add(qint32 aIdentifier, THttpCommandType aCommandType, const QString& aUrl, const QString& aBody,
           const QString& aAuthParam1, const QString& aAuthParam2, const QString& aDefaultResult, qint32 aTimeout);
  bool OnMessage(int aMessage, qintptr aPayload);

  std::unique_ptr<TMessageWindow> mMessageHandler;
  std::unique_ptr<THttpsWithCertCheckAsyncThread> mThread;
};
