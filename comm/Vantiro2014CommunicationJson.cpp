#include "comm/Vantiro2014CommunicationJson.h"

#include <limits>

#include "comm/DateTimeText.h"
#include "comm/JsonArrayReaders.h"
#include "comm/JsonFields.h"
#include "comm/JsonRecordReader.h"
#include "comm/JsonStreamReader.h"
#include "comm/JsonWriter.h"

using namespace JsonRead;

namespace {

// ---- writing helpers -----------------------------------------------------------

template <typename TWrite>
void ObjectMember(TJsonWriter& aWriter, QStringView aName, TWrite aWrite) {
  // The name has to come before the object it belongs to. aWrite runs at once, between the two
  // brackets, so the callers' lambdas can capture their locals by reference.
  aWriter.Name(aName);
  aWriter.BeginObject();
  aWrite();
  aWriter.EndObject();
}

// Writes the brackets for the array and its elements, so aWriteElement adds members only. An empty
// list still gives an empty array instead of no member, which matters because the list reader
// treats a missing "DatasourceFields" or "Scripts" as a fault.
template <typename TList, typename TWriteElement>
void ArrayOfObjectsMember(TJsonWriter& aWriter, QStringView aName, const TList& aList, TWriteElement aWriteElement) {
  aWriter.Name(aName);
  aWriter.BeginArray();
  for (const auto& element : aList) {
    aWriter.BeginObject();
    aWriteElement(aWriter, element);
    aWriter.EndObject();
  }
  aWriter.EndArray();
}

// A list is nested as an object, not as an array of pairs. An empty list gives an empty object, so
// the member itself is present.
void IdentifierValueMember(TJsonWriter& aWriter, QStringView aName, const TIdentifierValueArray& aList) {
  ObjectMember(aWriter, aName, [&] { IdentifierValueArrayToJson(aWriter, aList); });
}

// A whole text: one top-level object filled by aWrite; empty text on failure.
template <typename TWrite>
QString WholeObject(QString* aError, TWrite aWrite) {
  TJsonWriter writer;
  writer.BeginObject();
  aWrite(writer);
  writer.EndObject();
  // Set on success too, so the caller's variable never keeps the message of an earlier call. A
  // caller that passes null can tell a failure only by the empty result.
  if (aError) *aError = writer.Error();
  // Half-written JSON is never handed out: after a failure the text collected so far is dropped.
  return writer.Failed() ? QString() : writer.Text();
}

// ---- reading helpers -----------------------------------------------------------

namespace F = JsonField;

// Parses aText and runs aRead on its top-level object; a fault keeps what was
// read. The initial record when the text is no JSON object.
template <typename TRecord, typename TRead>
TRecord FromWholeText(const QString& aText, TRead aRead) {
  TRecord record;
  const TJsonDocument document(aText);
  if (const TJsonValue* object = document.Object()) {
    try {
      aRead(*object, record);
    } catch (const EJsonReadFault&) {
    }
  }
  return record;
}

template <typename TRecord>
TRecord StreamedWholeText(const QString& aText, const TJsonContainerReader& aReader) {
  TRecord record;
  JsonStreamRead(aText, aReader, record);
  return record;
}

TVantiro2014CommunicationValue IdentifierValue(const TJsonScalar& aValue) {
  if (aValue.IsBoolean()) return aValue.Kind == TJsonScalar::eTrue;
  return aValue.Text();  // strings, numbers as written; null, objects and arrays as empty text
}

// Every member of the object is one pair, in document order.
class TIdentifierValueReader final : public TJsonContainerReader {
 public:
  void Scalar(TJsonFrame& aFrame, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    Append(aFrame).Value = IdentifierValue(aValue);
  }
  TJsonNested Open(TJsonFrame& aFrame, bool, const TJsonReadContext&) const override {
    Append(aFrame).Value = QString();
    return {};
  }
  bool End(TJsonFrame&, const TJsonReadContext&) const override { return false; }

