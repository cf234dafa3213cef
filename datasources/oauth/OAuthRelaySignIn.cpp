/*
 * Runs a browser sign-in around a poller thread and a message window. Start settles a state,
 * builds the address to open and starts a poller for that state. The poller's code or failure
 * arrives through mWindow, whose handler passes on only messages for the state still being waited
 * for. Either result stops the poller before the callback runs, so one sign-in reports at most
 * once.
 */
#include "datasources/oauth/OAuthRelaySignIn.h"

#include "comm/MessageNumbers.h"
#include "datasources/oauth/OAUTHPollingThread.h"
#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthText.h"
#include "platform/MessageWindow.h"

QString OAuthAuthorizationAddress(const TOAuthAuthorizationRequest& aRequest, const QString& aRedirectUrl,
                                  const QString& aState) {
  // An endpoint that already has a query keeps it.
  const QChar joiner = aRequest.AuthorizationUrl.contains(u'?') ? u'&' : u'?';
  // Only the redirect address is encoded here; ClientId, Scope and ExtraParams must arrive ready
  // for use in a query.
  QString address = aRequest.AuthorizationUrl + joiner + QStringLiteral("client_id=") + aRequest.ClientId +
                    QStringLiteral("&redirect_uri=") + OAuthPercentEncode(aRedirectUrl) +
                    QStringLiteral("&state=") + aState + QStringLiteral("&response_type=code") +
                    aRequest.ExtraParams;
  if (!aRequest.Scope.isEmpty()) address += QStringLiteral("&scope=") + aRequest.Scope;
  return address;
}

TOAuthRelaySignIn::TOAuthRelaySignIn(TOAuthRelaySettings aRelay)
    : mRelay(std::move(aRelay)), mWindow(std::make_unique<TMessageWindow>()) {
  mWindow->SetHandler([this](int aMessage, qintptr aWParam, qintptr) { return Handle(aMessage, aWParam); });
}

// The poller goes first: it may still post to the window.
TOAuthRelaySignIn::~TOAuthRelaySignIn() { Stop(); }

TOAuthRelaySignIn::TStart TOAuthRelaySignIn::Start(const TOAuthAuthorizationRequest& aRequest) {
  if (aRequest.AuthorizationUrl.trimmed().isEmpty() || aRequest.ClientId.trimmed().isEmpty()) {
    // A start refused here also ends the sign-in that was running, just as one refused for missing
    // relay settings does.
    Stop();
    return {{}, QStringLiteral("OAuth sign-in is not set up on this computer for this data source: its "
                               "authorisation address or client registration is empty.")};
  }
  // The builder runs before this Start returns, so it may hold aRequest by reference.
  return Start([&aRequest](const QString& aState, const QString& aRedirectUrl) {
    return OAuthAuthorizationAddress(aRequest, aRedirectUrl, aState);
  });
}

TOAuthRelaySignIn::TStart TOAuthRelaySignIn::Start(const TAddressBuilder& aBuildAddress) {
  return Start(aBuildAddress, NewOAuthState());
}

TOAuthRelaySignIn::TStart TOAuthRelaySignIn::Start(const TAddressBuilder& aBuildAddress, const QString& aState) {
  Stop();
  if (const QString missing = mRelay.Missing(); !missing.isEmpty()) return {{}, missing};
  mWaitingForState = aState;
  TStart start{aBuildAddress(mWaitingForState, mRelay.RedirectUrl), {}};
  // The poller gets the same state as the address builder; Handle compares it with the state in
  // each message.
  mPollingThread = std::make_unique<TOAUTHPollingThread>(mWindow->Handle(), mWaitingForState, mRelay.PollUrl);
  mPollingThread->Start();
  return start;
}

void TOAuthRelaySignIn::Stop() { mPollingThread.reset(); }

bool TOAuthRelaySignIn::Handle(int aMessage, qintptr aWParam) {
  if (aMessage == kMessageOAuthCode) {
    const auto* record = RecordOf<TOAUTHPollingThreadCodeReceivedMessageRecord>(aWParam);
    if (!record || !IsCurrent(record->State)) return true;
    // Stopped before the callback, which therefore finds Waiting() false and may call Start again.
    Stop();
    if (mCodeHandler) mCodeHandler(*record);
    return true;
  }
  if (aMessage == kMessageOAuthFailure) {
    const auto* record = RecordOf<TOAUTHPollingThreadFailedMessageRecord>(aWParam);
    if (!record || !IsCurrent(record->State)) return true;
    Stop();
    if (mFailureHandler) mFailureHandler(record->Error);
    return true;
  }
  return false;
}

// A late message of a sign-in that was stopped or replaced says nothing.
bool TOAuthRelaySignIn::IsCurrent(const QString& aState) const {
  // Stop leaves mWaitingForState as it was, so the state alone would still match afterwards; the
  // missing poller rules that out.
  return mPollingThread && aState == mWaitingForState;
}
