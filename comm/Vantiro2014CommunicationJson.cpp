/*
 * Turns records into JSON text for requests and fills records from the JSON of replies. Writing
 * goes through one TJsonWriter per text: the outer function opens the top-level object, nested
 * functions add members to the same writer, and a failure recorded anywhere makes WholeObject
 * return an empty text. Reading parses the text once and passes values down through matching
 * functions. A missing required member or a wrongly typed list element throws EJsonReadFault,
 * which ReadWholeText catches, so callers get what was read up to that point instead of an
 * exception. The order in which members are read therefore decides what a partly readable reply
 * still delivers.
 */
#include "comm/Vantiro2014CommunicationJson.h"

#include <QScopeGuard>
#include <limits>

#include "comm/DateTimeText.h"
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

const TJsonValue& RequiredObject(const TJsonValue& aObject, std::u16string_view aName) {
  // Qualified with the namespace to pick the reading function, because the template above for
  // writing has the same name.
  const TJsonValue* member = JsonRead::ObjectMember(aObject, aName);
  // Stops the reading of the whole text, not just of this record, since the only handler is in
  // ReadWholeText. Use it for members without which the rest should not be read;
  // IdentifierValueMemberFromJson is the lenient counterpart.
  if (!member) throw EJsonReadFault();
  return *member;
}

const TJsonValue& RequiredArray(const TJsonValue& aObject, std::u16string_view aName) {
  const TJsonValue* member = ArrayMember(aObject, aName);
  if (!member) throw EJsonReadFault();
  return *member;
}

// Reads every element of an array of objects; an element that is not an
// object ends the reading.
template <typename TList, typename TReadElement>
void ReadArrayOfObjects(const TJsonValue& aArray, TList& aList, TReadElement aReadElement) {
  const int count = ArraySize(aArray);
  // Elements are added behind those already in the list, so callers that want only the new ones
  // pass an empty list.
  aList.reserve(aList.size() + count);
  for (int i = 0; i < count; ++i) {
    const TJsonValue& element = ArrayElement(aArray, i);
    if (!IsObject(element)) throw EJsonReadFault();
    // The element is appended before it is read and then filled in place. When a fault occurs
    // inside it, the list keeps this element with the members read so far; when the element is no
    // object, nothing is appended for it.
    aList.append(typename TList::value_type());
    aReadElement(element, aList.last());
  }
}

// For optional members: without the member the result is an empty list and reading goes on. The
// script reader uses it, so a script without "CSDParams" or "CallFields" is still complete.
TIdentifierValueArray IdentifierValueMemberFromJson(const TJsonValue& aObject, std::u16string_view aName) {
  TIdentifierValueArray list;
  if (const TJsonValue* member = JsonRead::ObjectMember(aObject, aName)) IdentifierValueArrayFromJson(*member, list);
  return list;
}

// Parses aText and runs aRead on its top-level object; a fault keeps what was
// read. False when the text is no JSON object.
template <typename TRecord, typename TRead>
bool ReadWholeText(const QString& aText, TRecord& aRecord, TRead aRead) {
  // A named local, because the values used below belong to it and have to stay valid until aRead
  // is done.
  const TJsonDocument document(aText);
  const TJsonValue* object = document.Object();
  if (!object) return false;
  try {
    // aRead fills the caller's record directly instead of a temporary one; that is what keeps the
    // members read before a fault.
    aRead(*object, aRecord);
  } catch (const EJsonReadFault&) {
  }
  // True after a fault as well: the result says only that the text was a JSON object, not that the
  // record is complete.
  return true;
}

// For callers that do not need to know whether the text was an object: they get a record with its
// defaults if it was not. ReplicatorListFromReply calls ReadWholeText itself because it has to
// tell the two cases apart.
template <typename TRecord, typename TRead>
TRecord FromWholeText(const QString& aText, TRead aRead) {
  TRecord record;
  ReadWholeText(aText, record, aRead);
  return record;
}

// Both forms end up as the same day count. The flag covers a whole list, as the two forms are not
// recognised from the value itself.
TDateTime ListDate(const TJsonValue& aObject, std::u16string_view aName, bool aNumericDates) {
  return aNumericDates ? Real(aObject, aName) : DateTimeText(aObject, aName);
}

