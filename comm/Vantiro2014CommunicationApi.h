#pragma once

// The records exchanged with the cloud service and the local service, and
// passed between the tool's own subsystems. Plain values: copying a record
// copies its lists. The JSON codec is in Vantiro2014CommunicationJson.h.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "comm/Vantiro2014CommunicationValue.h"

// A forward declaration is enough because the functions below take the locale by reference; code
// that creates one has to include the Qt header.
class QLocale;

// Day count since 30 December 1899; the fraction is the time of day; 0 = not set.
using TDateTime = double;

// A list of these stands for a JSON object: a pair becomes one member, in list order, named by its
// Identifier. The type does not stop two pairs from having the same identifier, and the writer
// does not look for duplicates.
struct TVantiro2014CommunicationIdentifierValueRecord {
  QString Identifier;
  // The kind of value does not fully survive a trip through JSON. An integer 5 is written as a
  // number but read back as the text "5"; a boolean stays a boolean, and an empty value gets no
  // member at all.
  TVantiro2014CommunicationValue Value;
  // Compares member by member. The identifiers are compared as QStrings, so "Name" and "name" are
  // different here. It also makes == usable on whole lists of pairs, where order counts.
  friend bool operator==(const TVantiro2014CommunicationIdentifierValueRecord&,
                         const TVantiro2014CommunicationIdentifierValueRecord&) = default;
};
using TVantiro2014CommunicationIdentifierValueRecordArray = QList<TVantiro2014CommunicationIdentifierValueRecord>;

// ---- enumerations ------------------------------------------------------------

enum TVantiro2014CommunicationApplicationEnum {
  eVantiro2014CommunicationApplicationClient,
  eVantiro2014CommunicationApplicationRecognitionConfigurationTool,
  eVantiro2014CommunicationApplicationCRMConnector,
  eVantiro2014CommunicationApplicationUnknown,
};

// Tells which part of a recognition an update is about. It travels next to the settings and does
// not filter them: IntegrationBaseRecordToJson never sees it, so the settings are written in the
// same way for all values.
enum TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum {
  eVantiro2014CommunicationCommandReplicatorInfoUpdateAll,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateApplicationName,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateEnabled,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateNumberSettings,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateSynchronizationInfo,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateSynchronize,
  eVantiro2014CommunicationCommandReplicatorInfoUpdateReplicatorName,
};

enum TVantiro2014CommunicationLogTypeEnum {
  // The value 0 and the default of a log record, so a record whose type was never set is logged
  // under this one.
  eVantiro2014CommunicationLogTypeTobrin,
  eVantiro2014CommunicationLogTypeKulva,
  eVantiro2014CommunicationLogTypeMirako,
  eVantiro2014CommunicationLogTypeScheduler,
  eVantiro2014CommunicationLogTypePlugin,
  eVantiro2014CommunicationLogTypeMakeCall,
  eVantiro2014CommunicationLogTypeRUCSPipe,
  eVantiro2014CommunicationLogTypeRUCSDatasource,
  eVantiro2014CommunicationLogTypeRUCS,
  eVantiro2014CommunicationLogTypeClient,
  eVantiro2014CommunicationLogTypePilo,
  eVantiro2014CommunicationLogTypeOther,
};

enum TVantiro2014CommunicationReplicatorScriptTypeEnum {
  eVantiro2014CommunicationReplicatorScriptTypeServerCSD,
  eVantiro2014CommunicationReplicatorScriptTypeCSD,
  eVantiro2014CommunicationReplicatorScriptTypeFindApplication,
  eVantiro2014CommunicationReplicatorScriptTypeOpenApplication,
  eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage,
  // The default of a new script and the fallback for unknown texts. A new script type needs its
  // text in both ScriptTypeToText and ScriptTypeFromText; without the second it would be written
  // correctly and come back as this value.
  eVantiro2014CommunicationReplicatorScriptTypeNone,
};