 private:
  // Made in place: texts are shared, and each copy of one costs an atomic count.
  static TVantiro2014CommunicationIdentifierValueRecord& Append(TJsonFrame& aFrame) {
    auto& pair = static_cast<TIdentifierValueArray*>(aFrame.Target)->emplace_back();
    pair.Identifier = JsonRead::SharedText(aFrame.Name);
    return pair;
  }
};

const TIdentifierValueReader& IdentifierValues() {
  static const TIdentifierValueReader reader;
  return reader;
}

using TKeystroke = TVantiro2014CommunicationReplicatorScriptKeystrokeRecord;
using TDatasourceField = TVantiro2014CommunicationReplicatorDatasourceFieldRecord;
using TNotificationTemplate = TVantiro2014CommunicationNotificationTemplateRecord;
using TInfoRecord = TVantiro2014CommunicationEventReplicatorInfoRecord;
using TListRecord = TVantiro2014CommunicationEventReplicatorListResultRecord;

const TJsonContainerReader& KeystrokeReader() {
  static const TJsonRecordReader<TKeystroke> reader(F::Integer32(u"Modifiers", &TKeystroke::Modifiers),
                                                    F::Integer32(u"VirtualKey", &TKeystroke::VirtualKey),
                                                    F::Text(u"ExtraValue", &TKeystroke::ExtraValue));
  return reader;
}

const TJsonContainerReader& ScriptReader() {
  static const TJsonObjectArrayReader<TKeystroke> keystrokes(KeystrokeReader());
  static const TJsonRecordReader<TScriptRecord> reader(
      F::Text(u"Name", &TScriptRecord::Name), F::Text(u"SubHeader", &TScriptRecord::SubHeader),
      F::FromValue(u"ScriptType", &TScriptRecord::ScriptType,
                   [](TScriptRecord& aScript, const TJsonScalar* aValue) {
                     aScript.ScriptType = ScriptTypeFromText(aValue && aValue->IsText() ? aValue->View : QStringView());
                   }),
      F::Text(u"ScriptSubType", &TScriptRecord::ScriptSubType), F::Text(u"XmlFile", &TScriptRecord::XmlFile),
      F::Boolean(u"Enabled", &TScriptRecord::Enabled, true),
      // Unlike a new record, a script read without "Primary" is primary.
      F::Boolean(u"Primary", &TScriptRecord::Primary, true), F::Text(u"CSDFileName", &TScriptRecord::CSDFileName),
      F::Object(u"CSDParams", &TScriptRecord::CSDParams, IdentifierValues()),
      F::Text(u"ApplicationCaption", &TScriptRecord::ApplicationCaption),
      F::Text(u"ApplicationExePath", &TScriptRecord::ApplicationExePath),
      F::Boolean(u"ApplicationStartWhenNotActive", &TScriptRecord::ApplicationStartWhenNotActive, false),
      F::Text(u"ApplicationArguments", &TScriptRecord::ApplicationArguments),
      F::Text(u"WebPage", &TScriptRecord::WebPage),
      F::Array(u"Keystrokes", &TScriptRecord::KeyStrokes, keystrokes),
      // Older writers spelt the member "KeyStrokes".
      F::Alternative(F::Array(u"KeyStrokes", &TScriptRecord::KeyStrokes, keystrokes)),
      F::Boolean(u"XmlSkipKeys", &TScriptRecord::XmlSkipKeys, false),
      F::Text(u"XmlApplication", &TScriptRecord::XmlApplication),
      F::Boolean(u"IncludeRecognitionFields", &TScriptRecord::IncludeRecognitionFields, false),
      F::Boolean(u"IncludeCallFields", &TScriptRecord::IncludeCallFields, false),
      F::Object(u"RecognitionFields", &TScriptRecord::RecognitionFields, IdentifierValues()),
      F::Object(u"CallFields", &TScriptRecord::CallFields, IdentifierValues()),
      F::Boolean(u"AutoExecute", &TScriptRecord::AutoExecute, false),
      F::Real(u"LastModified", &TScriptRecord::LastModified));
  return reader;
}

const TJsonContainerReader& DatasourceFieldReader() {
  static const TJsonRecordReader<TDatasourceField> reader(
      F::Text(u"FieldLabel", &TDatasourceField::FieldLabel), F::Text(u"Identifier", &TDatasourceField::Identifier),
      F::Text(u"FieldType", &TDatasourceField::FieldType),
      F::Text(u"FieldDefinition", &TDatasourceField::FieldDefinition),
      F::Text(u"DefaultTestValue", &TDatasourceField::DefaultTestValue),
      F::Boolean(u"Disabled", &TDatasourceField::Disabled, false));
  return reader;
}

const TJsonContainerReader& NotificationTemplateReader() {
  static const TJsonTextArrayReader body;
  static const TJsonRecordReader<TNotificationTemplate> reader(
      F::Text(u"Header", &TNotificationTemplate::Header), F::Array(u"Body", &TNotificationTemplate::Body, body));
  return reader;
}

// What an element past a fault holds: every member empty, 0 or false.
TInfoRecord BlankReplicatorInfoRecord() {
  TInfoRecord record;
  record.RecordCount = 0;
  return record;
}

const TJsonContainerReader& ReplicatorInfoReader() {
  static const TJsonObjectArrayReader<TDatasourceField> fields(DatasourceFieldReader());
  static const TJsonObjectArrayReader<TScriptRecord> scripts(ScriptReader());
  static const TJsonRecordReader<TInfoRecord> reader(
      F::FromValue(u"ReplicatorId", &TInfoRecord::ReplicatorId,
                   [](TInfoRecord& aRecord, const TJsonScalar* aValue) {
                     if (aValue && aValue->IsText() && !aValue->View.isEmpty()) aRecord.ReplicatorId = aValue->Text();
                   }),
      // Records that have no id of their own go by their integration's.
      F::FromValue(u"IntegrationGuid", &TInfoRecord::ReplicatorId,
                   [](TInfoRecord& aRecord, const TJsonScalar* aValue) {
                     if (aValue && aValue->IsText() && aRecord.ReplicatorId.isEmpty()) aRecord.ReplicatorId = aValue->Text();
                   }),
      F::Text(u"ApplicationName", &TInfoRecord::ApplicationName), F::Boolean(u"Enabled", &TInfoRecord::Enabled, false),
      F::Text(u"AutoUpdateFlags", &TInfoRecord::AutoUpdateFlags),
      F::Object(u"NumberSettings", &TInfoRecord::NumberSettings, IdentifierValues(), true),
      F::Object(u"NotificationTemplate", &TInfoRecord::NotificationTemplate, NotificationTemplateReader(), true),
      F::Text(u"DatasourceType", &TInfoRecord::DatasourceType),
      F::Array(u"DatasourceFields", &TInfoRecord::DatasourceFields, fields, true),
      F::Object(u"DatasourceSettings", &TInfoRecord::DatasourceSettings, IdentifierValues(), true),
      F::Array(u"Scripts", &TInfoRecord::Scripts, scripts, true),
      F::Object(u"WizardSettings", &TInfoRecord::WizardSettings, IdentifierValues(), true),
      F::Text(u"TimeZone", &TInfoRecord::TimeZone), F::Boolean(u"CloudSync", &TInfoRecord::CloudSync, false),
      F::Text(u"LastUpdateRemark", &TInfoRecord::LastUpdateRemark),
      F::ListDate(u"LastUpdateStarted", &TInfoRecord::LastUpdateStarted),
      F::ListDate(u"LastUpdateFinished", &TInfoRecord::LastUpdateFinished),
      F::ListDate(u"NextUpdate", &TInfoRecord::NextUpdate),
      F::ListDate(u"SynchronizedTimeStamp", &TInfoRecord::SynchronizedTimeStamp),
      F::Integer32(u"RecordCount", &TInfoRecord::RecordCount, 0), F::Text(u"ProgressUrl", &TInfoRecord::ProgressUrl),
      F::Text(u"CreatorComputerName", &TInfoRecord::CreatorComputerName),
      F::Text(u"CreatorWindowsUserName", &TInfoRecord::CreatorWindowsUserName),
      F::Boolean(u"AutoUpdateDelta", &TInfoRecord::AutoUpdateDelta, false));
  return reader;
}

const TJsonContainerReader& ReplicatorListReader() {
  // A fault ends the reading; the list still gets its full length, blank past the fault.
  static const TJsonObjectArrayReader<TInfoRecord> infos(
      ReplicatorInfoReader(), {.Padding = BlankReplicatorInfoRecord(), .ListOfLikeRecords = true});
  static const TJsonRecordReader<TListRecord> reader(F::Array(u"InfoRecords", &TListRecord::InfoRecords, infos),
                                                     F::ListDate(u"ServerTime", &TListRecord::ServerTime));
  return reader;
}

bool ReadReplicatorList(const QString& aText, bool aNumericDates, TListRecord& aList) {
  // A list repeats most of its texts from record to record.
  const TJsonSharedTexts sharedTexts;
  return JsonStreamRead(aText, ReplicatorListReader(), aList, {.NumericDates = aNumericDates});
}

}  // namespace

