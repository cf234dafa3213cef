#pragma once

#include <QString>
#include <functional>

#include "app/session/Identity.h"
#include "comm/Event.h"

struct THttpsWithCertCheckResponse;

struct TIntegrationReply {
  bool Ok = false;
  QString Body;   // the reply on success
  QString Error;  // body, status and reason phrase on failure
};

// The plain (blocking) requests of the cloud integration service, with the
// signed-in identity, each logged as one line with its outcome (the log
// leaves out what is secret in the bodies).
class TIntegrationServiceClient {
 public:
  using TLogEvent = TEvent<void(const QString& aLine)>;

  explicit TIntegrationServiceClient(TIdentity aIdentity) : mIdentity(std::move(aIdentity)) {}
  void SetOnLog(TLogEvent::THandler aHandler) { mLogEvent.Set(std::move(aHandler)); }

  // "https://" in front when missing, "/" at the end when missing; empty for no host.
  static QString ServiceBaseUrl(const QString& aHost);
  QString BaseUrl() const;
  // "?userguid=...&tenantguid=..."
  QString IdentityQuery() const;
  // The service address of aPath, with the identity query when asked.
  QString Url(const QString& aPath, bool aWithIdentity = false) const;

  TIntegrationReply Get(const QString& aUrl, int aTimeout) const;
  TIntegrationReply Post(const QString& aUrl, const QString& aBody, int aTimeout) const;
  TIntegrationReply Put(const QString& aUrl, const QString& aBody, int aTimeout) const;
  TIntegrationReply Delete(const QString& aUrl, int aTimeout) const;

  // The error text of a failed request: body, then " (Status=..., Code=...)".
  static QString FailureText(const THttpsWithCertCheckResponse& aResponse);

 private:
  TIntegrationReply Finish(const QString& aRequestLine, const THttpsWithCertCheckResponse& aResponse) const;
  QString Token() const;

  TIdentity mIdentity;
  TLogEvent mLogEvent;
};
