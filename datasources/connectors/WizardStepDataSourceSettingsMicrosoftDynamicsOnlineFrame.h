#pragma once

#include <memory>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class QLineEdit;
class TConnectorRelaySignIn;

// Microsoft Dynamics Online: the organisation address the user types,
// normalised, names the permission asked for at the Microsoft sign-in.
class TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  static constexpr int kStateTop = 131;
  static constexpr int kCheckingTop = 118;

  TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                                           const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame() override;

  QLabel* Label_ServiceUrl = nullptr;
  QLineEdit* Edit_ServiceUrl = nullptr;

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  void SecondTick() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ConnectClick();
  void Button_StopWaitingClick();
  void SettingEditChanged();

 private:
  QString ServiceUrl() const;
  void CodeReceived(const QString& aCode);

  QString mAccessToken;
  QString mRefreshToken;
  std::unique_ptr<TConnectorRelaySignIn> mSignIn;
};