// What an element past a fault holds: every member empty, 0 or false.
TVantiro2014CommunicationEventReplicatorInfoRecord BlankReplicatorInfoRecord() {
  TVantiro2014CommunicationEventReplicatorInfoRecord record;
  // A new record starts with -1, which would set these blanks apart from a record read without a
  // count; that one gets 0.
  record.RecordCount = 0;
  return record;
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

// Appends to aList without clearing it. The members 5, true and null are read as the text "5", the
// boolean true and an empty text, so code that expects a number has to convert it.
void IdentifierValueArrayFromJson(const TJsonValue& aObject, TIdentifierValueArray& aList) {
  const int count = MemberCount(aObject);
  aList.reserve(aList.size() + count);
  for (int i = 0; i < count; ++i) {
    const TJsonValue& value = MemberValue(aObject, i);
    TVantiro2014CommunicationValue read;
    // Only booleans keep their kind. Numbers stay as the text in the JSON, which avoids rounding
    // them on the way in.
    if (IsBoolean(value))
      read = JsonRead::IsTrue(value);
    else
      read = Text(value);  // strings, numbers as written; null, objects and arrays as empty text
    aList.append({MemberName(aObject, i), read});
  }
}

QString IdentifierValueArrayToJson(const TIdentifierValueArray& aList, QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { IdentifierValueArrayToJson(aWriter, aList); });
}

// A text that is no JSON object and an empty object both give an empty list.
TIdentifierValueArray IdentifierValueArrayFromJson(const QString& aText) {
  return FromWholeText<TIdentifierValueArray>(
      aText, [](const TJsonValue& aObject, TIdentifierValueArray& aList) { IdentifierValueArrayFromJson(aObject, aList); });
}

// ---- scripts -------------------------------------------------------------------

void KeystrokeRecordToJson(TJsonWriter& aWriter, const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKey) {
  aWriter.IntegerMember(u"Modifiers", aKey.Modifiers);
  aWriter.IntegerMember(u"VirtualKey", aKey.VirtualKey);
  aWriter.StringMember(u"ExtraValue", aKey.ExtraValue);
}