// The field records keep their type as text, not as this enumeration. Converting with
// DatasourceFieldTypeFromText loses an unknown text, since it becomes CustomField, so keep the
// original text when it has to be written back.
enum TVantiro2014CommunicationDatasourceFieldTypeEnum {
  eVantiro2014CommunicationDatasourceFieldTypePhoneNumber,
  eVantiro2014CommunicationDatasourceFieldTypeName,
  eVantiro2014CommunicationDatasourceFieldTypeEmail,
  eVantiro2014CommunicationDatasourceFieldTypeAddress,
  eVantiro2014CommunicationDatasourceFieldTypeCity,
  eVantiro2014CommunicationDatasourceFieldTypeCountry,
  eVantiro2014CommunicationDatasourceFieldTypeDestination,
  eVantiro2014CommunicationDatasourceFieldTypeURI,
  eVantiro2014CommunicationDatasourceFieldTypeOrganization,
  eVantiro2014CommunicationDatasourceFieldTypeCustomField,
};

enum TVantiro2014CommunicationCSDParamValueTypeEnum {
  eVantiro2014CommunicationCSDParamValueTypeBoolean,
  eVantiro2014CommunicationCSDParamValueTypeInteger,
  eVantiro2014CommunicationCSDParamValueTypeString,
};

// Independent of the value type: nothing in the records ties a checkbox to a boolean or a list box
// to a string, so code that uses a definition has to look at both.
enum TVantiro2014CommunicationCSDParamPresentationTypeEnum {
  eVantiro2014CommunicationCSDParamPresentationTypeCheckbox,
  eVantiro2014CommunicationCSDParamPresentationTypeEdit,
  eVantiro2014CommunicationCSDParamPresentationTypeEditPassword,
  eVantiro2014CommunicationCSDParamPresentationTypeListbox,
  eVantiro2014CommunicationCSDParamPresentationTypeListboxFixed,
  eVantiro2014CommunicationCSDParamPresentationTypeHidden,
};

// ---- records -----------------------------------------------------------------

struct TVantiro2014CommunicationReplicatorDatasourceFieldRecord {
  QString FieldLabel;
  QString Identifier;
  // Text on purpose of the format: it is read and written unchanged, so a type that the
  // enumeration does not know is still the same after reading and writing.
  QString FieldType;
  QString FieldDefinition;
  QString DefaultTestValue;
  bool Disabled = false;
};
using TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray =
    QList<TVantiro2014CommunicationReplicatorDatasourceFieldRecord>;

struct TVantiro2014CommunicationReplicatorScriptKeystrokeRecord {
  // Unsigned, while the JSON reader gets it through Integer32 and converts it. 0 is the value of a
  // keystroke that was never filled.
  quint32 Modifiers = 0;
  quint32 VirtualKey = 0;
  QString ExtraValue;
};
using TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray =
    QList<TVantiro2014CommunicationReplicatorScriptKeystrokeRecord>;

struct TVantiro2014CommunicationScriptCSDFieldRecord {
  QString Identifier;
  TVantiro2014CommunicationValue DefaultValue;
  // The defaults of this member and the next belong together: a boolean shown as a checkbox.
  // Changing one of them alone gives new definitions a different pairing.
  TVantiro2014CommunicationCSDParamValueTypeEnum ValueType = eVantiro2014CommunicationCSDParamValueTypeBoolean;
  TVantiro2014CommunicationCSDParamPresentationTypeEnum PresentationType =
      eVantiro2014CommunicationCSDParamPresentationTypeCheckbox;
  QStringList Options;
};
using TVantiro2014CommunicationScriptCSDFieldRecordArray = QList<TVantiro2014CommunicationScriptCSDFieldRecord>;

struct TVantiro2014CommunicationReplicatorScriptRecord {
  QString Name;
  QString SubHeader;
  TVantiro2014CommunicationReplicatorScriptTypeEnum ScriptType = eVantiro2014CommunicationReplicatorScriptTypeNone;
  QString ScriptSubType;
  QString XmlFile;
  bool Enabled = true;
  // False only for a record created in code. A script read from JSON without this member is
  // primary, so a false value must really reach the text or it turns into true on the next read.
  bool Primary = false;
  QString CSDFileName;
  TVantiro2014CommunicationIdentifierValueRecordArray CSDParams;
  // Not part of the JSON. ScriptRecordFromJson clears it, so a script that was written and read
  // back has its CSDParams but no definitions.
  TVantiro2014CommunicationScriptCSDFieldRecordArray CSDParamDefinitions;
  QString ApplicationCaption;
  QString ApplicationExePath;
  bool ApplicationStartWhenNotActive = false;
  QString ApplicationArguments;
  QString WebPage;
  // The JSON member is spelt "Keystrokes"; the spelling used here is still accepted when reading.
  TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray KeyStrokes;
  bool XmlSkipKeys = false;
  QString XmlApplication;
  bool IncludeRecognitionFields = false;
  bool IncludeCallFields = false;
  TVantiro2014CommunicationIdentifierValueRecordArray RecognitionFields;
  TVantiro2014CommunicationIdentifierValueRecordArray CallFields;
  bool AutoExecute = false;
  // Written to JSON as a plain number, not as a date text. For example 1.75 is 18:00 on the day
  // after the base day.
  TDateTime LastModified = 0;
};
using TVantiro2014CommunicationReplicatorScriptRecordArray = QList<TVantiro2014CommunicationReplicatorScriptRecord>;

