/*
 * Declares the Dynamics page, which combines one typed address with two tokens of different
 * lifetime. The address can be restored from stored settings, the tokens come from a sign-in.
 */
#pragma once

#include <memory>

#include "datasources/connectors/ConnectorSignInFrame.h"

class QLineEdit;

// Microsoft Dynamics Online: the organisation address the user types,
// normalised, names the permission asked for at the Microsoft sign-in.
class TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame : public TConnectorSignInFrame {
 public:
  static constexpr int kStateTop = 131;
  // The "Checking" line stands here, 13 pixels above kStateTop, where the sign-in messages appear.
  static constexpr int kCheckingTop = 118;

  TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                                           const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame() override;

  QLabel* Label_ServiceUrl = nullptr;
  QLineEdit* Edit_ServiceUrl = nullptr;

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ConnectClick() override;
  // Runs on typing and also when SetDatasourceSettings changes the text.
  void SettingEditChanged();

 private:
  // Worked out from the current text at each call, never cached.
  QString ServiceUrl() const;
  void CodeReceived(const QString& aCode) override;

  // Held from the exchange until the outcome has been handled, then cleared on success.
  QString mAccessToken;
  // Outlives the access token and makes the page ready.
  QString mRefreshToken;
};