// ---- identifier/value lists ----------------------------------------------------

void IdentifierValueArrayToJson(TJsonWriter& aWriter, const TIdentifierValueArray& aList) {
  for (const auto& pair : aList) {
    const TVantiro2014CommunicationValue& value = pair.Value;
    switch (value.Kind()) {
      case TVantiro2014CommunicationValue::eKindInteger:
        // The value can be wider than the 32 bits the format allows. For example 3000000000 is
        // above 2147483647 and is refused here, so the whole text fails instead of carrying a
        // changed number.
        if (value.Integer() < std::numeric_limits<qint32>::min() ||
            value.Integer() > std::numeric_limits<qint32>::max()) {
          aWriter.Fail(QStringLiteral("Range check error: \"%1\" = %2 does not fit a 32-bit integer")
                           .arg(pair.Identifier)
                           .arg(value.Integer()));
          // Leaves the switch only; the loop goes on with the next pair. The failure stays
          // recorded in the writer, so what is still written does not reach the result of
          // WholeObject.
          break;
        }
        aWriter.IntegerMember(pair.Identifier, value.Integer());
        break;
      case TVantiro2014CommunicationValue::eKindReal:
        aWriter.RealMember(pair.Identifier, value.Real());
        break;
      case TVantiro2014CommunicationValue::eKindBoolean:
        // Written as name and value, without the default that BooleanMember takes, because an
        // identifier in a free list has no agreed default.
        aWriter.Name(pair.Identifier);
        aWriter.Boolean(value.Boolean());
        break;
      case TVantiro2014CommunicationValue::eKindText:
        aWriter.StringMember(pair.Identifier, value.Text());
        break;
      // An empty value leaves no trace in the JSON, so after reading back the pair is gone, not
      // empty. A new kind of value needs its own case, or it would vanish in the same way.
      case TVantiro2014CommunicationValue::eKindEmpty:
        break;
    }
  }
}