struct TVantiro2014CommunicationNotificationTemplateRecord {
  QString Header;
  // One entry per line; the JSON holds it as an array, so line order is kept and a line can hold
  // commas without quoting.
  QStringList Body;
};

struct TVantiro2014CommunicationIntegrationBaseRecord {
  // The name used in requests. A reply may give the same value under this name or as ReplicatorId,
  // and the list reader accepts both.
  QString IntegrationGuid;
  QString ApplicationName;
  TVantiro2014CommunicationIdentifierValueRecordArray NumberSettings;
  TVantiro2014CommunicationNotificationTemplateRecord NotificationTemplate;
  QString DatasourceType;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings;
  TVantiro2014CommunicationReplicatorScriptRecordArray Scripts;
  TVantiro2014CommunicationIdentifierValueRecordArray WizardSettings;
  QString AutoUpdateFlags;
  bool Enabled = true;
  QString TimeZone;
  // Sent, like TimeZone, only when an integration is created; an update leaves both out. The
  // default is true here but false in the two info records below, so copy it explicitly when
  // converting between them.
  bool CloudSync = true;
};

struct TVantiro2014CommunicationCommandIntegrationCreateRecord {
  QString UserGuid;
  QString TenantGuid;
  TVantiro2014CommunicationIntegrationBaseRecord IntegrationSettings;
  QString ComputerName;
  QString WindowsUserName;
};

struct TVantiro2014CommunicationCommandIntegrationUpdateRecord {
  QString UserGuid;
  QString TenantGuid;
  // Its TimeZone and CloudSync do not reach the JSON of an update, so changing them here has no
  // effect on the request.
  TVantiro2014CommunicationIntegrationBaseRecord IntegrationSettings;
  TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum UpdateType =
      eVantiro2014CommunicationCommandReplicatorInfoUpdateAll;
  QString ComputerName;
  QString WindowsUserName;
};

// In memory only: a recognition being edited, from the windows to the controller.
struct TVantiro2014CommunicationCommandReplicatorInfoRecord {
  QString TenantGuid;
  QString SecurityToken;
  // 0 means that no expiration time is known. Test for that before comparing with the current
  // time, because 0 lies before any present date and would look like an expired token.
  TDateTime SecurityTokenExpirationTime = 0;
  QString ComputerName;
  QString WindowsUserName;
  QString ReplicatorId;
  TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum UpdateType =
      eVantiro2014CommunicationCommandReplicatorInfoUpdateAll;
  QString ApplicationName;
  bool Enabled = true;
  QString AutoUpdateFlags;
  bool CloudSync = false;
  TVantiro2014CommunicationIdentifierValueRecordArray NumberSettings;
  TVantiro2014CommunicationNotificationTemplateRecord NotificationTemplate;
  QString DatasourceType;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings;
  TVantiro2014CommunicationReplicatorScriptRecordArray Scripts;
  TVantiro2014CommunicationIdentifierValueRecordArray WizardSettings;
  QString LogInfo;
};

