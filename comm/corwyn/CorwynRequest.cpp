#include "comm/corwyn/CorwynRequest.h"

#include <QFile>
#include <QSaveFile>
#include <curl/curl.h>
#include <memory>
#include <mutex>

#include "comm/CurlTransport.h"
#include "comm/corwyn/CorwynTrust.h"

namespace {

// A reply larger than this is refused rather than held in memory.
constexpr qint64 kMaxReplyBytes = 256LL * 1024 * 1024;

struct TCurlDeleter {
  void operator()(CURL* aHandle) const { curl_easy_cleanup(aHandle); }
};
struct TListDeleter {
  void operator()(curl_slist* aList) const { curl_slist_free_all(aList); }
};

size_t CollectBody(char* aData, size_t aSize, size_t aCount, void* aTarget) {
  auto* body = static_cast<QByteArray*>(aTarget);
  const size_t bytes = aSize * aCount;
  if (body->size() + qint64(bytes) > kMaxReplyBytes) return 0;  // ends the transfer with a write error
  body->append(aData, qsizetype(bytes));
  return bytes;
}

CURLcode OnSslContext(CURL*, void* aContext, void*) {
  return CorwynTrust::Apply(static_cast<SSL_CTX*>(aContext)) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

void SetMethod(CURL* aHandle, const TCorwynRequest& aRequest, const QByteArray& aBody) {
  switch (aRequest.Method) {
    case TCorwynRequest::eGet:
      curl_easy_setopt(aHandle, CURLOPT_HTTPGET, 1L);
      return;
    case TCorwynRequest::eDelete:
      curl_easy_setopt(aHandle, CURLOPT_CUSTOMREQUEST, "DELETE");
      return;
    case TCorwynRequest::ePut:
      curl_easy_setopt(aHandle, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case TCorwynRequest::ePost:
      curl_easy_setopt(aHandle, CURLOPT_POST, 1L);
      break;
  }
  curl_easy_setopt(aHandle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(aBody.size()));
  curl_easy_setopt(aHandle, CURLOPT_POSTFIELDS, aBody.constData());
}

void SetAuthentication(CURL* aHandle, const TCorwynRequest& aRequest, const QByteArray& aUser,
                       const QByteArray& aPassword, curl_slist*& aHeaders, const QByteArray& aBearerHeader) {
  if (aRequest.Auth == TCorwynRequest::eBasicAuth) {
    curl_easy_setopt(aHandle, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(aHandle, CURLOPT_USERNAME, aUser.constData());
    curl_easy_setopt(aHandle, CURLOPT_PASSWORD, aPassword.constData());
  } else if (aRequest.Auth == TCorwynRequest::eBearerAuth) {
    aHeaders = curl_slist_append(aHeaders, aBearerHeader.constData());
  }
}

// Only a plain GET (a download among them) may be moved to another address:
// a redirect would carry credentials or a body (libcurl re-sends it on 307
// and 308) to a host the program never chose.
bool MayFollowRedirects(const TCorwynRequest& aRequest) {
  return aRequest.Method == TCorwynRequest::eGet && aRequest.Auth == TCorwynRequest::eNoAuth;
}

// The name of the header whose value cannot be sent, or nothing.
QString RefusedHeader(const TCorwynRequest& aRequest) {
  if (!CurlTransport::IsHeaderValue(aRequest.ContentType)) return QStringLiteral("Content-Type");
  if (aRequest.Auth == TCorwynRequest::eBearerAuth && !CurlTransport::IsHeaderValue(aRequest.Username))
    return QStringLiteral("Authorization");
  return {};
}

}  // namespace

TCorwynReply PerformCorwynRequest(const TCorwynRequest& aRequest) {
  TCorwynReply reply;
  // Named, never quoted: the value may be a secret.
  if (const QString header = RefusedHeader(aRequest); !header.isEmpty()) {
    reply.Status = CurlTransport::eUnknownError;
    reply.Body = QStringLiteral("Invalid ") + header +
                 QStringLiteral(" header value: it holds a line break or another control character; nothing was sent");
    return reply;
  }
  if (!CurlTransport::GlobalInit()) return reply;
  std::unique_ptr<CURL, TCurlDeleter> handle(curl_easy_init());
  if (!handle) return reply;
  CURL* curl = handle.get();

  const QByteArray url = aRequest.Url.toUtf8();
  const QByteArray body = aRequest.Body.toUtf8();
  const QByteArray user = aRequest.Username.toUtf8();
  const QByteArray password = aRequest.Password.toUtf8();
  const QByteArray bearerHeader = "Authorization: Bearer " + aRequest.Username.toUtf8();
  const QByteArray contentTypeHeader = "Content-Type: " + aRequest.ContentType.toUtf8();
  QByteArray received;

  curl_slist* headerList = nullptr;
  if (!aRequest.ContentType.isEmpty()) headerList = curl_slist_append(headerList, contentTypeHeader.constData());
  SetAuthentication(curl, aRequest, user, password, headerList, bearerHeader);
  std::unique_ptr<curl_slist, TListDeleter> headers(headerList);

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  const bool followRedirects = MayFollowRedirects(aRequest);
  CurlTransport::SetSecure(curl, followRedirects);
  // The authorities come from the shared store OnSslContext hands every
  // connection, so curl reads no file of its own.
  curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(qMax(aRequest.TimeoutMs, 1)));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  SetMethod(curl, aRequest, body);

  const CURLcode result = curl_easy_perform(curl);
  long httpCode = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpCode);
  reply.Code = int(httpCode);
  if (result != CURLE_OK) {
    reply.Status = CurlTransport::StatusOf(result);
    return reply;
  }
  if (httpCode >= 400 || (httpCode >= 300 && !followRedirects)) {
    reply.Status = CurlTransport::eProtocolError;
    reply.Body = QString::fromUtf8(received);
    return reply;
  }
  reply.Status = CurlTransport::eSuccess;
  if (aRequest.DownloadPath.isEmpty()) {
    reply.Body = QString::fromUtf8(received);
    return reply;
  }
  // Written whole or not at all.
  QSaveFile file(aRequest.DownloadPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(received) != received.size() || !file.commit()) {
    reply.Status = CurlTransport::eUnknownError;
    reply.Body = QStringLiteral("Cannot write ") + aRequest.DownloadPath;
  }
  return reply;
}
