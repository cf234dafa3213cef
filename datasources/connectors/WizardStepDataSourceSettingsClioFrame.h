#pragma once

#include <memory>

#include "datasources/connectors/ConnectorSignInFrame.h"

class QComboBox;
class QLineEdit;

// Clio: a region, the client identifier and secret the user registered at
// Clio, and a relay sign-in that keeps only the refresh token.
class TWizardStepDataSourceSettingsClioFrame : public TConnectorSignInFrame {
 public:
  static constexpr int kStateTop = 180;
  static constexpr int kRelayFailureTop = 131;

  TWizardStepDataSourceSettingsClioFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                         const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsClioFrame() override;

  QLabel* Label_Domain = nullptr;
  QComboBox* ComboBox_Domain = nullptr;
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
  QString RegionHost() const;
  void CodeReceived(const QString& aCode) override;

  QString mRefreshToken;
};