// One recognition of a list reply.
struct TVantiro2014CommunicationEventReplicatorInfoRecord {
  // Filled from "ReplicatorId", or from "IntegrationGuid" when that gives an empty text. It is
  // empty in the blank records that pad a list after a read fault.
  QString ReplicatorId;
  QString ApplicationName;
  bool Enabled = false;
  QString AutoUpdateFlags;
  TVantiro2014CommunicationIdentifierValueRecordArray NumberSettings;
  TVantiro2014CommunicationNotificationTemplateRecord NotificationTemplate;
  QString DatasourceType;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings;
  TVantiro2014CommunicationReplicatorScriptRecordArray Scripts;
  TVantiro2014CommunicationIdentifierValueRecordArray WizardSettings;
  QString TimeZone;
  bool CloudSync = false;
  QString LastUpdateRemark;
  // This and the three following times arrive as date texts or as plain numbers, depending on
  // which list reader is used; in memory they have the same form.
  TDateTime LastUpdateStarted = 0;
  TDateTime LastUpdateFinished = 0;
  TDateTime NextUpdate = 0;
  TDateTime SynchronizedTimeStamp = 0;
  // -1 means not read. A reply without the member gives 0, and so do the blank records after a
  // read fault; the record in which the fault happened keeps -1 if reading stopped before this
  // member.
  qint32 RecordCount = -1;
  QString ProgressUrl;
  QString CreatorComputerName;
  QString CreatorWindowsUserName;
  bool AutoUpdateDelta = false;
};
using TVantiro2014CommunicationEventReplicatorInfoRecordArray = QList<TVantiro2014CommunicationEventReplicatorInfoRecord>;

struct TVantiro2014CommunicationEventReplicatorListResultRecord {
  TVantiro2014CommunicationEventReplicatorInfoRecordArray InfoRecords;
  // Read after the list, so a fault inside the list leaves it at 0.
  TDateTime ServerTime = 0;
};

struct TVantiro2014CommunicationCommandGetTokenRecord {
  TVantiro2014CommunicationApplicationEnum ApplicationType = eVantiro2014CommunicationApplicationUnknown;
  QString SigninMethod;
  QString SigninMethodUrl;
  QString ProductName;
  QString ComputerDescription;
  QString SessionCookie;
};

struct TVantiro2014CommunicationEventGetTokenResultRecord {
  // Also empty when the reply was no JSON object, because the whole record then keeps its
  // defaults. An empty text here is therefore no proof that a token was received; look at
  // SecurityToken as well.
  QString Exception;
  QString ImportantMessage;
  QString SecurityToken;
  QString SigninMethod;
  QString SessionCookie;
  TDateTime SecurityTokenExpirationTime = 0;
  QString Email;
  QString UserName;
  QString UserGuid;
  bool UserIsAdmin = false;
  QString TenantName;
  QString TenantGuid;
  bool IntegrationOne = false;
  QString BrandName;
  QString BrandLogoUrl;
  QString BrandWebsiteUrl;
  QString BrandSupportUrl;
  QString CurrentVersion;
  QString CurrentVersionUpdateLink;
  QString BetaVersions;
  QString ApiSettings;
  QString UserSettings;
  QString Host;
  QString ResmoHost;
  // A comma text built from a JSON array of strings; StringsFromCommaText gives the single items
  // back. Splitting at commas by hand would cut items that are quoted.
  QString WhitelistedFingerprints;
};

struct TVantiro2014CommunicationEventProductResultRecord {
  QString Product;
  QString Application;
  QString CurrentVersion;
  QString CurrentVersionUpdateLink;
  QString BetaVersions;
};

struct TVantiro2014CommunicationCommandLogRecord {
  // UserGuid, Email and TenantGuid stay in memory: CommandLogRecordToJson writes only the time,
  // the message and its type.
  QString UserGuid;
  // Already a text, formatted from a TDateTime by BuildCommandLogRecord, and written as it stands.
  QString ClientTime;
  QString Email;
  QString TenantGuid;
  TVantiro2014CommunicationLogTypeEnum MessageType = eVantiro2014CommunicationLogTypeTobrin;
  QString Message;
};
using TVantiro2014CommunicationCommandLogRecordArray = QList<TVantiro2014CommunicationCommandLogRecord>;

struct TVantiro2014CommunicationCommandTriggerScriptRecord {
  // Spelt with a small n, unlike CSDFileName of a script, and the JSON member names follow the
  // same difference. Making the two alike would change the format.
  QString CSDFilename;
  TVantiro2014CommunicationIdentifierValueRecordArray CSDParams;
  TVantiro2014CommunicationIdentifierValueRecordArray CallFields;
  TVantiro2014CommunicationIdentifierValueRecordArray RecognitionFields;
};

