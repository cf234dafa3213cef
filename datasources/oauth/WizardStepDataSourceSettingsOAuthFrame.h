#pragma once

#include <QList>
#include <QPair>
#include <memory>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class QLabel;
class QPushButton;
class TOAuthRelaySignIn;
class TOAuthTokenExchange;
struct TOAuthTokenAnswer;
struct TOAuthTokenRequest;
struct TOAUTHPollingThreadCodeReceivedMessageRecord;

// The shared OAuth sign-in page: Connect opens the data source's
// authorisation page in the browser and waits on the relay for the code; the
// code is exchanged here for the tokens. The access token goes with the next
// connection test and is dropped; the refresh token is what the recognition
// keeps. Tokens are never shown or logged, and writing settings never brings
// them back: an edited recognition must connect again.
class TWizardStepDataSourceSettingsOAuthFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  static constexpr int kConnectLeft = 12;
  static constexpr int kConnectTop = 48;
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonHeight = 25;
  static constexpr int kResultTop = 131;
  static constexpr int kCheckingTop = 159;

  TWizardStepDataSourceSettingsOAuthFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                          const QString& aDatasourceHeader, const QString& aAuthorizationUrl,
                                          const QString& aTokenUrl, const QString& aClientId,
                                          const QString& aClientSecret, const QString& aScope,
                                          const QString& aRedirectUrl);
  ~TWizardStepDataSourceSettingsOAuthFrame() override;

  QPushButton* Button_Connect = nullptr;
  QPushButton* Button_StopWaiting = nullptr;
  QLabel* Label_WaitingForOAUTHVerification = nullptr;

  void SetExtraParams(const QString& aValue) { mExtraParams = aValue; }
  void SetDatasourceVersion(int aValue) { mDatasourceVersion = aValue; }
  void SetUseAgentAndHttp11(bool aValue) { mUseAgentAndHttp11 = aValue; }
  void AddStaticDatasourceSetting(const QString& aIdentifier, const QString& aValue);
  // Where tests stand in for the data source's token endpoint; the page owns it.
  void SetTokenExchange(std::unique_ptr<TOAuthTokenExchange> aExchange);

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  void SecondTick() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;
  // Ends the waiting: the poller is stopped and Connect comes back.
  void StopPolling() override;

  virtual void Button_ConnectClick();
  void Button_StopWaitingClick() { StopWaiting(); }

  bool Waiting() const;
  QString WaitingForState() const;
  // The token request the page sends for a code.
  virtual TOAuthTokenRequest TokenRequest(const QString& aCode) const;
  // The address the browser is sent to for a state and the redirect address.
  virtual QString AuthorizationAddress(const QString& aState, const QString& aRedirectUrl) const;

 protected:
  // In English, what keeps the sign-in from starting (missing set-up); empty when nothing.
  virtual QString SetupProblem() const;
  virtual bool OpensPrivateBrowser() const { return false; }
  // Values the relay's answer carries besides the code; false (with the text
  // to show) when the sign-in cannot go on.
  virtual bool TakeRelayAnswer(const TOAUTHPollingThreadCodeReceivedMessageRecord& /*aRecord*/, QString& /*aFailure*/) {
    return true;
  }
  virtual void TakeTokenAnswer(const TOAuthTokenAnswer& aAnswer);
  // The top of the result line; pages with inputs move it below them.
  virtual int ResultTop() const { return kResultTop; }
  virtual int CheckingTop() const { return kCheckingTop; }
  // Where the buttons stand; pages with inputs put them below.
  virtual int ConnectTop() const { return kConnectTop; }
  virtual void ArrangeConnect();
  void StopWaiting();
  // Runs the exchange; the tokens land through TakeTokenAnswer.
  void ExchangeCode(const QString& aCode);
  // After the exchange: the success text (and the move to the test) or the failure text.
  void ShowSignInOutcome(const QString& aFailure = {});
  void ShowResult(const QString& aText);
  QString TranslateHeader(const QString& aTemplate) const { return TranslateWithHeader(aTemplate); }
  QString Translate(const QString& aText) const { return DoTranslate(aText); }

  const QString mAuthorizationUrl;
  const QString mTokenUrl;
  const QString mClientId;
  const QString mClientSecret;
  const QString mScope;
  const QString mRedirectUrl;
  QString mExtraParams;
  QString mAccessToken;
  QString mRefreshToken;
  QString mWaitingForState;

 private:
  void BeginSignIn();
  void StartWaiting();
  void ShowWaitingLabel();
  void CodeReceived(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord);
  void SignInFailed(const QString& aError);

  std::unique_ptr<TOAuthRelaySignIn> mSignIn;
  std::unique_ptr<TOAuthTokenExchange> mExchange;
  int mWaitingForResponseLabelDots = 0;
  QList<QPair<QString, QString>> mStaticDatasourceSettings;
  int mDatasourceVersion = 1;
  bool mUseAgentAndHttp11 = false;
};