void IdentifierValueArrayFromJson(const TJsonValue& aObject, TIdentifierValueArray& aList) {
  const int count = MemberCount(aObject);
  aList.reserve(aList.size() + count);
  for (int i = 0; i < count; ++i) aList.append({MemberName(aObject, i), IdentifierValue(Scalar(MemberValue(aObject, i)))});
}

QString IdentifierValueArrayToJson(const TIdentifierValueArray& aList, QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { IdentifierValueArrayToJson(aWriter, aList); });
}

TIdentifierValueArray IdentifierValueArrayFromJson(const QString& aText) {
  return StreamedWholeText<TIdentifierValueArray>(aText, IdentifierValues());
}

// ---- scripts -------------------------------------------------------------------

void KeystrokeRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKey) {
  aWriter.IntegerMember(u"Modifiers", aKey.Modifiers);
  aWriter.IntegerMember(u"VirtualKey", aKey.VirtualKey);
  aWriter.StringMember(u"ExtraValue", aKey.ExtraValue);
}

// The boolean calls name a default as their last argument, and it has to match the default that
// ScriptRecordFromJson uses for the same member. "Enabled" and "Primary" use true on both sides,
// the others false.
void ScriptRecordToJson(TJsonWriter& aWriter, const TScriptRecord& aScript) {
  aWriter.StringMember(u"Name", aScript.Name);
  aWriter.StringMember(u"SubHeader", aScript.SubHeader);
  // Goes through the text table, so a script whose type text was unknown when read is written with
  // the text of None; the original text is not kept.
  aWriter.StringMember(u"ScriptType", ScriptTypeToText(aScript.ScriptType));
  aWriter.StringMember(u"ScriptSubType", aScript.ScriptSubType);
  aWriter.StringMember(u"XmlFile", aScript.XmlFile);
  aWriter.BooleanMember(u"Enabled", aScript.Enabled, true);
  aWriter.BooleanMember(u"Primary", aScript.Primary, true);
  aWriter.StringMember(u"CSDFileName", aScript.CSDFileName);
  IdentifierValueMember(aWriter, u"CSDParams", aScript.CSDParams);
  aWriter.StringMember(u"ApplicationCaption", aScript.ApplicationCaption);
  aWriter.StringMember(u"ApplicationExePath", aScript.ApplicationExePath);
  aWriter.BooleanMember(u"ApplicationStartWhenNotActive", aScript.ApplicationStartWhenNotActive, false);
  aWriter.StringMember(u"ApplicationArguments", aScript.ApplicationArguments);
  aWriter.StringMember(u"WebPage", aScript.WebPage);
  ArrayOfObjectsMember(aWriter, u"Keystrokes", aScript.KeyStrokes, [](TJsonWriter& aW, const auto& aKey) {
    KeystrokeRecordToJson(aW, aKey);
  });
  aWriter.BooleanMember(u"XmlSkipKeys", aScript.XmlSkipKeys, false);
  aWriter.StringMember(u"XmlApplication", aScript.XmlApplication);
  aWriter.BooleanMember(u"IncludeCallFields", aScript.IncludeCallFields, false);
  aWriter.BooleanMember(u"IncludeRecognitionFields", aScript.IncludeRecognitionFields, false);
  IdentifierValueMember(aWriter, u"RecognitionFields", aScript.RecognitionFields);
  IdentifierValueMember(aWriter, u"CallFields", aScript.CallFields);
  aWriter.BooleanMember(u"AutoExecute", aScript.AutoExecute, false);
  aWriter.RealMember(u"LastModified", aScript.LastModified);
}