// ---- text tables -------------------------------------------------------------

// Texts of the enumerations as the JSON carries them; an empty text means "no text".
QString ApplicationEnumToText(TVantiro2014CommunicationApplicationEnum aValue);
QString UpdateTypeToText(TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aValue);
QString LogTypeToTag(TVantiro2014CommunicationLogTypeEnum aValue);
QString ScriptTypeToText(TVantiro2014CommunicationReplicatorScriptTypeEnum aValue);
QString DatasourceFieldTypeToText(TVantiro2014CommunicationDatasourceFieldTypeEnum aValue);

// Case-insensitive; an unknown text gives CustomField.
TVantiro2014CommunicationDatasourceFieldTypeEnum DatasourceFieldTypeFromText(const QString& aText);
// Case-insensitive; an empty or unknown text gives None.
TVantiro2014CommunicationReplicatorScriptTypeEnum ScriptTypeFromText(const QString& aText);
TVantiro2014CommunicationReplicatorScriptTypeEnum ScriptTypeFromText(QStringView aText);

// The call field identifiers, in their fixed order.
const QStringList& CallFieldIdentifiers();
// The cloud API's command names, in table order.
const QStringList& CommandNames();

// ---- list operations -----------------------------------------------------------

TVantiro2014CommunicationValue GetIdentifierValue(const TVantiro2014CommunicationIdentifierValueRecordArray& aList,
                                                  const QString& aIdentifier,
                                                  const TVantiro2014CommunicationValue& aDefault = {});
// Changes the given list in place, so a list shared with other code should be copied first when
// the old state is still needed for a comparison.
void SetIdentifierValue(TVantiro2014CommunicationIdentifierValueRecordArray& aList, const QString& aIdentifier,
                        const TVantiro2014CommunicationValue& aValue);
bool IdentifierValueArraysEqual(const TVantiro2014CommunicationIdentifierValueRecordArray& aA,
                                const TVantiro2014CommunicationIdentifierValueRecordArray& aB);
// name=value items joined as a comma text; reals in the system locale's form (RealToListText).
QString IdentifierValueArrayToCommaText(const TVantiro2014CommunicationIdentifierValueRecordArray& aList);
// With the locale given, the result does not depend on the system's settings. In a locale with a
// decimal comma, 1.5 under the identifier x gives the item x=1,5, which holds a comma and has to
// be quoted to stay one item.
QString IdentifierValueArrayToCommaText(const TVantiro2014CommunicationIdentifierValueRecordArray& aList,
                                        const QLocale& aLocale);
// A real as a name=value list carries it: up to 15 significant digits, no
// group separator, no exponent, the locale's decimal separator ("1234567,5").
QString RealToListText(double aValue, const QLocale& aLocale);
// The reverse of RealToListText; false for any other text.
bool RealFromListText(const QString& aText, double& aValue, const QLocale& aLocale);
// Joins texts the way a string list's comma text does (quoting where needed).
QString StringsToCommaText(const QStringList& aItems);
// The items of a comma text (the reverse of StringsToCommaText): items are
// separated by commas or blanks; an item in double quotes keeps its commas and
// blanks, and a doubled quote inside stands for one.
QStringList StringsFromCommaText(const QString& aCommaText);

// ---- equality used to detect changes ------------------------------------------

bool DatasourceFieldArraysEqual(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aA,
                                const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aB);
// The record types compared by this group have no operator== of their own, unlike the
// identifier/value pair, so their lists cannot be compared with == directly.
bool KeystrokeArraysEqual(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aA,
                          const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aB);
bool CSDFieldArraysEqual(const TVantiro2014CommunicationScriptCSDFieldRecordArray& aA,
                         const TVantiro2014CommunicationScriptCSDFieldRecordArray& aB);
// A member added to the script record has to be considered here as well as in ScriptRecordToJson
// and ScriptRecordFromJson; otherwise a change to it may go unnoticed or get lost.
bool ScriptRecordArraysEqual(const TVantiro2014CommunicationReplicatorScriptRecordArray& aA,
                             const TVantiro2014CommunicationReplicatorScriptRecordArray& aB);
bool NotificationTemplatesEqual(const TVantiro2014CommunicationNotificationTemplateRecord& aA,
                                const TVantiro2014CommunicationNotificationTemplateRecord& aB);
