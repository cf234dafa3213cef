#include "comm/pipe/RUCSApi.h"

#include <rapidjson/document.h>

#include <QStringList>
#include <exception>

#include "comm/DateTimeText.h"
#include "comm/JsonRedaction.h"
#include "comm/pipe/JsonValueText.h"

namespace {

const QString kFailed = QStringLiteral("TRUCSAPI.ProcessRUCSMessage() failed. ");

// Messages can carry data-source settings, which never reach a log.
QString LoggedMessage(const QString& aMessage) { return RedactLogText(aMessage); }

QString MessageKind(const TJsonValue& aMessage) {
  const QString event = JsonRead::String(aMessage, u"Event");
  return event.isEmpty() ? JsonRead::String(aMessage, u"Response") : event;
}

const TJsonValue& ResultObject(const TJsonValue& aMessage) {
  static const TJsonValue kEmptyObject(rapidjson::kObjectType);
  const TJsonValue* result = JsonRead::ObjectMember(aMessage, u"Result");
  return result ? *result : kEmptyObject;
}

// A request id as the service wrote it, string or number.
QString RequestId(const TJsonValue& aMessage) {
  const TJsonValue* id = JsonRead::Member(aMessage, u"Id");
  return id ? JsonRead::Text(*id) : QString();
}

// The progress fields of a report; missing texts are empty, missing numbers -1.
TRUCSIntegrationProgressInfoRecord ProgressState(const QString& aTaskStatus, const TJsonValue* aProgressInfo) {
  TRUCSIntegrationProgressInfoRecord state;
  state.TaskStatus = aTaskStatus;
  if (!aProgressInfo) return state;
  state.FailReason = JsonRead::String(*aProgressInfo, u"FailReason");
  state.ProgressInfoStatus = JsonRead::String(*aProgressInfo, u"Status");
  state.ProgressInfoProgress = qint32(JsonRead::Integer32(*aProgressInfo, u"Progress", -1));
  state.ProgressInfoPercentage = JsonRead::Real(*aProgressInfo, u"Percentage", -1.0);
  return state;
}

bool IsOneOf(const QString& aText, std::initializer_list<QLatin1String> aTexts) {
  for (const QLatin1String& text : aTexts)
    if (aText == text) return true;
  return false;
}

QStringList TextElements(const TJsonValue* aArray) {
  QStringList texts;
  for (int i = 0; aArray && i < JsonRead::ArraySize(*aArray); ++i)
    if (JsonRead::IsText(JsonRead::ArrayElement(*aArray, i)))
      texts.append(JsonRead::Text(JsonRead::ArrayElement(*aArray, i)));
  return texts;
}

}  // namespace

std::span<const TRUCSApi::TMessageKind> TRUCSApi::MessageKinds() {
  static const TMessageKind kKinds[] = {
      {u"authme", &TRUCSApi::AuthMe},
      {u"sendsignindata", &TRUCSApi::SendSigninData},
      {u"SignedInEvent", &TRUCSApi::SignedIn},
      {u"SignInResponse", &TRUCSApi::SignedIn},
      {u"SignedOutEvent", &TRUCSApi::SignedOut},
      {u"KeepAliveEvent", &TRUCSApi::KeepAlive},
      {u"ReplicationProgressEvent", &TRUCSApi::ReplicationProgress},
      {u"WizardGetDataResponse", &TRUCSApi::GetDataResponse},
      {u"WizardGetInfoResponse", &TRUCSApi::GetInfoResponse},
      {u"LocalDatasourceSettings", &TRUCSApi::LocalDatasourceSettings},
      {u"ShowLogs", &TRUCSApi::ShowLogs},
      {u"CommandError", &TRUCSApi::Ignore},
  };
  return kKinds;
}

void TRUCSApi::ClearEvents() {
  for (TNotifyEvent* event : {&mAuthMeEvent, &mSendSigninDataEvent, &mStateChangedEvent, &mShowLogsEvent})
    event->Clear();
  mIntegrationStateChangedEvent.Clear();
  mSetLocalDatasourceSettingsEvent.Clear();
  mGetDataResponseEvent.Clear();
  mGetInfoResponseEvent.Clear();
}

