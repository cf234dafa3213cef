#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class THttpsClientLibrary;

enum THttpsWithCertCheckResponseStatusEnum {
  eHttpsWithCertCheckResponseStatusSuccess,
  eHttpsWithCertCheckResponseStatusNameResolutionFailure,
  eHttpsWithCertCheckResponseStatusConnectFailure,
  eHttpsWithCertCheckResponseStatusReceiveFailure,
  eHttpsWithCertCheckResponseStatusSendFailure,
  eHttpsWithCertCheckResponseStatusPipelineFailure,
  eHttpsWithCertCheckResponseStatusRequestCanceled,
  eHttpsWithCertCheckResponseStatusProtocolError,
  eHttpsWithCertCheckResponseStatusConnectionClosed,
  eHttpsWithCertCheckResponseStatusTrustFailure,
  eHttpsWithCertCheckResponseStatusSecureChannelFailure,
  eHttpsWithCertCheckResponseStatusServerProtocolViolation,
  eHttpsWithCertCheckResponseStatusKeepAliveFailure,
  eHttpsWithCertCheckResponseStatusPending,
  eHttpsWithCertCheckResponseStatusTimeout,
  eHttpsWithCertCheckResponseStatusProxyNameResolutionFailure,
  eHttpsWithCertCheckResponseStatusUnknownError,
  eHttpsWithCertCheckResponseStatusMessageLengthLimitExceeded,
  eHttpsWithCertCheckResponseStatusCacheEntryNotFound,
  eHttpsWithCertCheckResponseStatusRequestProhibitedByCachePolicy,
  eHttpsWithCertCheckResponseStatusRequestProhibitedByProxy,
};

// The name of a status as callers put it into error texts ("ConnectFailure").
QString ResponseStatusText(THttpsWithCertCheckResponseStatusEnum aStatus);

struct THttpsWithCertCheckResponse {
  THttpsWithCertCheckResponseStatusEnum ResponseStatus = eHttpsWithCertCheckResponseStatusUnknownError;
  qint32 ResponseCode = 0;
  QString ResponseBody;
};

// The synchronous HTTPS transport. Every failure comes back as a response
// whose status is not Success; nothing is raised. Safe to call from any thread.
class THttpsWithCertCheck {
 public:
  static THttpsWithCertCheckResponse GetNoAuth(const QString& aUrl, const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse GetBasicAuth(const QString& aUrl, const QString& aAuthUsername,
                                                  const QString& aAuthPassword, const QString& aContentType,
                                                  int aTimeout);
  static THttpsWithCertCheckResponse GetBearerAuth(const QString& aUrl, const QString& aAuthBearerToken,
                                                   const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse PostNoAuth(const QString& aUrl, const QString& aBody,
                                                const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse PostBasicAuth(const QString& aUrl, const QString& aBody,
                                                   const QString& aAuthUsername, const QString& aAuthPassword,
                                                   const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse PostBearerAuth(const QString& aUrl, const QString& aBody,
                                                    const QString& aAuthBearerToken, const QString& aContentType,
                                                    int aTimeout);
  static THttpsWithCertCheckResponse PutNoAuth(const QString& aUrl, const QString& aBody, const QString& aContentType,
                                               int aTimeout);
  static THttpsWithCertCheckResponse PutBasicAuth(const QString& aUrl, const QString& aBody,
                                                  const QString& aAuthUsername, const QString& aAuthPassword,
                                                  const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse PutBearerAuth(const QString& aUrl, const QString& aBody,
                                                   const QString& aAuthBearerToken, const QString& aContentType,
                                                   int aTimeout);
  static THttpsWithCertCheckResponse DeleteNoAuth(const QString& aUrl, const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse DeleteBasicAuth(const QString& aUrl, const QString& aAuthUsername,
                                                     const QString& aAuthPassword, const QString& aContentType,
                                                     int aTimeout);
  static THttpsWithCertCheckResponse DeleteBearerAuth(const QString& aUrl, const QString& aAuthBearerToken,
                                                      const QString& aContentType, int aTimeout);
  static THttpsWithCertCheckResponse DownloadFile(const QString& aUrl, const QString& aDestination, int aTimeout);

  // The reason phrase of an HTTP status code; empty for codes without one.
  static QString ResponseCodeText(int aResponseCode);

  // The certificate fingerprints the cloud vouches for, kept process-wide:
  // trimmed, without duplicates, replaced as a whole.
  static void SetWhitelistedFingerprints(const QStringList& aFingerprints);
  static QStringList WhitelistedFingerprints();

  // The library every request goes through: by default the one beside the
  // program. A host that keeps it elsewhere (the tests) names its own.
  static void UseLibrary(std::shared_ptr<THttpsClientLibrary> aLibrary);
  static std::shared_ptr<THttpsClientLibrary> Library();

  // Hears why every request is refused ("Invalid dll: " and the cause), once
  // per library: when a library that failed its check comes into use, or at
  // once when set while one is in use. Raised on the thread that checked the
  // library (a worker's, maybe): a listener that touches windows posts.
  static void SetOnLog(std::function<void(const QString& aLine)> aHandler);
};
