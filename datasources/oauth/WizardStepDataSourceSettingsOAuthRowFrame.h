#pragma once

#include <memory>

#include "datasources/oauth/WizardStepDataSourceSettingsOAuthFrame.h"

class TSettingInputControls;
struct TOAuthPageRow;
struct TOAuthRegistration;

// A data source's own OAuth sign-in page, built from its page row: typed
// inputs, its registration (chosen by a sandbox box or a region), its own
// authorisation address and token request, the values it takes besides the
// tokens, through the relay or an embedded browser window.
class TWizardStepDataSourceSettingsOAuthRowFrame : public TWizardStepDataSourceSettingsOAuthFrame {
 public:
  TWizardStepDataSourceSettingsOAuthRowFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                             const QString& aDatasourceHeader, const TOAuthPageRow& aRow);
  ~TWizardStepDataSourceSettingsOAuthRowFrame() override;

  const TOAuthPageRow& Row() const { return mRow; }
  TSettingInputControls& Inputs() const { return *mInputs; }

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;
  void ApplyReturnedSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;
  // Only the shared page stops waiting when the wizard leaves it; this one
  // waits on until Cancel, a new Connect, an answer or its end.
  void StopPolling() override {}
  void Button_ConnectClick() override;

  TOAuthTokenRequest TokenRequest(const QString& aCode) const override;
  QString AuthorizationAddress(const QString& aState, const QString& aRedirectUrl) const override;
  // The registration in effect, as the inputs choose it.
  TOAuthRegistration Registration() const;
  // The embedded browser went to aUrl: a code there is exchanged and the window may close.
  void AfterRedirect(const QString& aUrl, bool& aDoCloseWebView);
  // The value kept besides the tokens.
  const QString& Extra() const { return mExtra; }

  // "https://" + the instance, trimmed and without a trailing "/".
  static QString InstanceAddress(const QString& aTyped);
  // The accounts server's suffix named in a redirect address; ".com" when none is known.
  static QString ZohoDomain(const QString& aResponseUrl);
  // The "bento" value inside a token's Base64url parts; empty when none.
  static QString BentoDomain(const QString& aAccessToken);

 protected:
  QString SetupProblem() const override;
  bool OpensPrivateBrowser() const override;
  bool TakeRelayAnswer(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord, QString& aFailure) override;
  void TakeTokenAnswer(const TOAuthTokenAnswer& aAnswer) override;
  int ConnectTop() const override;
  int ResultTop() const override;
  int CheckingTop() const override { return ResultTop() + 28; }

 private:
  TVantiro2014CommunicationValue Value(const QString& aIdentifier) const;
  QString InputText(const char* aIdentifier) const;
  QString Host(const TOAuthRegistration& aRegistration) const;
  QString TokenHost(const TOAuthRegistration& aRegistration) const;
  QString RedirectUrl(const TOAuthRegistration& aRegistration) const;
  QString Fill(const char* aTemplate, const TOAuthRegistration& aRegistration, const QString& aState,
               const QString& aRedirectUrl) const;
  void InputsChanged();

  const TOAuthPageRow& mRow;
  std::unique_ptr<TSettingInputControls> mInputs;
  int mInputsBottom = 0;
  QString mExtra;
  QString mLastCode;
};