QString TRUCSApi::ProcessRUCSMessage(const QString& aMessage) {
  try {
    const TJsonDocument document(aMessage);
    const TJsonValue* message = document.Object();
    // What is not JSON cannot be told apart from a secret, so only its size is logged.
    if (!message)
      return kFailed + QStringLiteral("Message could not be deserialized (%1 characters).").arg(aMessage.size());
    const QString kind = MessageKind(*message);
    for (const TMessageKind& entry : MessageKinds()) {
      if (QStringView(kind) != QStringView(entry.Kind.data(), qsizetype(entry.Kind.size()))) continue;
      (this->*entry.Handle)(*message);
      return {};
    }
    return kFailed + QStringLiteral("Invalid Event/Response. Message=") + LoggedMessage(aMessage);
  } catch (const EJsonReadFault&) {
    return kFailed + QStringLiteral("Error=A number is out of range. Message=") + LoggedMessage(aMessage);
  } catch (const std::exception& aError) {
    return kFailed + QStringLiteral("Error=") + QString::fromLocal8Bit(aError.what()) + QStringLiteral(". Message=") +
           LoggedMessage(aMessage);
  }
}

void TRUCSApi::AuthMe(const TJsonValue&) { mAuthMeEvent(); }

void TRUCSApi::SendSigninData(const TJsonValue&) { mSendSigninDataEvent(); }

void TRUCSApi::SignedIn(const TJsonValue& aMessage) {
  SetSignedInAs(JsonRead::String(ResultObject(aMessage), u"Username"));
}

void TRUCSApi::SignedOut(const TJsonValue&) {
  if (mRUCSSignedInAs.isEmpty()) return;
  mRUCSSignedInAs.clear();
  mStateChangedEvent();
}

void TRUCSApi::SetSignedInAs(const QString& aUserName) {
  if (aUserName == mRUCSSignedInAs) return;
  mRUCSSignedInAs = aUserName;
  mStateChangedEvent();
}

void TRUCSApi::KeepAlive(const TJsonValue& aMessage) {
  const TJsonValue& result = ResultObject(aMessage);
  SetSignedInAs(JsonRead::String(result, u"Username"));
  const QStringList tasks = TextElements(JsonRead::ArrayMember(result, u"Tasks"));
  const QStringList removed =
      mRUCSIntegrationStates.RemoveWhere([&tasks](const TRUCSIntegrationStates::TEntry& aEntry) {
        return !IsOneOf(aEntry.second.TaskStatus,
                        {QLatin1String("Completed"), QLatin1String("Cancelled"), QLatin1String("Failed")}) &&
               !tasks.contains(aEntry.first);
      });
  for (const QString& guid : removed) mIntegrationStateChangedEvent(guid);
}

void TRUCSApi::ReplicationProgress(const TJsonValue& aMessage) {
  const TJsonValue& result = ResultObject(aMessage);
  const QString guid = JsonRead::String(result, u"IntegrationGuid");
  if (guid.isEmpty()) return;
  const QString status = JsonRead::String(result, u"TaskStatus");
  if (IsOneOf(status,
              {QLatin1String(""), QLatin1String("Idle"), QLatin1String("Cancelled"), QLatin1String("Completed")}))
    return RemoveState(guid);
  StoreState(guid, ProgressState(status, JsonRead::ObjectMember(result, u"ProgressInfo")));
}

void TRUCSApi::GetDataResponse(const TJsonValue& aMessage) {
  const TJsonValue* result = JsonRead::ObjectMember(aMessage, u"Result");
  mGetDataResponseEvent(RequestId(aMessage), JsonRead::String(aMessage, u"Error"),
                        result ? JsonValueText(*result) : QString());
}

void TRUCSApi::GetInfoResponse(const TJsonValue& aMessage) {
  QString error = JsonRead::String(aMessage, u"Error");
  const TJsonValue* result = JsonRead::Member(aMessage, u"Result");
  QString resultText;
  if (result && JsonRead::IsObject(*result))
    resultText = JsonValueText(*result);
  else if (result && (JsonRead::IsText(*result) || JsonRead::IsArray(*result)))
    resultText = JsonValueInObjectText(QStringLiteral("Result"), *result);
  if (error.isEmpty() && !result)
    error = QStringLiteral("Empty response");
  else if (error.isEmpty() && resultText.isEmpty())
    error = QStringLiteral("Unknown error");
  mGetInfoResponseEvent(RequestId(aMessage), error, resultText);
}

