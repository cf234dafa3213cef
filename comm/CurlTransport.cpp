#include "comm/CurlTransport.h"

#include <QFile>

#include "comm/CurlLibrary.h"

namespace CurlTransport {

namespace {

// Debian's bundle of the system's trusted authorities.
constexpr char kSystemBundle[] = "/etc/ssl/certs/ca-certificates.crt";

QByteArray ReadFile(const QString& aPath) {
  QFile file(aPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool GlobalInit() { return TCurlLibrary::Get() != nullptr; }

void SetSecure(CURL* aCurl, bool aFollowRedirects) {
  const TCurlLibrary& lib = *TCurlLibrary::Get();  // loaded: the handle came from it
  lib.EasySetopt(aCurl, CURLOPT_PROTOCOLS_STR, "https");
  lib.EasySetopt(aCurl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  lib.EasySetopt(aCurl, CURLOPT_FOLLOWLOCATION, aFollowRedirects ? 1L : 0L);
  lib.EasySetopt(aCurl, CURLOPT_MAXREDIRS, 10L);
  lib.EasySetopt(aCurl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  lib.EasySetopt(aCurl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.EasySetopt(aCurl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.EasySetopt(aCurl, CURLOPT_NOSIGNAL, 1L);
}

TStatus StatusOf(int aCurlCode) {
  switch (CURLcode(aCurlCode)) {
    case CURLE_OK: return eSuccess;
    case CURLE_COULDNT_RESOLVE_HOST: return eNameResolutionFailure;
    case CURLE_COULDNT_RESOLVE_PROXY: return eProxyNameResolutionFailure;
    case CURLE_COULDNT_CONNECT: return eConnectFailure;
    case CURLE_OPERATION_TIMEDOUT: return eTimeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ISSUER_ERROR: return eTrustFailure;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED: return eSecureChannelFailure;
    case CURLE_SEND_ERROR: return eSendFailure;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return eReceiveFailure;
    case CURLE_GOT_NOTHING: return eConnectionClosed;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS: return eServerProtocolViolation;
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR: return eMessageLengthLimitExceeded;
    case CURLE_ABORTED_BY_CALLBACK: return eRequestCanceled;
    default: return eUnknownError;
  }
}

bool IsHeaderValue(const QString& aValue) {
  for (const QChar c : aValue)
    if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F) return false;
  return true;
}

QByteArray CaBundle(const QString& aTrustFile) {
  QByteArray bundle = ReadFile(QString::fromLatin1(kSystemBundle));
  if (!aTrustFile.isEmpty()) bundle += '\n' + ReadFile(aTrustFile);
  return bundle;
}

}  // namespace CurlTransport
