#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "datasources/oauth/OAuthRelaySettings.h"

class TMessageWindow;
class TOAUTHPollingThread;
struct TOAUTHPollingThreadCodeReceivedMessageRecord;

// What a data source's authorisation request needs, besides the relay and
// the state.
struct TOAuthAuthorizationRequest {
  QString AuthorizationUrl;  // the data source's authorisation endpoint
  QString ClientId;
  QString Scope;        // appended unchanged; may be empty
  QString ExtraParams;  // appended unchanged, "&access_type=offline" say
};

// The authorisation address: endpoint "?client_id=" id "&redirect_uri="
// encoded redirect "&state=" state "&response_type=code" extras, then
// "&scope=" scope when there is one.
QString OAuthAuthorizationAddress(const TOAuthAuthorizationRequest& aRequest, const QString& aRedirectUrl,
                                  const QString& aState);

// One sign-in through the system browser and the relay, without widgets:
// Start makes a state and the address to open and starts a poller; the code
// or the failure comes back on the user-interface thread through the
// callbacks, after the poller has been stopped. A new Start stops the
// running poller first, so there is never more than one. Create and use it on
// the user-interface thread.
class TOAuthRelaySignIn {
 public:
  struct TStart {
    QString Address;  // to open in the browser; empty when Error says why not
    QString Error;
  };
  using TCodeHandler = std::function<void(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord)>;
  // aError may hold "$Application".
  using TFailureHandler = std::function<void(const QString& aError)>;
  // Builds the address from the state and the relay's redirect address.
  using TAddressBuilder = std::function<QString(const QString& aState, const QString& aRedirectUrl)>;

  explicit TOAuthRelaySignIn(TOAuthRelaySettings aRelay = TOAuthRelaySettings::FromSystem());
  ~TOAuthRelaySignIn();
  TOAuthRelaySignIn(const TOAuthRelaySignIn&) = delete;
  TOAuthRelaySignIn& operator=(const TOAuthRelaySignIn&) = delete;

  TStart Start(const TOAuthAuthorizationRequest& aRequest);
  // For pages whose address has a form of its own.
  TStart Start(const TAddressBuilder& aBuildAddress);
  // The same under a state the page chose (a vendor that sends none back is
  // waited for under the relay's fixed name for that).
  TStart Start(const TAddressBuilder& aBuildAddress, const QString& aState);
  // Ends the waiting: stops and frees the poller. Nothing more is reported.
  void Stop();
  bool Waiting() const { return mPollingThread != nullptr; }

  QString WaitingForState() const { return mWaitingForState; }
  const TOAuthRelaySettings& Relay() const { return mRelay; }

  void SetOnCode(TCodeHandler aHandler) { mCodeHandler = std::move(aHandler); }
  void SetOnFailure(TFailureHandler aHandler) { mFailureHandler = std::move(aHandler); }

 private:
  bool Handle(int aMessage, qintptr aWParam);
  bool IsCurrent(const QString& aState) const;

  const TOAuthRelaySettings mRelay;
  std::unique_ptr<TMessageWindow> mWindow;
  std::unique_ptr<TOAUTHPollingThread> mPollingThread;
  QString mWaitingForState;
  TCodeHandler mCodeHandler;
  TFailureHandler mFailureHandler;
};
