#include "app/cloud/ScriptTrigger.h"

#include "app/cloud/IntegrationServiceClient.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "comm/DateTimeText.h"
#include "comm/HttpsWithCertCheck.h"
#include "comm/Vantiro2014CommunicationJson.h"

namespace {

constexpr int kPlainTimeoutMs = 10000;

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
