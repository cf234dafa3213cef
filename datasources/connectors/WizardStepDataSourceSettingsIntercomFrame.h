/*
 * Holds what the Intercom page carries from step to step: the region list, the prefix picked at
 * Connect and the token obtained with it. Without a list Connect starts no sign-in.
 */
#pragma once

#include <QList>
#include <memory>

#include "datasources/connectors/ConnectorSignInFrame.h"
#include "datasources/connectors/ConnectorRecords.h"

class QComboBox;

// Intercom: the regions come from the recognition service; a region's
// prefix goes into Intercom's host names, and the access token is kept.
class TWizardStepDataSourceSettingsIntercomFrame : public TConnectorSignInFrame {
 public:
  // Top of the state line in pixels, below the Connect button at 85.
  static constexpr int kStateTop = 131;

  TWizardStepDataSourceSettingsIntercomFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                             const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsIntercomFrame() override;

  QLabel* Label_Server = nullptr;
  QComboBox* ComboBox_Server = nullptr;

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void Initialize() override;
  void StartDataRequest() override;
  void DatasourceRequestInfoResponse(const QString& aFailReason, const QString& aInfoResult) override;
  void ApplyReturnedSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ConnectClick() override;

  // Refers to the live list, which ReadServers empties and refills, so references to its elements
  // do not outlast the next answer.
  const QList<TIntercomServerRecord>& Servers() const { return mServers; }

 private:
  void ReadServers(const QString& aInfoResult);
  void CodeReceived(const QString& aCode) override;

  // Empty means not signed in; ReadyToProceed tests nothing else.
  QString mAccessToken;
  // Set by Connect, cleared when a new region list is read.
  QString mBaseUrlPrefix;
  // Same order and length as the items of ComboBox_Server.
  QList<TIntercomServerRecord> mServers;
};
