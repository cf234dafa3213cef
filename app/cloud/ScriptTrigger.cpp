#include "app/cloud/ScriptTrigger.h"

#include "app/cloud/IntegrationServiceClient.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "comm/DateTimeText.h"
#include "comm/HttpsWithCertCheck.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "platform/SystemSettings.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "ui/config/CallFieldValuesForm.h"

namespace {

constexpr int kPlainTimeoutMs = 10000;

// The dialog's rows, in the order of the first seven call field identifiers.
struct TCallFieldRow {
  QString (TCallFieldValuesForm::*Get)() const;
  void (TCallFieldValuesForm::*Set)(const QString&);
};
constexpr TCallFieldRow kCallFieldRows[] = {
    {&TCallFieldValuesForm::CallerNumber, &TCallFieldValuesForm::SetCallerNumber},
    {&TCallFieldValuesForm::CallerNumberName, &TCallFieldValuesForm::SetCallerNumberName},
    {&TCallFieldValuesForm::DeviceNumber, &TCallFieldValuesForm::SetDeviceNumber},
    {&TCallFieldValuesForm::DeviceNumberName, &TCallFieldValuesForm::SetDeviceNumberName},
    {&TCallFieldValuesForm::DdiNumber, &TCallFieldValuesForm::SetDdiNumber},
    {&TCallFieldValuesForm::DdiNumberName, &TCallFieldValuesForm::SetDdiNumberName},
    {&TCallFieldValuesForm::CallRecordingId, &TCallFieldValuesForm::SetCallRecordingId},
};

}  // namespace

TScriptTrigger::TScriptTrigger(TSession& aSession, TIntegrationServiceClient& aIntegrationService, TLogBook& aLog)
    : mSession(aSession), mIntegrationService(aIntegrationService), mLog(aLog) {
  FillTestScriptCallFields();
}

bool TScriptTrigger::TriggerScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                                   const TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields,
                                   const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                                   QString* aError) {
  TVantiro2014CommunicationCommandTriggerScriptRecord trigger;
  trigger.CSDFilename = aScript.CSDFileName;
  trigger.CSDParams = aScript.CSDParams;
  trigger.CallFields = aCallFields;
  for (const auto& field : aDatasourceFields) trigger.RecognitionFields.append({field.Identifier, field.DefaultTestValue});
  const QString url = mIntegrationService.Url(QStringLiteral("triggerscript"));
  QString writeError;
  const QString body = CommandTriggerScriptRecordToJson(trigger, &writeError);
  const QString requestLine =
      QStringLiteral("PostUrl=") + url + QStringLiteral("; Request=") + body;
  const auto log = [this, &requestLine](const QString& aOutcome) {
    mLog.Log(eVantiro2014CommunicationLogTypeMirako, requestLine + aOutcome);
  };
  if (!writeError.isEmpty()) {
    if (aError) *aError = writeError;
    log(QStringLiteral("; Error=") + writeError);
    return false;
  }
  const THttpsWithCertCheckResponse response = THttpsWithCertCheck::PostBearerAuth(
      url, body, mSession.SignInResult().SecurityToken, QStringLiteral("application/json"), kPlainTimeoutMs);
  if (response.ResponseStatus == eHttpsWithCertCheckResponseStatusSuccess) {
    log(QStringLiteral("; Response OK"));
    return true;
  }
  if (aError) *aError = response.ResponseBody;
  log(QStringLiteral("; Response failed (Status=") + ResponseStatusText(response.ResponseStatus) +
      QStringLiteral(", Code=") + THttpsWithCertCheck::ResponseCodeText(response.ResponseCode) +
      QStringLiteral(", Body=") + response.ResponseBody + u')');
  return false;
}

QString TScriptTrigger::GetHashedBrowserScriptUrl(const QString& aUrl) {
  const TIntegrationReply reply =
      mIntegrationService.Get(mIntegrationService.Url(QStringLiteral("AddHashToBrowserScriptUrl?url=")) + aUrl,
                              kPlainTimeoutMs);
  return reply.Ok ? reply.Body : aUrl;
}