QString ScriptRecordToJson(const TScriptRecord& aScript, QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { ScriptRecordToJson(aWriter, aScript); });
}

TScriptRecord ScriptRecordFromJson(const QString& aText) {
  return StreamedWholeText<TScriptRecord>(aText, ScriptReader());
}

// ---- data-source fields and notification templates -----------------------------

void DatasourceFieldRecordToJson(TJsonWriter& aWriter,
                                 const TVantiro2014CommunicationReplicatorDatasourceFieldRecord& aField) {
  aWriter.StringMember(u"FieldLabel", aField.FieldLabel);
  aWriter.StringMember(u"Identifier", aField.Identifier);
  // Written as stored, without the enumeration's text table, so unknown types are passed on.
  aWriter.StringMember(u"FieldType", aField.FieldType);
  aWriter.StringMember(u"FieldDefinition", aField.FieldDefinition);
  aWriter.StringMember(u"DefaultTestValue", aField.DefaultTestValue);
  aWriter.BooleanMember(u"Disabled", aField.Disabled, false);
}

void NotificationTemplateRecordToJson(TJsonWriter& aWriter,
                                      const TVantiro2014CommunicationNotificationTemplateRecord& aTemplate) {
  aWriter.StringMember(u"Header", aTemplate.Header);
  aWriter.Name(u"Body");
  aWriter.BeginArray();
  // Lines are written one by one without skipping empty ones, as an empty line is part of the
  // layout.
  for (const QString& line : aTemplate.Body) aWriter.String(line);
  aWriter.EndArray();
}

// ---- integration requests ------------------------------------------------------

void IntegrationBaseRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationIntegrationBaseRecord& aRecord,
                                 bool aWithCloudMembers) {
  aWriter.StringMember(u"IntegrationGuid", aRecord.IntegrationGuid);
  aWriter.StringMember(u"ApplicationName", aRecord.ApplicationName);
  IdentifierValueMember(aWriter, u"NumberSettings", aRecord.NumberSettings);
  ObjectMember(aWriter, u"NotificationTemplate",
               [&] { NotificationTemplateRecordToJson(aWriter, aRecord.NotificationTemplate); });
  aWriter.StringMember(u"DatasourceType", aRecord.DatasourceType);
  ArrayOfObjectsMember(aWriter, u"DatasourceFields", aRecord.DatasourceFields,
                       [](TJsonWriter& aW, const auto& aField) { DatasourceFieldRecordToJson(aW, aField); });
  IdentifierValueMember(aWriter, u"DatasourceSettings", aRecord.DatasourceSettings);
  ArrayOfObjectsMember(aWriter, u"Scripts", aRecord.Scripts,
                       [](TJsonWriter& aW, const auto& aScript) { ScriptRecordToJson(aW, aScript); });
  IdentifierValueMember(aWriter, u"WizardSettings", aRecord.WizardSettings);
  aWriter.StringMember(u"AutoUpdateFlags", aRecord.AutoUpdateFlags);
  // The default is false here, as in the list reader, although a new record starts with true. For
  // a script's "Enabled" it is true; do not make the two the same on one side only.
  aWriter.BooleanMember(u"Enabled", aRecord.Enabled, false);
  // Only a create request passes true. A member that both requests need has to be written above
  // this point, or updates would lack it.
  if (!aWithCloudMembers) return;
  aWriter.StringMember(u"TimeZone", aRecord.TimeZone);
  aWriter.BooleanMember(u"CloudSync", aRecord.CloudSync, false);
}

void CommandIntegrationCreateRecordToJson(TJsonWriter& aWriter,
                                          const TVantiro2014CommunicationCommandIntegrationCreateRecord& aRecord) {
  aWriter.StringMember(u"UserGuid", aRecord.UserGuid);
  aWriter.StringMember(u"TenantGuid", aRecord.TenantGuid);
  ObjectMember(aWriter, u"IntegrationSettings",
               [&] { IntegrationBaseRecordToJson(aWriter, aRecord.IntegrationSettings, true); });
  aWriter.StringMember(u"ComputerName", aRecord.ComputerName);
  aWriter.StringMember(u"WindowsUserName", aRecord.WindowsUserName);
}

void CommandIntegrationUpdateRecordToJson(TJsonWriter& aWriter,
                                          const TVantiro2014CommunicationCommandIntegrationUpdateRecord& aRecord) {
  aWriter.StringMember(u"UserGuid", aRecord.UserGuid);
  aWriter.StringMember(u"TenantGuid", aRecord.TenantGuid);
  // Passes false, so the settings of an update end after "Enabled", without the time zone and
  // cloud members.
  ObjectMember(aWriter, u"IntegrationSettings",
               [&] { IntegrationBaseRecordToJson(aWriter, aRecord.IntegrationSettings, false); });
  // Written as name and text, not with StringMember like its neighbours. Keep it so unless
  // StringMember is known to treat all texts alike, an empty one included.
  aWriter.Name(u"UpdateType");
  aWriter.String(UpdateTypeToText(aRecord.UpdateType));
  aWriter.StringMember(u"ComputerName", aRecord.ComputerName);
  aWriter.StringMember(u"WindowsUserName", aRecord.WindowsUserName);
}

QString CommandIntegrationCreateRecordToJson(const TVantiro2014CommunicationCommandIntegrationCreateRecord& aRecord,
                                             QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { CommandIntegrationCreateRecordToJson(aWriter, aRecord); });
}

// Fails as a whole when one integer in any of the nested lists does not fit 32 bits: the result is
// empty and aError names the identifier. Check for the empty text before sending it.
QString CommandIntegrationUpdateRecordToJson(const TVantiro2014CommunicationCommandIntegrationUpdateRecord& aRecord,
                                             QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { CommandIntegrationUpdateRecordToJson(aWriter, aRecord); });
}

void CommandTriggerScriptRecordToJson(TJsonWriter& aWriter,
                                      const TVantiro2014CommunicationCommandTriggerScriptRecord& aRecord) {
  aWriter.StringMember(u"CSDFilename", aRecord.CSDFilename);
  IdentifierValueMember(aWriter, u"CSDParams", aRecord.CSDParams);
  IdentifierValueMember(aWriter, u"CallFields", aRecord.CallFields);
  IdentifierValueMember(aWriter, u"RecognitionFields", aRecord.RecognitionFields);
}

