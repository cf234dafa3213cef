#include "comm/HttpsWithCertCheckAsyncBase.h"

#include "comm/MessageNumbers.h"

THttpsWithCertCheckAsyncBase::THttpsWithCertCheckAsyncBase(
    THttpsWithCertCheckAsyncThread::TErrorWording aErrorWording)
    : mMessageHandler(std::make_unique<TMessageWindow>()) {
  mMessageHandler->SetHandler([this](int aMessage, qintptr aWParam, qintptr) { return OnMessage(aMessage, aWParam); });
  mThread = std::make_unique<THttpsWithCertCheckAsyncThread>(mMessageHandler->Handle(), std::move(aErrorWording));
}

THttpsWithCertCheckAsyncBase::~THttpsWithCertCheckAsyncBase() {
  mLogEvent.Clear();
  mThread.reset();
  // Results still on their way die with the window, unseen.
  mMessageHandler.reset();
}

bool THttpsWithCertCheckAsyncBase::OnMessage(int aMessage, qintptr aPayload) {
  // A listener's failure must not take the queue's window down.
  try {
    if (aMessage == kMessageAsyncResponse) {
      const auto* response = reinterpret_cast<const THttpsWithCertCheckAsyncThreadResponseRecord*>(aPayload);
      mResponseEvent(response->Identifier, response->Response, response->Error, response->ResponseCode);
      return true;
    }
    if (aMessage == kMessageAsyncLog) {
      mLogEvent(reinterpret_cast<const THttpsWithCertCheckAsyncThreadLogRecord*>(aPayload)->LogMessage);
      return true;
    }
  } catch (...) {
    return true;
  }
  return false;
}

void THttpsWithCertCheckAsyncBase::Add(qint32 aIdentifier, THttpCommandType aCommandType, const QString& aUrl,
                                       const QString& aBody, const QString& aAuthParam1, const QString& aAuthParam2,
                                       const QString& aDefaultResult, qint32 aTimeout) {
  THttpsWithCertCheckAsyncThreadRequestRecord request;
  request.Identifier = aIdentifier;
  request.CommandType = aCommandType;
  request.Url = aUrl;
  request.Body = aBody;
  request.AuthParam1 = aAuthParam1;
  request.AuthParam2 = aAuthParam2;
  request.DefaultResult = aDefaultResult;
  request.Timeout = aTimeout;
  mThread->AddRequest(request);
}

void THttpsWithCertCheckAsyncBase::GetNoAuth(qint32 aIdentifier, const QString& aUrl, const QString&,
                                             const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandGet, aUrl, {}, {}, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::GetBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aAuthUsername,
                                                const QString& aAuthPassword, const QString&,
                                                const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandGet, aUrl, {}, aAuthUsername, aAuthPassword, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::GetBearerAuth(qint32 aIdentifier, const QString& aUrl,
                                                 const QString& aAuthBearerToken, const QString&,
                                                 const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandGet, aUrl, {}, aAuthBearerToken, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::PostNoAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody,
                                              const QString&, const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandPost, aUrl, aBody, {}, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::PostBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody,
                                                 const QString& aAuthUsername, const QString& aAuthPassword,
                                                 const QString&, const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandPost, aUrl, aBody, aAuthUsername, aAuthPassword, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::PostBearerAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody,
                                                  const QString& aAuthBearerToken, const QString&,
                                                  const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandPost, aUrl, aBody, aAuthBearerToken, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::PutNoAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody,
                                             const QString&, const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandPut, aUrl, aBody, {}, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::PutBasicAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody,
                                                const QString& aAuthUsername, const QString& aAuthPassword,
                                                const QString&, const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandPut, aUrl, aBody, aAuthUsername, aAuthPassword, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::PutBearerAuth(qint32 aIdentifier, const QString& aUrl, const QString& aBody,
                                                 const QString& aAuthBearerToken, const QString&,
                                                 const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandPut, aUrl, aBody, aAuthBearerToken, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::DeleteNoAuth(qint32 aIdentifier, const QString& aUrl, const QString&,
                                                const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandDelete, aUrl, {}, {}, {}, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::DeleteBasicAuth(qint32 aIdentifier, const QString& aUrl,
                                                   const QString& aAuthUsername, const QString& aAuthPassword,
                                                   const QString&, const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandDelete, aUrl, {}, aAuthUsername, aAuthPassword, aDefaultResult, aTimeout);
}
void THttpsWithCertCheckAsyncBase::DeleteBearerAuth(qint32 aIdentifier, const QString& aUrl,
                                                    const QString& aAuthBearerToken, const QString&,
                                                    const QString& aDefaultResult, qint32 aTimeout) {
  Add(aIdentifier, eHttpCommandDelete, aUrl, {}, aAuthBearerToken, {}, aDefaultResult, aTimeout);
}