void TScriptTrigger::FillTestScriptCallFields() {
  mTestScriptCallFields = {
      {"Caller number", "0123456789"},
      {"Caller name", "John Doe"},
      {"Device number", "100"},
      {"Device name", "Device 100"},
      {"Ddi number", "200"},
      {"Ddi name", "Support"},
      {"Start time", DateTimeToDefaultText(NowLocal())},
      {"Application name", ""},
  };
  mSession.Store().LoadTestScriptValues(mTestScriptCallFields);
}

QStringList TScriptTrigger::CallFieldsUsedByScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript) {
  QString texts = (aScript.ApplicationExePath + u'\n' + aScript.ApplicationArguments + u'\n' + aScript.WebPage).toLower();
  const bool keystrokesCount = aScript.ScriptType != eVantiro2014CommunicationReplicatorScriptTypeServerCSD &&
                               aScript.ScriptType != eVantiro2014CommunicationReplicatorScriptTypeCSD;
  if (keystrokesCount)
    for (const auto& key : aScript.KeyStrokes) texts += u'\n' + key.ExtraValue.toLower();
  QStringList used;
  for (const QString& field : CallFieldIdentifiers().mid(0, 7))
    if (texts.contains(QStringLiteral("#(") + field.toLower() + u')')) used.append(field);
  return used;
}

bool TScriptTrigger::AskTestCallFieldValues(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                                            QWidget* aParent,
                                            const std::function<QString(const QString&)>& aTranslate) {
  SetIdentifierValue(mTestScriptCallFields, QStringLiteral("Start time"), DateTimeToDefaultText(NowLocal()));
  const QStringList used = CallFieldsUsedByScript(aScript);
  if (used.isEmpty()) return true;
  const QStringList identifiers = CallFieldIdentifiers().mid(0, 7);
  TCallFieldValuesForm form(aParent);
  form.SetOnTranslate(aTranslate);
  form.Initialize();
  for (int row = 0; row < 7; ++row)
    (form.*kCallFieldRows[row].Set)(GetIdentifierValue(mTestScriptCallFields, identifiers[row]).Text());
  form.SetVisibleFields(used.contains(identifiers[0]), used.contains(identifiers[1]), used.contains(identifiers[2]),
                        used.contains(identifiers[3]), used.contains(identifiers[4]), used.contains(identifiers[5]),
                        used.contains(identifiers[6]));
  if (form.exec() != QDialog::Accepted) return false;
  for (int row = 0; row < 7; ++row)
    SetIdentifierValue(mTestScriptCallFields, identifiers[row], (form.*kCallFieldRows[row].Get)());
  mSession.Store().SaveTestScriptValues(mTestScriptCallFields);
  return true;
}

TVantiro2014CommunicationIdentifierValueRecordArray TScriptTrigger::TestCallFields() const {
  const auto& signIn = mSession.SignInResult();
  TVantiro2014CommunicationIdentifierValueRecordArray callFields = mTestScriptCallFields;
  callFields.append({QStringLiteral("Email"), signIn.Email});
  callFields.append({QStringLiteral("UserApiSettings"), signIn.ApiSettings});
  callFields.append({QStringLiteral("UserGuid"), signIn.UserGuid});
  return callFields;
}

bool TScriptTrigger::RunInCloud(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                                const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                                QString& aError) {
  return TriggerScript(aScript, TestCallFields(), aDatasourceFields, &aError);
}

TVantiro2014CommunicationReplicatorScriptRecord TScriptTrigger::PreparedTestScript(
    const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
    TScreenpopExecuter2014& aExecuter) {
  TVantiro2014CommunicationReplicatorScriptRecord script = aScript;
  const QString browserScriptHost = TSystemSettings::Value(QStringLiteral("BrowserScriptHost"));
  if (script.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage && !browserScriptHost.isEmpty() &&
      script.WebPage.contains(browserScriptHost, Qt::CaseInsensitive))
    script.WebPage = GetHashedBrowserScriptUrl(script.WebPage);
  aExecuter.PrepareScriptRecord(script, aScript.RecognitionFields, TestCallFields(), aDatasourceFields);
  return script;
}