void KeystrokeRecordFromJson(const TJsonValue& aObject, TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKey) {
  // The conversion to unsigned wraps a negative number: -1 would become 4294967295.
  aKey.Modifiers = quint32(Integer32(aObject, u"Modifiers"));
  aKey.VirtualKey = quint32(Integer32(aObject, u"VirtualKey"));
  aKey.ExtraValue = String(aObject, u"ExtraValue");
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

// Assigns or clears each member, so a record that was used before keeps nothing old, unless a
// fault in the keystrokes ends the reading. Then the members after them are left as they were.
void ScriptRecordFromJson(const TJsonValue& aObject, TScriptRecord& aScript) {
  aScript.Name = String(aObject, u"Name");
  aScript.SubHeader = String(aObject, u"SubHeader");
  aScript.ScriptType = ScriptTypeFromText(String(aObject, u"ScriptType"));
  aScript.ScriptSubType = String(aObject, u"ScriptSubType");
  aScript.XmlFile = String(aObject, u"XmlFile");
  aScript.Enabled = Boolean(aObject, u"Enabled", true);
  // Unlike a new record, a script read without "Primary" is primary.
  aScript.Primary = Boolean(aObject, u"Primary", true);
  aScript.CSDFileName = String(aObject, u"CSDFileName");
  aScript.CSDParams = IdentifierValueMemberFromJson(aObject, u"CSDParams");
  // The definitions are not in the JSON; clearing them keeps those of another script from staying
  // in a reused record.
  aScript.CSDParamDefinitions.clear();
  aScript.ApplicationCaption = String(aObject, u"ApplicationCaption");
  aScript.ApplicationExePath = String(aObject, u"ApplicationExePath");
  aScript.ApplicationStartWhenNotActive = Boolean(aObject, u"ApplicationStartWhenNotActive", false);
  aScript.ApplicationArguments = String(aObject, u"ApplicationArguments");
  aScript.WebPage = String(aObject, u"WebPage");
  aScript.KeyStrokes.clear();
  // Older writers spelt the member "KeyStrokes".
  const TJsonValue* keystrokes = Member(aObject, u"Keystrokes");
  // Tried only when the first spelling gives nothing. If both are there, "Keystrokes" wins, even
  // when it is no array.
  if (!keystrokes) keystrokes = Member(aObject, u"KeyStrokes");
  // A member that is no array is ignored, but an array with an element that is no object throws.
  // Inside a recognition list that one keystroke ends the reading of the whole list.
  if (keystrokes && IsArray(*keystrokes))
    ReadArrayOfObjects(*keystrokes, aScript.KeyStrokes, [](const TJsonValue& aElement, auto& aKey) {
      KeystrokeRecordFromJson(aElement, aKey);
    });
  aScript.XmlSkipKeys = Boolean(aObject, u"XmlSkipKeys", false);
  aScript.XmlApplication = String(aObject, u"XmlApplication");
  aScript.IncludeRecognitionFields = Boolean(aObject, u"IncludeRecognitionFields", false);
  aScript.IncludeCallFields = Boolean(aObject, u"IncludeCallFields", false);
  aScript.RecognitionFields = IdentifierValueMemberFromJson(aObject, u"RecognitionFields");
  aScript.CallFields = IdentifierValueMemberFromJson(aObject, u"CallFields");
  aScript.AutoExecute = Boolean(aObject, u"AutoExecute", false);
  // A number in both kinds of list replies; the choice between date texts and numbers applies to
  // the times of the recognition, not to those of its scripts.
  aScript.LastModified = Real(aObject, u"LastModified");
}

QString ScriptRecordToJson(const TScriptRecord& aScript, QString* aError) {
  return WholeObject(aError, [&](TJsonWriter& aWriter) { ScriptRecordToJson(aWriter, aScript); });
}

// An empty object and a text that is no object give different scripts: "{}" is read and comes out
// primary, while "[]" leaves the defaults of a new record, where Primary is false.
TScriptRecord ScriptRecordFromJson(const QString& aText) {
  return FromWholeText<TScriptRecord>(
      aText, [](const TJsonValue& aObject, TScriptRecord& aScript) { ScriptRecordFromJson(aObject, aScript); });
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

void DatasourceFieldRecordFromJson(const TJsonValue& aObject,
                                   TVantiro2014CommunicationReplicatorDatasourceFieldRecord& aField) {
  aField.FieldLabel = String(aObject, u"FieldLabel");
  aField.Identifier = String(aObject, u"Identifier");
  aField.FieldType = String(aObject, u"FieldType");
  aField.FieldDefinition = String(aObject, u"FieldDefinition");
  aField.DefaultTestValue = String(aObject, u"DefaultTestValue");
  aField.Disabled = Boolean(aObject, u"Disabled", false);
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

void NotificationTemplateRecordFromJson(const TJsonValue& aObject,
                                        TVantiro2014CommunicationNotificationTemplateRecord& aTemplate) {
  aTemplate.Header = String(aObject, u"Header");
  aTemplate.Body.clear();
  // Elements that are no strings are converted, not skipped, so the number of lines is kept: "a",
  // 5 and null give the lines "a", "5" and an empty one.
  if (const TJsonValue* body = ArrayMember(aObject, u"Body"))
    for (int i = 0; i < ArraySize(*body); ++i) aTemplate.Body.append(Text(ArrayElement(*body, i)));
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

void EventReplicatorInfoRecordFromJson(const TJsonValue& aObject,
                                       TVantiro2014CommunicationEventReplicatorInfoRecord& aRecord,
                                       bool aNumericDates) {
  aRecord.ReplicatorId = String(aObject, u"ReplicatorId");
  // Covers replies that use the name of the integration requests. An empty "ReplicatorId" counts
  // as missing.
  if (aRecord.ReplicatorId.isEmpty()) aRecord.ReplicatorId = String(aObject, u"IntegrationGuid");
  aRecord.ApplicationName = String(aObject, u"ApplicationName");
  aRecord.Enabled = Boolean(aObject, u"Enabled", false);
  aRecord.AutoUpdateFlags = String(aObject, u"AutoUpdateFlags");
  // Appends to the list in the record, as do the other list reads below, so aRecord has to be a
  // new one. If the member is missing, this record keeps only what was read above and no later
  // record of the list is read.
  IdentifierValueArrayFromJson(RequiredObject(aObject, u"NumberSettings"), aRecord.NumberSettings);
  NotificationTemplateRecordFromJson(RequiredObject(aObject, u"NotificationTemplate"), aRecord.NotificationTemplate);
  aRecord.DatasourceType = String(aObject, u"DatasourceType");
  ReadArrayOfObjects(RequiredArray(aObject, u"DatasourceFields"), aRecord.DatasourceFields,
                     [](const TJsonValue& aElement, auto& aField) { DatasourceFieldRecordFromJson(aElement, aField); });
  IdentifierValueArrayFromJson(RequiredObject(aObject, u"DatasourceSettings"), aRecord.DatasourceSettings);
  ReadArrayOfObjects(RequiredArray(aObject, u"Scripts"), aRecord.Scripts,
                     [](const TJsonValue& aElement, auto& aScript) { ScriptRecordFromJson(aElement, aScript); });
  IdentifierValueArrayFromJson(RequiredObject(aObject, u"WizardSettings"), aRecord.WizardSettings);
  aRecord.TimeZone = String(aObject, u"TimeZone");
  aRecord.CloudSync = Boolean(aObject, u"CloudSync", false);
  aRecord.LastUpdateRemark = String(aObject, u"LastUpdateRemark");
  aRecord.LastUpdateStarted = ListDate(aObject, u"LastUpdateStarted", aNumericDates);
  aRecord.LastUpdateFinished = ListDate(aObject, u"LastUpdateFinished", aNumericDates);
  aRecord.NextUpdate = ListDate(aObject, u"NextUpdate", aNumericDates);
  aRecord.SynchronizedTimeStamp = ListDate(aObject, u"SynchronizedTimeStamp", aNumericDates);
  // The 0 for a missing member replaces the -1 of a new record, so after this line -1 no longer
  // means that nothing was read.
  aRecord.RecordCount = qint32(Integer32(aObject, u"RecordCount", 0));
  aRecord.ProgressUrl = String(aObject, u"ProgressUrl");
  aRecord.CreatorComputerName = String(aObject, u"CreatorComputerName");
  aRecord.CreatorWindowsUserName = String(aObject, u"CreatorWindowsUserName");
  aRecord.AutoUpdateDelta = Boolean(aObject, u"AutoUpdateDelta", false);
}

// Reads the records one after the other and then the server time. With five elements and a fault
// inside the third, the list has two complete records, the third as far as it was read and two
// blank ones, and ServerTime is not reached. If the third is no object at all, three blank records
// follow the first two.
void EventReplicatorListResultRecordFromJson(const TJsonValue& aObject,
                                             TVantiro2014CommunicationEventReplicatorListResultRecord& aRecord,
                                             bool aNumericDates) {
  // A list repeats most of its texts from record to record.
  const TJsonSharedTexts sharedTexts;
  aRecord.InfoRecords.clear();
  // A reply without the array is no fault: the list stays empty and the server time is still read.
  if (const TJsonValue* infos = ArrayMember(aObject, u"InfoRecords")) {
    const int count = ArraySize(*infos);
    aRecord.InfoRecords.reserve(count);
    // A fault ends the reading; the list still gets its full length, blank past the fault.
    const auto padWithBlanks = qScopeGuard([&] {
      // Runs while the exception leaves the block as well as at its normal end. Without a fault
      // the list already has count elements, so nothing changes then.
      aRecord.InfoRecords.resize(count, BlankReplicatorInfoRecord());
    });
    for (int i = 0; i < count; ++i) {
      const TJsonValue& element = ArrayElement(*infos, i);
      if (!IsObject(element)) throw EJsonReadFault();
      // Appended new for each element, as the record reader adds to the lists it finds, and
      // appended before reading so that a half-read record stays in its place.
      aRecord.InfoRecords.append(TVantiro2014CommunicationEventReplicatorInfoRecord());
      EventReplicatorInfoRecordFromJson(element, aRecord.InfoRecords.last(), aNumericDates);
    }
  }
  // Comes after the list, so a time of 0 can also be the sign of a list that was cut short.
  aRecord.ServerTime = ListDate(aObject, u"ServerTime", aNumericDates);
}

TVantiro2014CommunicationEventReplicatorListResultRecord EventReplicatorListResultRecordFromJson(const QString& aText) {
  return FromWholeText<TVantiro2014CommunicationEventReplicatorListResultRecord>(
      aText, [](const TJsonValue& aObject, auto& aRecord) {
        EventReplicatorListResultRecordFromJson(aObject, aRecord, false);
      });
}

// For texts that hold the times as plain day counts. Using the wrong one of the two readers is not
// reported as a fault by this layer's own checks, so the choice has to follow the source of the
// text.
TVantiro2014CommunicationEventReplicatorListResultRecord EventReplicatorListResultRecordFromJsonNumericDates(
    const QString& aText) {
  return FromWholeText<TVantiro2014CommunicationEventReplicatorListResultRecord>(
      aText, [](const TJsonValue& aObject, auto& aRecord) {
        EventReplicatorListResultRecordFromJson(aObject, aRecord, true);
      });
}

// Separates a reply that is no JSON object, which gives no value, from a list that is just empty.
// A value does not mean that the list is complete: after a fault it is still returned, filled up
// with blank records.
std::optional<TVantiro2014CommunicationEventReplicatorListResultRecord> ReplicatorListFromReply(const QString& aText,
                                                                                                bool aNumericDates) {
  TVantiro2014CommunicationEventReplicatorListResultRecord list;
  const bool isObject = ReadWholeText(aText, list, [aNumericDates](const TJsonValue& aObject, auto& aRecord) {
    EventReplicatorListResultRecordFromJson(aObject, aRecord, aNumericDates);
  });
  if (!isObject) return std::nullopt;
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