void TRUCSApi::LocalDatasourceSettings(const TJsonValue& aMessage) {
  const TJsonValue* list = JsonRead::ArrayMember(aMessage, u"Result");
  TVantiro2014CommunicationIdentifierValueRecordArray settings;
  for (int i = 0; list && i < JsonRead::ArraySize(*list); ++i) {
    const TJsonValue& element = JsonRead::ArrayElement(*list, i);
    settings.append({JsonRead::String(element, u"IntegrationGuid"), JsonRead::String(element, u"DatasourceSettings")});
  }
  // Same rules as any name=value list: no name skipped, a repeated name
  // (in any letter case) replaces, an empty text removes.
  mSetLocalDatasourceSettingsEvent(IdentifierValueArrayToCommaText(settings));
}

void TRUCSApi::ShowLogs(const TJsonValue&) { mShowLogsEvent(); }

void TRUCSApi::Ignore(const TJsonValue&) {}

bool TRUCSApi::ProcessProgressUrl(const QString& aMessage) {
  try {
    const TJsonDocument reply(aMessage);
    if (!reply.Object()) return false;
    const TJsonDocument document(JsonRead::String(*reply.Object(), u"Message"));
    const TJsonValue* progress = document.Object();
    if (!progress) return false;
    const QString guid = JsonRead::String(*progress, u"IntegrationGuid");
    if (guid.isEmpty()) return false;
    const QString status = JsonRead::String(*progress, u"TaskStatus");
    if (IsOneOf(status, {QLatin1String(""), QLatin1String("Idle")})) {
      RemoveState(guid);
      return false;
    }
    StoreState(guid, ProgressState(status, JsonRead::ObjectMember(*progress, u"ProgressInfo")));
    return true;
  } catch (...) {
    return false;
  }
}

void TRUCSApi::SimulatedProgressEvent(const QString& aIntegrationGuid, const QString& aTaskStatus,
                                      double aProgressInfoPercentage, qint32 aProgressInfoRecords,
                                      const QString& aFailReason, const QString& aProgressInfoStatus) {
  if (aTaskStatus.isEmpty() || aTaskStatus == QLatin1String("Idle")) return RemoveState(aIntegrationGuid);
  TRUCSIntegrationProgressInfoRecord state;
  state.TaskStatus = aTaskStatus;
  state.ProgressInfoStatus = aProgressInfoStatus;
  state.ProgressInfoProgress = aProgressInfoRecords;
  state.ProgressInfoPercentage = aProgressInfoPercentage;
  state.FailReason = aFailReason;
  StoreState(aIntegrationGuid, state);
}

TRUCSIntegrationProgressInfoRecord TRUCSApi::GetRUCSIntegrationProgressInfo(const QString& aIntegrationGuid) const {
  const TRUCSIntegrationProgressInfoRecord* state = mRUCSIntegrationStates.Find(aIntegrationGuid);
  return state ? *state : TRUCSIntegrationProgressInfoRecord();
}

void TRUCSApi::ClearCompletedMessages() {
  mRUCSIntegrationStates.RemoveWhere([](const TRUCSIntegrationStates::TEntry& aEntry) {
    return aEntry.second.TaskStatus == QLatin1String("Completed");
  });
}

void TRUCSApi::StoreState(const QString& aIntegrationGuid, TRUCSIntegrationProgressInfoRecord aState) {
  aState.ReceivedTime = NowLocal();
  mRUCSIntegrationStates.Store(aIntegrationGuid, aState);
  mIntegrationStateChangedEvent(aIntegrationGuid);
}

void TRUCSApi::RemoveState(const QString& aIntegrationGuid) {
  if (mRUCSIntegrationStates.Remove(aIntegrationGuid)) mIntegrationStateChangedEvent(aIntegrationGuid);
}
