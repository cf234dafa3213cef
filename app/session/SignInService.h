#pragma once

#include <QString>

#include "comm/Event.h"
#include "comm/Vantiro2014CommunicationApi.h"

struct TGetTokenResult {
  QString Reply;  // the sign-in result's text
  QString Error;  // empty on success
};

struct TProductVersionResult {
  QString CurrentVersion;
  QString UpdateLink;
  QString Error;
};

// The requests of the cloud sign-in service: the token and the product
// version. Runs on the calling thread and blocks it for at most the request's
// time-out.
class TSignInService {
 public:
  using TLogEvent = TEvent<void(const QString& aLine)>;
  using TTranslateEvent = TEvent<QString(const QString&)>;

  static constexpr int kTimeoutMs = 2000;

  void SetOnLog(TLogEvent::THandler aHandler) { mLogEvent.Set(std::move(aHandler)); }
  void SetOnTranslate(TTranslateEvent::THandler aHandler) { mTranslateEvent.Set(std::move(aHandler)); }

  // The sign-in service's base address (ends in "/signin/api/").
  static QString BaseUrl();

  TGetTokenResult GetToken(const QString& aUsername, const QString& aPassword, const QString& aSessionCookie) const;
  TProductVersionResult VerifyProductVersion(const QString& aApplication, const QString& aSecurityToken) const;

  // Whole seconds left before the token expires, the fraction dropped.
  static qint64 SecondsLeft(TDateTime aExpirationUtc, TDateTime aNowUtc);
  static TDateTime NowUtc();
  // This computer as the sign-in request describes it: "host (Linux 6)".
  static QString ComputerDescription();

 private:
  TLogEvent mLogEvent;
  TTranslateEvent mTranslateEvent = TTranslateEvent::PassingFirst();
};
