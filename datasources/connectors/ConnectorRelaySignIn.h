#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "comm/HttpsClient.h"
#include "datasources/oauth/OAuthRelaySignIn.h"

class QLabel;
class QPushButton;
class TWizardStepDataSourceSettingsFrame;

// What a token endpoint answered; every member is empty when the exchange
// failed (no connection, an error status, no JSON object).
struct TConnectorTokenAnswer {
  QString AccessToken;
  QString RefreshToken;
  QString ExpiresIn;  // the number's own text
};

// The relay sign-in of a connector page with logic of its own: the Connect,
// Cancel and waiting controls, the relay poller, the token exchange and the
// texts the state line shows for them. The page keeps its tokens and builds
// its addresses; this piece only carries the flow.
class TConnectorRelaySignIn {
 public:
  using TBrowserOpener = std::function<QString(const QString& aUrl)>;
  using TCodeHandler = std::function<void(const QString& aCode)>;
  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kReadTimeoutMs = 5000;

  // The three controls go on aPage at aConnectAt; a relay failure is shown at aFailureTop.
  TConnectorRelaySignIn(TWizardStepDataSourceSettingsFrame& aPage, QPoint aConnectAt, int aFailureTop);
  ~TConnectorRelaySignIn();
  TConnectorRelaySignIn(const TConnectorRelaySignIn&) = delete;
  TConnectorRelaySignIn& operator=(const TConnectorRelaySignIn&) = delete;

  QPushButton* Button_Connect = nullptr;
  QPushButton* Button_StopWaiting = nullptr;
  QLabel* Label_WaitingForOAUTHVerification = nullptr;

  void TranslateTexts();
  // The waiting label's dots, while it is shown.
  void SecondTick();

  // Opens aAddress in the browser and waits for the code the relay keeps
  // under aState. A running wait ends first.
  void Begin(const QString& aState, const QString& aAddress);
  // Ends the waiting and shows Connect again; Cancel does this.
  void StopPolling();
  bool Waiting() const { return mSignIn.Waiting(); }
  QString WaitingForState() const { return mSignIn.WaitingForState(); }
  const QString& RedirectUrl() const { return mSignIn.Relay().RedirectUrl; }

  // Called on the user-interface thread once the code arrived and the waiting ended.
  void SetOnCode(TCodeHandler aHandler) { mCodeHandler = std::move(aHandler); }

  // The success or the common failure text at (12, aTop); aApplication
  // stands for "$Application" (the page's header when empty).
  void ShowTokenOutcome(bool aReceived, int aTop, const QString& aApplication = {});
  // The translated template with its first "$Application" replaced.
  QString Translated(const QString& aTemplate, const QString& aApplication = {}) const;

  // HTTPS POST of the form, answered as JSON.
  static TConnectorTokenAnswer ExchangeCode(const QString& aTokenUrl, const THttpsFormFields& aFields);
  // How sign-in addresses are opened; empty restores the default browser.
  static void SetBrowserOpener(TBrowserOpener aOpener);

 private:
  void ShowWaiting(bool aWaiting);
  void ShowRelayFailure(const QString& aError);

  TWizardStepDataSourceSettingsFrame& mPage;
  const int mFailureTop;
  TOAuthRelaySignIn mSignIn;
  int mWaitingForResponseLabelDots = 0;
  TCodeHandler mCodeHandler;
};
