#pragma once

#include <QList>
#include <memory>

#include "datasources/connectors/ConnectorSignInFrame.h"
#include "datasources/connectors/ConnectorRecords.h"

class QComboBox;
class QListWidget;

// Exact Online: the servers (with their client registrations) come from the
// recognition service, the sign-in carries no state of its own, and the
// divisions to read are chosen after the sign-in.
class TWizardStepDataSourceSettingsExactOnlineFrame : public TConnectorSignInFrame {
 public:
  static constexpr int kTokenStateTop = 131;
  static constexpr int kCheckingTop = 333;
  // The relay keeps a code that came without a state under this key.
  static constexpr const char* kNoState = "client2020nostate";

  TWizardStepDataSourceSettingsExactOnlineFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                                const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsExactOnlineFrame() override;

  QLabel* Label_Server = nullptr;
  QComboBox* ComboBox_Server = nullptr;
  QLabel* Label_Divisions = nullptr;
  QListWidget* CheckListBox_Divisions = nullptr;

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void Initialize() override;
  void StartDataRequest() override;
  void DatasourceRequestInfoResponse(const QString& aFailReason, const QString& aInfoResult) override;
  void ApplyReturnedSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ConnectClick() override;
  void CheckListBox_DivisionsClick();

  const QList<TExactOnlineServerRecord>& Servers() const { return mServers; }
  const QList<TExactOnlineDivisionRecord>& Divisions() const { return mDivisions; }

 private:
  // The record behind the selected entry; -1 for none.
  int SelectedRecord() const;
  QStringList CheckedDivisionCodes() const;
  void ReadServers(const QString& aInfoResult);
  void ReadDivisions(const QString& aInfoResult);
  void ShowDivisions(const QStringList& aKeptCodes);
  void ShowDivisionList(bool aShown);
  void CodeReceived(const QString& aCode) override;

  QString mAccessToken;
  QString mAccessTokenExpires;
  QString mRefreshToken;
  QList<TExactOnlineServerRecord> mServers;
  int mSelectedServerIndex = 0;
  QList<TExactOnlineDivisionRecord> mDivisions;
};
