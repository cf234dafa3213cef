#include "comm/HttpsClient.h"

#include <QElapsedTimer>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

#include "comm/CurlTransport.h"
#include "comm/TlsTrust.h"

namespace {

// A reply larger than this is refused rather than held in memory.
constexpr qint64 kMaxReplyBytes = 64LL * 1024 * 1024;
// How often a held exchange looks at its clocks when nothing happens.
constexpr int kPollSliceMs = 250;

struct TEasyDeleter {
  void operator()(CURL* a) const { curl_easy_cleanup(a); }
};
struct TMultiDeleter {
  void operator()(CURLM* a) const { curl_multi_cleanup(a); }
};
struct TListDeleter {
  void operator()(curl_slist* a) const { curl_slist_free_all(a); }
};

// The body being received and when the server last said anything.
struct TReceiving {
  QByteArray Body;
  QElapsedTimer SinceLastData;
};

size_t CollectBody(char* aData, size_t aSize, size_t aCount, void* aTarget) {
  auto* receiving = static_cast<TReceiving*>(aTarget);
  const size_t bytes = aSize * aCount;
  receiving->SinceLastData.restart();
  if (receiving->Body.size() + qint64(bytes) > kMaxReplyBytes) return 0;  // ends with a write error
  receiving->Body.append(aData, qsizetype(bytes));
  return bytes;
}

size_t CollectHeader(char*, size_t aSize, size_t aCount, void* aTarget) {
  static_cast<TReceiving*>(aTarget)->SinceLastData.restart();
  return aSize * aCount;
}

}  // namespace

// The multi handle of the exchange under way, so another thread can wake it.
struct THttpsClient::TWake {
  std::mutex Mutex;
  CURLM* Multi = nullptr;
};

struct THttpsClient::TExchange {
  enum TMethod { eGet, ePost } Method = eGet;
  QString Url;
  QByteArray Body;
  QString ContentType;
};

THttpsClient::THttpsClient() : mWake(std::make_unique<TWake>()) {}

THttpsClient::~THttpsClient() = default;

void THttpsClient::SetBasicAuth(const QString& aUser, const QString& aPassword) {
  mUser = aUser;
  mPassword = aPassword;
}

QString THttpsClient::BrowserUserAgent() {
  return QStringLiteral(
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36");
}

QByteArray THttpsClient::FormBody(const THttpsFormFields& aFields) {
  QByteArray body;
  for (const auto& [name, value] : aFields) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
  }
  return body;
}

THttpsClientResponse THttpsClient::Get(const QString& aUrl) { return Perform({TExchange::eGet, aUrl, {}, {}}); }

THttpsClientResponse THttpsClient::PostForm(const QString& aUrl, const THttpsFormFields& aFields) {
  return Perform({TExchange::ePost, aUrl, FormBody(aFields), QStringLiteral("application/x-www-form-urlencoded")});
}

THttpsClientResponse THttpsClient::PostRaw(const QString& aUrl, const QByteArray& aBody,
                                           const QString& aContentType) {
  return Perform({TExchange::ePost, aUrl, aBody, aContentType});
}

THttpsClientResponse THttpsClient::PostQueryOnly(const QString& aUrl) {
  return Perform({TExchange::ePost, aUrl, {}, QStringLiteral("application/x-www-form-urlencoded")});
}

void THttpsClient::Abort() {
  mAborted = true;
  std::lock_guard lock(mWake->Mutex);
  if (mWake->Multi) curl_multi_wakeup(mWake->Multi);
}

void THttpsClient::Reset() { mAborted = false; }

THttpsClientResponse THttpsClient::Perform(const TExchange& aExchange) {
  THttpsClientResponse response;
  if (mAborted) {
    response.Status = eHttpsWithCertCheckResponseStatusRequestCanceled;
    return response;
  }
  if (!CurlTransport::IsHeaderValue(aExchange.ContentType) || !CurlTransport::IsHeaderValue(mAccept)) return response;
  CurlTransport::GlobalInit();
  std::unique_ptr<CURL, TEasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, TMultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return response;
  CURL* curl = easy.get();

  const QByteArray url = aExchange.Url.toUtf8();
  const QByteArray caBundle = TlsTrust::CaBundle();
  const QByteArray user = mUser.toUtf8();
  const QByteArray password = mPassword.toUtf8();
  const QByteArray agent = BrowserUserAgent().toUtf8();
  curl_slist* headerList = nullptr;
  if (!aExchange.ContentType.isEmpty())
    headerList = curl_slist_append(headerList, ("Content-Type: " + aExchange.ContentType.toUtf8()).constData());
  if (!mAccept.isEmpty()) headerList = curl_slist_append(headerList, ("Accept: " + mAccept.toUtf8()).constData());
  std::unique_ptr<curl_slist, TListDeleter> headers(headerList);
  TReceiving receiving;

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  CurlTransport::SetSecure(curl, mFollowRedirects);
  curl_blob bundle{const_cast<char*>(caBundle.constData()), size_t(caBundle.size()), CURL_BLOB_NOCOPY};
  curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &bundle);
  if (mConnectTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(mConnectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiving);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &receiving);
  if (!mUser.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  if (mHttp11WithBrowserAgent) {
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
  }
  if (aExchange.Method == TExchange::ePost) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(aExchange.Body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, aExchange.Body.constData());
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  curl_multi_add_handle(multi.get(), curl);
  {
    std::lock_guard lock(mWake->Mutex);
    mWake->Multi = multi.get();
  }
  receiving.SinceLastData.start();
  CURLcode result = CURLE_OK;
  bool done = false;
  while (!done) {
    if (mAborted) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      result = message->data.result;
      done = true;
    }
    if (done) break;
    // The read time-out counts silence once connected; connecting has its own.
    long connected = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    if (mReadTimeoutMs > 0 && connected > 0 && receiving.SinceLastData.elapsed() > mReadTimeoutMs) {
      result = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    if (connected == 0) receiving.SinceLastData.restart();
    curl_multi_poll(multi.get(), nullptr, 0, kPollSliceMs, nullptr);
  }
  {
    std::lock_guard lock(mWake->Mutex);
    mWake->Multi = nullptr;
  }

  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  char* effective = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
  response.EffectiveUrl = effective ? QString::fromUtf8(effective) : aExchange.Url;
  curl_multi_remove_handle(multi.get(), curl);
  response.Code = int(code);
  response.Body = receiving.Body;
  if (result != CURLE_OK)
    response.Status = THttpsWithCertCheckResponseStatusEnum(CurlTransport::StatusOf(result));
  else if (code >= 400 || (code >= 300 && !mFollowRedirects))
    response.Status = eHttpsWithCertCheckResponseStatusProtocolError;
  else
    response.Status = eHttpsWithCertCheckResponseStatusSuccess;
  return response;
}
