#pragma once

// The JSON codec of the communication records. Readers never fail: they start
// from the record's initial value and keep whatever they read before a fault.
// Writers leave out members that hold their default; a writer fails only when
// an integer of an identifier/value list does not fit 32 bits: it then returns
// an empty text and sets *aError.
//
// Every writer also has a member form working inside an already open JSON
// object; the nested records are written through those. Lists, scripts and
// identifier/value lists are read straight from the parser by tables of their
// members (JsonRecordReader.h); the other readers, and identifier/value lists
// inside a document, have a member form reading from an open object, which
// may raise EJsonReadFault (JsonReader.h), caught by the whole-text readers.

#include <QString>
#include <optional>

#include "comm/JsonReader.h"
#include "comm/Vantiro2014CommunicationApi.h"

class TJsonWriter;

using TIdentifierValueArray = TVantiro2014CommunicationIdentifierValueRecordArray;
using TScriptRecord = TVantiro2014CommunicationReplicatorScriptRecord;

// ---- whole texts -------------------------------------------------------------

QString IdentifierValueArrayToJson(const TIdentifierValueArray& aList, QString* aError = nullptr);
TIdentifierValueArray IdentifierValueArrayFromJson(const QString& aText);

QString ScriptRecordToJson(const TScriptRecord& aScript, QString* aError = nullptr);
TScriptRecord ScriptRecordFromJson(const QString& aText);

QString CommandGetTokenRecordToJson(const TVantiro2014CommunicationCommandGetTokenRecord& aRecord);
TVantiro2014CommunicationEventGetTokenResultRecord EventGetTokenResultRecordFromJson(const QString& aText);
TVantiro2014CommunicationEventProductResultRecord EventProductResultRecordFromJson(const QString& aText);

QString CommandIntegrationCreateRecordToJson(const TVantiro2014CommunicationCommandIntegrationCreateRecord& aRecord,
                                             QString* aError = nullptr);
QString CommandIntegrationUpdateRecordToJson(const TVantiro2014CommunicationCommandIntegrationUpdateRecord& aRecord,
                                             QString* aError = nullptr);

TVantiro2014CommunicationEventReplicatorListResultRecord EventReplicatorListResultRecordFromJson(const QString& aText);
// The list a reply holds, read with one parse; none when the reply is no JSON object.
std::optional<TVantiro2014CommunicationEventReplicatorListResultRecord> ReplicatorListFromReply(const QString& aText,
                                                                                                bool aNumericDates);
TVantiro2014CommunicationEventReplicatorListResultRecord EventReplicatorListResultRecordFromJsonNumericDates(
    const QString& aText);

QString CommandTriggerScriptRecordToJson(const TVantiro2014CommunicationCommandTriggerScriptRecord& aRecord,
                                         QString* aError = nullptr);

TVantiro2014CommunicationCommandLogRecord BuildCommandLogRecord(const QString& aUserGuid, const QString& aTenantGuid,
                                                                const QString& aEmail, const QString& aMessage,
                                                                TVantiro2014CommunicationLogTypeEnum aLogType,
                                                                TDateTime aTime);
QString CommandLogRecordsToJson(const TVantiro2014CommunicationCommandLogRecordArray& aRecords);

// ---- member forms: inside an open object --------------------------------------

// Writers add the record's members to the object that aWriter has open.
void IdentifierValueArrayToJson(TJsonWriter& aWriter, const TIdentifierValueArray& aList);
void ScriptRecordToJson(TJsonWriter& aWriter, const TScriptRecord& aScript);
void KeystrokeRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKey);
void DatasourceFieldRecordToJson(TJsonWriter& aWriter,
                                 const TVantiro2014CommunicationReplicatorDatasourceFieldRecord& aField);
void NotificationTemplateRecordToJson(TJsonWriter& aWriter,
                                      const TVantiro2014CommunicationNotificationTemplateRecord& aTemplate);
void IntegrationBaseRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationIntegrationBaseRecord& aRecord,
                                 bool aWithCloudMembers);
void CommandGetTokenRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationCommandGetTokenRecord& aRecord);
void CommandIntegrationCreateRecordToJson(TJsonWriter& aWriter,
                                          const TVantiro2014CommunicationCommandIntegrationCreateRecord& aRecord);
void CommandIntegrationUpdateRecordToJson(TJsonWriter& aWriter,
                                          const TVantiro2014CommunicationCommandIntegrationUpdateRecord& aRecord);
void CommandTriggerScriptRecordToJson(TJsonWriter& aWriter,
                                      const TVantiro2014CommunicationCommandTriggerScriptRecord& aRecord);
void CommandLogRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationCommandLogRecord& aRecord);

// Readers read from an open object into aRecord.
void IdentifierValueArrayFromJson(const TJsonValue& aObject, TIdentifierValueArray& aList);
void EventGetTokenResultRecordFromJson(const TJsonValue& aObject,
                                       TVantiro2014CommunicationEventGetTokenResultRecord& aRecord);
void EventProductResultRecordFromJson(const TJsonValue& aObject,
                                      TVantiro2014CommunicationEventProductResultRecord& aRecord);