// The three lists become three nested objects; their integers are subject to the same 32-bit check
// as in the integration requests, so the result can be empty.
QString CommandTriggerScriptRecordToJson(const TVantiro2014CommunicationCommandTriggerScriptRecord& aRecord,
                                         QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { CommandTriggerScriptRecordToJson(aWriter, aRecord); });
}

// ---- sign-in -------------------------------------------------------------------

void CommandGetTokenRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationCommandGetTokenRecord& aRecord) {
  aWriter.StringMember(u"ApplicationType", ApplicationEnumToText(aRecord.ApplicationType));
  aWriter.StringMember(u"SigninMethod", aRecord.SigninMethod);
  aWriter.StringMember(u"SigninMethodUrl", aRecord.SigninMethodUrl);
  aWriter.StringMember(u"ProductName", aRecord.ProductName);
  aWriter.StringMember(u"ComputerDescription", aRecord.ComputerDescription);
  aWriter.StringMember(u"SessionCookie", aRecord.SessionCookie);
}

// Offers no error text because only string members are written here, with no number whose range
// could be refused.
QString CommandGetTokenRecordToJson(const TVantiro2014CommunicationCommandGetTokenRecord& aRecord) {
  return WholeObject(nullptr, [&](TJsonWriter& aWriter) { CommandGetTokenRecordToJson(aWriter, aRecord); });
}

// No member is required, so a reply with only "Exception" is read without a fault and the other
// members get the value for a missing member.
void EventGetTokenResultRecordFromJson(const TJsonValue& aObject,
                                       TVantiro2014CommunicationEventGetTokenResultRecord& aRecord) {
  aRecord.Exception = String(aObject, u"Exception");
  aRecord.ImportantMessage = String(aObject, u"ImportantMessage");
  aRecord.SecurityToken = String(aObject, u"SecurityToken");
  aRecord.SigninMethod = String(aObject, u"SigninMethod");
  aRecord.SessionCookie = String(aObject, u"SessionCookie");
  aRecord.SecurityTokenExpirationTime = DateTimeText(aObject, u"SecurityTokenExpirationTime");
  aRecord.Email = String(aObject, u"Email");
  aRecord.UserName = String(aObject, u"UserName");
  aRecord.UserGuid = String(aObject, u"UserGuid");
  aRecord.UserIsAdmin = Boolean(aObject, u"UserIsAdmin", false);
  aRecord.TenantName = String(aObject, u"TenantName");
  aRecord.TenantGuid = String(aObject, u"TenantGuid");
  aRecord.IntegrationOne = Boolean(aObject, u"IntegrationOne", false);
  aRecord.BrandName = String(aObject, u"BrandName");
  aRecord.BrandLogoUrl = String(aObject, u"BrandLogoUrl");
  aRecord.BrandWebsiteUrl = String(aObject, u"BrandWebsiteUrl");
  aRecord.BrandSupportUrl = String(aObject, u"BrandSupportUrl");
  aRecord.CurrentVersion = String(aObject, u"CurrentVersion");
  aRecord.CurrentVersionUpdateLink = String(aObject, u"CurrentVersionUpdateLink");
  aRecord.BetaVersions = String(aObject, u"BetaVersions");
  aRecord.ApiSettings = String(aObject, u"ApiSettings");
  aRecord.UserSettings = String(aObject, u"UserSettings");
  aRecord.Host = String(aObject, u"Host");
  aRecord.ResmoHost = String(aObject, u"ResmoHost");
  QStringList fingerprints;
  // Strings only: other elements are skipped here, while the body of a notification template
  // converts them. From "ab", 5 and "c,d" the items ab and c,d remain.
  if (const TJsonValue* array = ArrayMember(aObject, u"WhitelistedFingerprints"))
    for (int i = 0; i < ArraySize(*array); ++i)
      if (IsText(ArrayElement(*array, i))) fingerprints.append(Text(ArrayElement(*array, i)));
  // The items ab and c,d become ab,"c,d"; the quotes keep the second one whole. With no item the
  // text is left empty without calling the join.
  aRecord.WhitelistedFingerprints = fingerprints.isEmpty() ? QString() : StringsToCommaText(fingerprints);
}

