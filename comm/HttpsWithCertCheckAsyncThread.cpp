#include "comm/HttpsWithCertCheckAsyncThread.h"

#include "comm/MessageNumbers.h"

namespace {

const QString kContentType = QStringLiteral("application/json");

THttpsWithCertCheckResponse InvalidCommandType() {
  THttpsWithCertCheckResponse response;
  response.ResponseBody = QStringLiteral("Invalid commandtype");
  return response;
}

}  // namespace

THttpsWithCertCheckResponse PerformRequestRecord(const THttpsWithCertCheckAsyncThreadRequestRecord& aRequest) {
  using T = THttpsWithCertCheck;
  const QString& url = aRequest.Url;
  const QString& body = aRequest.Body;
  const QString& first = aRequest.AuthParam1;
  const QString& second = aRequest.AuthParam2;
  const int timeout = aRequest.Timeout;
  const bool noAuth = first.isEmpty();
  const bool basic = !first.isEmpty() && !second.isEmpty();
  switch (aRequest.CommandType) {
    case eHttpCommandGet:
      return noAuth ? T::GetNoAuth(url, kContentType, timeout)
             : basic ? T::GetBasicAuth(url, first, second, kContentType, timeout)
                     : T::GetBearerAuth(url, first, kContentType, timeout);
    case eHttpCommandPost:
      return noAuth ? T::PostNoAuth(url, body, kContentType, timeout)
             : basic ? T::PostBasicAuth(url, body, first, second, kContentType, timeout)
                     : T::PostBearerAuth(url, body, first, kContentType, timeout);
    case eHttpCommandDelete:
      return noAuth ? T::DeleteNoAuth(url, kContentType, timeout)
             : basic ? T::DeleteBasicAuth(url, first, second, kContentType, timeout)
                     : T::DeleteBearerAuth(url, first, kContentType, timeout);
    case eHttpCommandPut:
      return noAuth ? T::PutNoAuth(url, body, kContentType, timeout)
             : basic ? T::PutBasicAuth(url, body, first, second, kContentType, timeout)
                     : T::PutBearerAuth(url, body, first, kContentType, timeout);
    default:
      return InvalidCommandType();
  }
}

THttpsWithCertCheckAsyncThread::THttpsWithCertCheckAsyncThread(TMessageWindow::THandle aMessageReceiver,
                                                               TErrorWording aErrorWording)
    : mMessageReceiver(aMessageReceiver), mErrorWording(std::move(aErrorWording)) {
  mThread = std::thread([this] { Execute(); });
}

THttpsWithCertCheckAsyncThread::~THttpsWithCertCheckAsyncThread() {
  {
    std::lock_guard lock(mThreadCS);
    mTerminated = true;
  }
  mNewRequestEvent.notify_all();
  mThread.join();
  std::lock_guard lock(mThreadCS);
  mRequests.clear();
}

void THttpsWithCertCheckAsyncThread::AddRequest(const THttpsWithCertCheckAsyncThreadRequestRecord& aRequestRecord) {
  {
    std::lock_guard lock(mThreadCS);
    mRequests.push_back(aRequestRecord);
  }
  mNewRequestEvent.notify_one();
}

bool THttpsWithCertCheckAsyncThread::TakeRequest(THttpsWithCertCheckAsyncThreadRequestRecord& aRequest) {
  std::unique_lock lock(mThreadCS);
  mNewRequestEvent.wait(lock, [this] { return mTerminated || !mRequests.empty(); });
  if (mTerminated) return false;  // pending requests are never served once ending
  aRequest = std::move(mRequests.front());
  mRequests.pop_front();
  return true;
}

void THttpsWithCertCheckAsyncThread::Execute() {
  THttpsWithCertCheckAsyncThreadRequestRecord request;
  while (TakeRequest(request)) Serve(request);
}

QString THttpsWithCertCheckAsyncThread::ErrorQueryingText(const QString& aUrl,
                                                          const THttpsWithCertCheckResponse& aResponse) {
  return QStringLiteral("Error querying ") + aUrl + QStringLiteral(". ResponseStatus=") +
         ResponseStatusText(aResponse.ResponseStatus) + QStringLiteral(", ResponseCode=") +
         THttpsWithCertCheck::ResponseCodeText(aResponse.ResponseCode) + QStringLiteral(", ResponseBody=") +
         aResponse.ResponseBody;
}

void THttpsWithCertCheckAsyncThread::Serve(const THttpsWithCertCheckAsyncThreadRequestRecord& aRequest) {
  const THttpsWithCertCheckResponse response = PerformRequestRecord(aRequest);
  auto result = std::make_unique<THttpsWithCertCheckAsyncThreadResponseRecord>();
  result->Identifier = aRequest.Identifier;
  result->ResponseCode = response.ResponseCode;
  if (response.ResponseStatus == eHttpsWithCertCheckResponseStatusSuccess) {
    result->Response = response.ResponseBody;
  } else {
    result->Response = aRequest.DefaultResult;
    result->Error = mErrorWording(aRequest.Url, response);
    auto log = std::make_unique<THttpsWithCertCheckAsyncThreadLogRecord>();
    log->LogMessage = ErrorQueryingText(aRequest.Url, response);
    TMessageWindow::Post(mMessageReceiver, kMessageAsyncLog, std::move(log));
  }
  TMessageWindow::Post(mMessageReceiver, kMessageAsyncResponse, std::move(result));
}
