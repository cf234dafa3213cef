#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/service/ServiceSender.h"
#include "comm/Event.h"

class TLogBook;
class TPipeClientServer;
class TProcessPathCache;
class TRUCSApi;
class TServiceControl;
class TSession;
class TVantiroConfiguration2014ConfigurationForm;

struct TServiceCredentials {
  QString Username;
  QString Password;
};

// The link with the local recognition service: the pipe, the message layer,
// the check of who is at the other end, the extra-pass hand-shake, the
// sign-in data the service asks for, and the service's state. The message
// layer's other events belong to whoever owns this link.
class TLocalServiceLink : public TServiceSender {
 public:
  using TCredentialsEvent = TEvent<TServiceCredentials()>;
  using TNotifyEvent = TEvent<void()>;

  TLocalServiceLink(TSession& aSession, TLogBook& aLog);
  ~TLocalServiceLink() override;
  TLocalServiceLink(const TLocalServiceLink&) = delete;
  TLocalServiceLink& operator=(const TLocalServiceLink&) = delete;

  // Starts taking messages; Disconnect stops.
  void Connect();
  void Disconnect();

  // Logged without data-source settings or the protected password.
  bool SendToService(const QString& aText, bool aProtect, TSendFailed aFailed = {}) override;
  // A (re)started service is checked again and given the current extra pass.
  void RenewPipeHandshake();
  void SendSignOut();

  TRUCSApi& RUCSApi() const { return *mRUCSApi; }
  // 0 when the service state cannot be known.
  int ServiceState() const;
  void StartService();
  void RestartService();
  // The configuration window's service state, start and restart, and what it shows of the service.
  void ServeConfigurationForm(TVantiroConfiguration2014ConfigurationForm& aForm);

  // The user name and password the service signs in with.
  void SetOnCredentials(TCredentialsEvent::THandler aHandler) { mCredentialsEvent.Set(std::move(aHandler)); }
  void SetOnMessageReceived(TNotifyEvent::THandler aHandler) { mMessageReceivedEvent.Set(std::move(aHandler)); }

 private:
  void OnPipeMessage(const QString& aMessage);
  void SendSignInData();

  TSession& mSession;
  TLogBook& mLog;
  std::unique_ptr<TRUCSApi> mRUCSApi;
  std::unique_ptr<TProcessPathCache> mProcessServicePaths;
  std::unique_ptr<TPipeClientServer> mPipeClientServer;
  std::unique_ptr<TServiceControl> mServiceControl;
  TCredentialsEvent mCredentialsEvent;
  TNotifyEvent mMessageReceivedEvent;
};
