#pragma once

#include <QString>

#include "comm/Event.h"
#include "comm/Vantiro2014CommunicationApi.h"

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceOAuthParameters;

// What a type's settings page is built from: the page class by its name (the
// part between "TWizardStepDataSourceSettings" and "Frame"; "OAuth" is the
// shared OAuth page), the identifier and header the page tests and stores
// with, and the shared OAuth page's parameters where it uses that page.
struct TVantiroConfiguration2014DatasourceFrameInfo {
  QString Page;
  QString Identifier;
  QString Header;
  const TVantiroConfiguration2014DatasourceOAuthParameters* OAuth = nullptr;
};

// One kind of data source. Holds no per-recognition state: settings live in
// the recognition and are only interpreted here.
class TVantiroConfiguration2014Datasource {
 public:
  using TStringToBooleanEvent = TEvent<bool(const QString&)>;
  using TStringToStringEvent = TEvent<QString(const QString&)>;

  TVantiroConfiguration2014Datasource() = default;
  virtual ~TVantiroConfiguration2014Datasource();
  TVantiroConfiguration2014Datasource(const TVantiroConfiguration2014Datasource&) = delete;
  TVantiroConfiguration2014Datasource& operator=(const TVantiroConfiguration2014Datasource&) = delete;

  virtual bool BaseMethod() const;
  virtual bool CloudMethod() const;
  virtual bool CloudOnly() const;
  virtual QString Header() const = 0;
  virtual bool HiddenMethod() const;
  virtual QString Identifier() const = 0;
  virtual bool LiveSearchMethod() const;
  virtual QString Subheader() const;
  // The page built from WizardStepFrameInfo(), owned by aOwner; null while
  // the type's page is not one built from a page row.
  virtual TWizardStepDataSourceSettingsFrame* CreateWizardStepFrame(QWidget* aOwner) const;
  virtual QString GetSummary(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const;

  virtual TVantiroConfiguration2014DatasourceFrameInfo WizardStepFrameInfo() const = 0;

  // Ask the local recognition service for aCount rows or for the list named
  // aInfo; the delivery result is not reported.
  void RequestData(const QString& aRequestIdentifier,
                   const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, int aCount) const;
  void RequestInfo(const QString& aRequestIdentifier,
                   const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aInfo) const;

  void SetOnSendToCrmConnector(TStringToBooleanEvent::THandler aHandler);
  void SetOnTranslate(TStringToStringEvent::THandler aHandler);

 protected:
  QString DoTranslate(const QString& aText) const;
  bool DoSendToCrmConnector(const QString& aMessage) const;

  // The translated template with its first "$Application" replaced by Header.
  QString TranslateWithHeader(const QString& aTemplate) const;
  static QString SettingText(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                             const QString& aIdentifier);

 private:
  TStringToBooleanEvent mSendToCrmConnectorEvent;
  TStringToStringEvent mTranslateEvent = TStringToStringEvent::PassingFirst();
};
