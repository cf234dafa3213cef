#include "datasources/VantiroConfiguration2014Datasource.h"

#include "comm/JsonWriter.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "datasources/pages/SettingsPageFactory.h"

TVantiroConfiguration2014Datasource::~TVantiroConfiguration2014Datasource() = default;

bool TVantiroConfiguration2014Datasource::BaseMethod() const { return false; }
bool TVantiroConfiguration2014Datasource::CloudMethod() const { return true; }
bool TVantiroConfiguration2014Datasource::CloudOnly() const { return false; }
bool TVantiroConfiguration2014Datasource::HiddenMethod() const { return false; }
bool TVantiroConfiguration2014Datasource::LiveSearchMethod() const { return false; }

QString TVantiroConfiguration2014Datasource::Subheader() const {
  return TranslateWithHeader(QStringLiteral("Use $Application to gain recognition"));
}

TWizardStepDataSourceSettingsFrame* TVantiroConfiguration2014Datasource::CreateWizardStepFrame(QWidget* aOwner) const {
  return CreateConnectorSettingsPage(WizardStepFrameInfo(), aOwner);
}

QString TVantiroConfiguration2014Datasource::GetSummary(const TVantiro2014CommunicationIdentifierValueRecordArray&) const {
  return TranslateWithHeader(QStringLiteral("Recognition from $Application"));
}

void TVantiroConfiguration2014Datasource::RequestData(
    const QString& aRequestIdentifier, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
    int aCount) const {
  TJsonWriter writer;
  writer.BeginObject();
  writer.Name(u"Command");
  writer.String(u"WizardGetData");
  writer.Name(u"Params");
  writer.BeginObject();
  writer.Name(u"ReturnSize");
  writer.Integer(aCount);
  writer.Name(u"DatasourceType");
  writer.String(Identifier());
  writer.Name(u"DatasourceSettings");
  writer.BeginObject();
  IdentifierValueArrayToJson(writer, aSettings);
  writer.EndObject();
  writer.EndObject();
  writer.Name(u"Id");
  writer.String(aRequestIdentifier);
  writer.EndObject();
  // A settings value the wire cannot carry makes the message unusable.
  if (!writer.Failed()) DoSendToCrmConnector(writer.Text());
}

void TVantiroConfiguration2014Datasource::RequestInfo(
    const QString& aRequestIdentifier, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
    const QString& aInfo) const {
  TJsonWriter writer;
  writer.BeginObject();
  writer.Name(u"Command");
  writer.String(u"WizardGetInfo");
  writer.Name(u"Params");
  writer.BeginObject();
  writer.Name(u"DatasourceType");
  writer.String(Identifier());
  writer.Name(u"Request");
  writer.BeginObject();
  IdentifierValueArrayToJson(writer, aSettings);
  writer.Name(u"Resource");
  writer.String(aInfo);
  writer.EndObject();
  writer.EndObject();
  writer.Name(u"Id");
  writer.String(aRequestIdentifier);
  writer.EndObject();
  if (!writer.Failed()) DoSendToCrmConnector(writer.Text());
}

void TVantiroConfiguration2014Datasource::SetOnSendToCrmConnector(TStringToBooleanEvent::THandler aHandler) {
  mSendToCrmConnectorEvent.Set(std::move(aHandler));
}

void TVantiroConfiguration2014Datasource::SetOnTranslate(TStringToStringEvent::THandler aHandler) {
  mTranslateEvent.Set(std::move(aHandler));
}

QString TVantiroConfiguration2014Datasource::DoTranslate(const QString& aText) const { return mTranslateEvent(aText); }

bool TVantiroConfiguration2014Datasource::DoSendToCrmConnector(const QString& aMessage) const {
  return mSendToCrmConnectorEvent(aMessage);
}

QString TVantiroConfiguration2014Datasource::TranslateWithHeader(const QString& aTemplate) const {
  static const QString placeholder = QStringLiteral("$Application");
  QString text = DoTranslate(aTemplate);
  const qsizetype at = text.indexOf(placeholder);
  if (at >= 0) text.replace(at, placeholder.size(), Header());
  return text;
}

QString TVantiroConfiguration2014Datasource::SettingText(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aIdentifier) {
  return GetIdentifierValue(aSettings, aIdentifier).Text();
}
