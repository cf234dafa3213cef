#pragma once

#include <QString>
#include <array>
#include <memory>

#include "comm/Event.h"
#include "comm/Vantiro2014CommunicationApi.h"

class QWidget;
class TVantiroConfiguration2014Datasource;
class TWizardStepDataSourceSettingsFrame;

// Owns one instance of every data-source type for the application's life and
// answers every question about a type by identifier or by position. Nothing
// in it changes between construction and destruction.
class TVantiroConfiguration2014DatasourcePool {
 public:
  using TStringToBooleanEvent = TEvent<bool(const QString&)>;
  using TStringToStringEvent = TEvent<QString(const QString&)>;

  static constexpr int cDatasourceTypeCount = 138;
  // The Outlook type; the controller starts and stops the Outlook exporter by it.
  static constexpr int cOutlookExporterPosition = 89;
  // The text-file type, the answer for an identifier that matches no type.
  static constexpr int cTextFilePosition = 117;

  TVantiroConfiguration2014DatasourcePool();
  ~TVantiroConfiguration2014DatasourcePool();
  // The types hold forwarders bound to this pool.
  TVantiroConfiguration2014DatasourcePool(const TVantiroConfiguration2014DatasourcePool&) = delete;
  TVantiroConfiguration2014DatasourcePool& operator=(const TVantiroConfiguration2014DatasourcePool&) = delete;

  int DatasourceTypeCount() const;
  // Empty for a position outside 0 to 137.
  QString GetDatasourceTypeIdentifier(int aIndex) const;
  QString GetDatasourceTypeHeader(const QString& aIdentifier) const;
  QString GetDatasourceTypeSubheader(const QString& aIdentifier) const;
  bool GetDatasourceTypeBaseMethod(const QString& aIdentifier) const;
  bool GetDatasourceTypeCloudMethod(const QString& aIdentifier) const;
  bool GetDatasourceTypeCloudOnly(const QString& aIdentifier) const;
  bool GetDatasourceTypeHiddenMethod(const QString& aIdentifier) const;
  bool GetDatasourceTypeLiveSearchMethod(const QString& aIdentifier) const;
  // The type's new settings page, owned by aOwner; null for a page not built here yet.
  TWizardStepDataSourceSettingsFrame* CreateWizardStepFrame(const QString& aIdentifier, QWidget* aOwner) const;
  QString GetSummary(const QString& aIdentifier,
                     const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const;

  // The type of aIdentifier (exact, case-sensitive); the text-file type when none matches.
  const TVantiroConfiguration2014Datasource& FindDatasource(const QString& aIdentifier) const;

  void SetOnSendToCrmConnector(TStringToBooleanEvent::THandler aHandler);
  void SetOnTranslate(TStringToStringEvent::THandler aHandler);

 private:
  // Every type's events are wired to these, so handlers set later still reach all types.
  bool DatasourceSendToCrmConnector(const QString& aMessage) const;
  QString DatasourceTranslate(const QString& aText) const;

  std::array<std::unique_ptr<TVantiroConfiguration2014Datasource>, cDatasourceTypeCount> mDatasources;
  TStringToBooleanEvent mSendToCrmConnectorEvent;
  TStringToStringEvent mTranslateEvent = TStringToStringEvent::PassingFirst();
};
