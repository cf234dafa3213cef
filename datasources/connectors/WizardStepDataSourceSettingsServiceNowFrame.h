/*
 * Declares a page whose four typed fields describe both the data to read and the client that signs
 * in. Its two tokens are obtained from the instance and not restored from stored settings.
 */
#pragma once

#include <memory>

#include "datasources/connectors/ConnectorSignInFrame.h"

class QLineEdit;

// ServiceNow: the instance, the table and the client registration the user
// made on the instance are typed; the sign-in goes to the instance.
class TWizardStepDataSourceSettingsServiceNowFrame : public TConnectorSignInFrame {
 public:
  // Messages of the page itself: checking, a rejected address and the sign-in outcome.
  static constexpr int kStateTop = 200;
  // Handed to CreateSignIn in place of kStateTop; it lies 45 pixels higher.
  static constexpr int kRelayFailureTop = 155;

  TWizardStepDataSourceSettingsServiceNowFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                               const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsServiceNowFrame() override;

  QLabel* Label_Domain = nullptr;
  QLineEdit* Edit_Domain = nullptr;
  QLabel* Label_TableName = nullptr;
  QLineEdit* Edit_TableName = nullptr;
  QLabel* Label_ClientId = nullptr;
  QLineEdit* Edit_ClientId = nullptr;
  QLabel* Label_ClientSecret = nullptr;
  QLineEdit* Edit_ClientSecret = nullptr;

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ConnectClick() override;
  void SettingEditChanged();

 private:
  // The four fields from top to bottom, each of them required.
  QList<QLineEdit*> Inputs() const;
  QString ExampleInstance() const;
  // The address that sign-in and token exchange are built on, taken from Edit_Domain.
  QString InstanceUrl() const;
  void CodeReceived(const QString& aCode) override;

  // Present from the exchange until a successful outcome has been handled.
  QString mAccessToken;
  // Kept after the access token is gone, and cleared when Connect starts a new sign-in.
  QString mRefreshToken;
};
