#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <memory>

#include "comm/HttpsWithCertCheck.h"

// What one exchange of THttpsClient gave: the transport status, the HTTP
// code (0 when none), the body and the address the last redirect ended at.
struct THttpsClientResponse {
  THttpsWithCertCheckResponseStatusEnum Status = eHttpsWithCertCheckResponseStatusUnknownError;
  int Code = 0;
  QByteArray Body;
  QString EffectiveUrl;

  bool Succeeded() const { return Status == eHttpsWithCertCheckResponseStatusSuccess; }
};

using THttpsFormFields = QList<QPair<QString, QString>>;

// The program's own HTTPS client for OAuth token exchanges and relay polling
// (not the signed client library). HTTPS only, TLS 1.2 or newer, the server
// verified against the system store plus the TlsTrustFile setting. Redirects
// are not followed unless asked for: an answer that moves a request carrying
// credentials (a client secret, a code, a token) elsewhere would hand them to
// the other host, libcurl re-sending the body on 307 and 308. One exchange at
// a time per object; Abort may come from any thread.
class THttpsClient {
 public:
  THttpsClient();
  ~THttpsClient();
  THttpsClient(const THttpsClient&) = delete;
  THttpsClient& operator=(const THttpsClient&) = delete;

  // Time allowed to connect (TLS included), and the longest silence while
  // waiting for the answer; 0 leaves either unbounded.
  void SetConnectTimeout(int aMs) { mConnectTimeoutMs = aMs; }
  void SetReadTimeout(int aMs) { mReadTimeoutMs = aMs; }
  // HTTP Basic authentication on every request; an empty user name turns it off.
  void SetBasicAuth(const QString& aUser, const QString& aPassword);
  // HTTP/1.1 with a desktop browser's User-Agent, for servers that refuse
  // anything else; otherwise HTTP/2 where the server offers it.
  void SetHttp11WithBrowserAgent(bool aOn) { mHttp11WithBrowserAgent = aOn; }
  void SetAccept(const QString& aAccept) { mAccept = aAccept; }
  // Only for requests that carry nothing secret; otherwise a redirect answer
  // is a ProtocolError with its code.
  void SetFollowRedirects(bool aOn) { mFollowRedirects = aOn; }

  THttpsClientResponse Get(const QString& aUrl);
  // Fields form-encoded as UTF-8, in their order.
  THttpsClientResponse PostForm(const QString& aUrl, const THttpsFormFields& aFields);
  THttpsClientResponse PostRaw(const QString& aUrl, const QByteArray& aBody, const QString& aContentType);
  // Everything in the address's query; the body is empty.
  THttpsClientResponse PostQueryOnly(const QString& aUrl);

  // Ends the exchange under way at once and refuses every later one
  // (RequestCanceled) until Reset. Safe from any thread.
  void Abort();
  void Reset();
  bool Aborted() const { return mAborted.load(); }

  // The User-Agent sent with SetHttp11WithBrowserAgent.
  static QString BrowserUserAgent();
  // "a=1&b=2" with each name and value percent-encoded once as UTF-8 (all but
  // the unreserved characters), which every form reader decodes.
  static QByteArray FormBody(const THttpsFormFields& aFields);

 private:
  struct TExchange;
  THttpsClientResponse Perform(const TExchange& aExchange);

  int mConnectTimeoutMs = 5000;
  int mReadTimeoutMs = 5000;
  QString mUser;
  QString mPassword;
  QString mAccept;
  bool mHttp11WithBrowserAgent = false;
  bool mFollowRedirects = false;
  std::atomic<bool> mAborted = false;
  struct TWake;
  std::unique_ptr<TWake> mWake;
};