TVantiro2014CommunicationEventGetTokenResultRecord EventGetTokenResultRecordFromJson(const QString& aText) {
  return FromWholeText<TVantiro2014CommunicationEventGetTokenResultRecord>(
      aText, [](const TJsonValue& aObject, auto& aRecord) { EventGetTokenResultRecordFromJson(aObject, aRecord); });
}

void EventProductResultRecordFromJson(const TJsonValue& aObject,
                                      TVantiro2014CommunicationEventProductResultRecord& aRecord) {
  aRecord.Product = String(aObject, u"Product");
  aRecord.Application = String(aObject, u"Application");
  aRecord.CurrentVersion = String(aObject, u"CurrentVersion");
  aRecord.CurrentVersionUpdateLink = String(aObject, u"CurrentVersionUpdateLink");
  aRecord.BetaVersions = String(aObject, u"BetaVersions");
}

// For a text that is no JSON object the members are all empty, the same as for an object without
// them.
TVantiro2014CommunicationEventProductResultRecord EventProductResultRecordFromJson(const QString& aText) {
  return FromWholeText<TVantiro2014CommunicationEventProductResultRecord>(
      aText, [](const TJsonValue& aObject, auto& aRecord) { EventProductResultRecordFromJson(aObject, aRecord); });
}

// ---- recognition lists ---------------------------------------------------------

TVantiro2014CommunicationEventReplicatorListResultRecord EventReplicatorListResultRecordFromJson(const QString& aText) {
  TListRecord list;
  ReadReplicatorList(aText, false, list);
  return list;
}

TVantiro2014CommunicationEventReplicatorListResultRecord EventReplicatorListResultRecordFromJsonNumericDates(
    const QString& aText) {
  TListRecord list;
  ReadReplicatorList(aText, true, list);
  return list;
}

std::optional<TVantiro2014CommunicationEventReplicatorListResultRecord> ReplicatorListFromReply(const QString& aText,
                                                                                                bool aNumericDates) {
  TListRecord list;
  if (!ReadReplicatorList(aText, aNumericDates, list)) return std::nullopt;
  return list;
}

// ---- bulk log ------------------------------------------------------------------

TVantiro2014CommunicationCommandLogRecord BuildCommandLogRecord(const QString& aUserGuid, const QString& aTenantGuid,
                                                                const QString& aEmail, const QString& aMessage,
                                                                TVantiro2014CommunicationLogTypeEnum aLogType,
                                                                TDateTime aTime) {
  TVantiro2014CommunicationCommandLogRecord record;
  record.UserGuid = aUserGuid;
  // The time becomes text here, when the record is built, so a record that waits before being sent
  // keeps the time it was given.
  record.ClientTime = DateTimeToIsoText(aTime);
  record.Email = aEmail;
  record.TenantGuid = aTenantGuid;
  record.MessageType = aLogType;
  record.Message = aMessage;
  return record;
}

// Leaves out the user, tenant and email of the record. Code that needs them in the request has to
// send them apart from these lines.
void CommandLogRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationCommandLogRecord& aRecord) {
  aWriter.StringMember(u"ClientTime", aRecord.ClientTime);
  aWriter.StringMember(u"Message", aRecord.Message);
  aWriter.StringMember(u"MessageType", LogTypeToTag(aRecord.MessageType));
}

// The top level is an array, so WholeObject cannot be used and the writer is driven directly. The
// records keep their order, and an empty list gives an empty array, not an empty text.
QString CommandLogRecordsToJson(const TVantiro2014CommunicationCommandLogRecordArray& aRecords) {
  TJsonWriter writer;
  writer.BeginArray();
  for (const auto& record : aRecords) {
    writer.BeginObject();
    CommandLogRecordToJson(writer, record);
    writer.EndObject();
  }
  writer.EndArray();
  return writer.Text();
}
