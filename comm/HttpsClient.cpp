#include "comm/HttpsClient.h"

#include <QElapsedTimer>
#include <QUrl>
#include <mutex>

#include "comm/CurlLibrary.h"
#include "comm/CurlTransport.h"
#include "comm/TlsTrust.h"

namespace {

// A reply larger than this is refused rather than held in memory.
constexpr qint64 kMaxReplyBytes = 64LL * 1024 * 1024;
// How often a held exchange looks at its clocks when nothing happens.
constexpr int kPollSliceMs = 250;

// Only handles the loaded library made are ever deleted.
struct TEasyDeleter {
  void operator()(CURL* a) const { TCurlLibrary::Get()->EasyCleanup(a); }
};
struct TMultiDeleter {
  void operator()(CURLM* a) const { TCurlLibrary::Get()->MultiCleanup(a); }
};
struct TListDeleter {
  void operator()(curl_slist* a) const { TCurlLibrary::Get()->SlistFreeAll(a); }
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
  if (mWake->Multi) TCurlLibrary::Get()->MultiWakeup(mWake->Multi);
}

void THttpsClient::Reset() { mAborted = false; }

THttpsClientResponse THttpsClient::Perform(const TExchange& aExchange) {
  THttpsClientResponse response;
  if (mAborted) {
    response.Status = eHttpsWithCertCheckResponseStatusRequestCanceled;
    return response;
  }
  if (!CurlTransport::IsHeaderValue(aExchange.ContentType) || !CurlTransport::IsHeaderValue(mAccept)) return response;
  const TCurlLibrary* library = TCurlLibrary::Get();
  if (!library) return response;
  const TCurlLibrary& lib = *library;
  std::unique_ptr<CURL, TEasyDeleter> easy(lib.EasyInit());
  std::unique_ptr<CURLM, TMultiDeleter> multi(lib.MultiInit());
  if (!easy || !multi) return response;
  CURL* curl = easy.get();

  const QByteArray url = aExchange.Url.toUtf8();
  const QByteArray caBundle = TlsTrust::CaBundle();
  const QByteArray user = mUser.toUtf8();
  const QByteArray password = mPassword.toUtf8();
  const QByteArray agent = BrowserUserAgent().toUtf8();
  curl_slist* headerList = nullptr;
  if (!aExchange.ContentType.isEmpty())
    headerList = lib.SlistAppend(headerList, ("Content-Type: " + aExchange.ContentType.toUtf8()).constData());
  if (!mAccept.isEmpty()) headerList = lib.SlistAppend(headerList, ("Accept: " + mAccept.toUtf8()).constData());
  std::unique_ptr<curl_slist, TListDeleter> headers(headerList);
  TReceiving receiving;

  lib.EasySetopt(curl, CURLOPT_URL, url.constData());
  CurlTransport::SetSecure(curl, mFollowRedirects);
  curl_blob bundle{const_cast<char*>(caBundle.constData()), size_t(caBundle.size()), CURL_BLOB_NOCOPY};
  lib.EasySetopt(curl, CURLOPT_CAINFO_BLOB, &bundle);
  if (mConnectTimeoutMs > 0) lib.EasySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(mConnectTimeoutMs));
  lib.EasySetopt(curl, CURLOPT_HTTPHEADER, headers.get());
  lib.EasySetopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
  lib.EasySetopt(curl, CURLOPT_WRITEDATA, &receiving);
  lib.EasySetopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
  lib.EasySetopt(curl, CURLOPT_HEADERDATA, &receiving);
  if (!mUser.isEmpty()) {
    lib.EasySetopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    lib.EasySetopt(curl, CURLOPT_USERNAME, user.constData());
    lib.EasySetopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  if (mHttp11WithBrowserAgent) {
    lib.EasySetopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    lib.EasySetopt(curl, CURLOPT_USERAGENT, agent.constData());
  }
  if (aExchange.Method == TExchange::ePost) {
    lib.EasySetopt(curl, CURLOPT_POST, 1L);
    lib.EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(aExchange.Body.size()));
    lib.EasySetopt(curl, CURLOPT_POSTFIELDS, aExchange.Body.constData());
  } else {
    lib.EasySetopt(curl, CURLOPT_HTTPGET, 1L);
  }

  lib.MultiAddHandle(multi.get(), curl);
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
    if (lib.MultiPerform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = lib.MultiInfoRead(multi.get(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      result = message->data.result;
      done = true;
    }
    if (done) break;
    // The read time-out counts silence once connected; connecting has its own.
    long connected = 0;
    lib.EasyGetinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    if (mReadTimeoutMs > 0 && connected > 0 && receiving.SinceLastData.elapsed() > mReadTimeoutMs) {
      result = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    if (connected == 0) receiving.SinceLastData.restart();
    lib.MultiPoll(multi.get(), nullptr, 0, kPollSliceMs, nullptr);
  }
  {
    std::lock_guard lock(mWake->Mutex);
    mWake->Multi = nullptr;
  }

  long code = 0;
  lib.EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  char* effective = nullptr;
  lib.EasyGetinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
  response.EffectiveUrl = effective ? QString::fromUtf8(effective) : aExchange.Url;
  lib.MultiRemoveHandle(multi.get(), curl);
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
