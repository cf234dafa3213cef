#pragma once

#include <QByteArray>
#include <QString>

typedef void CURL;

// The libcurl set-up that the program's HTTPS client and the signed client
// library both compile in, so a fix to the TLS options lands in both.
namespace CurlTransport {

// The transport's response status, numbered as the host's status enumeration.
enum TStatus {
  eSuccess = 0,
  eNameResolutionFailure = 1,
  eConnectFailure = 2,
  eReceiveFailure = 3,
  eSendFailure = 4,
  eRequestCanceled = 6,
  eProtocolError = 7,
  eConnectionClosed = 8,
  eTrustFailure = 9,
  eSecureChannelFailure = 10,
  eServerProtocolViolation = 11,
  eTimeout = 14,
  eProxyNameResolutionFailure = 15,
  eUnknownError = 16,
  eMessageLengthLimitExceeded = 17,
};

// Loads and initialises libcurl once; false when it cannot be loaded.
bool GlobalInit();
// HTTPS only, also after a redirect, with TLS 1.2 or newer and a verified
// server. The caller names the authorities.
void SetSecure(CURL* aCurl, bool aFollowRedirects);
// A transfer's libcurl result as a response status.
TStatus StatusOf(int aCurlCode);
// A header value must stay on its own line: a line break (or another control
// character) in a token from the cloud or a content type would let it add
// headers of its own. Tabs are header text.
bool IsHeaderValue(const QString& aValue);
// The system's authorities and those of aTrustFile (none when empty), as one PEM text.
QByteArray CaBundle(const QString& aTrustFile);

}  // namespace CurlTransport
