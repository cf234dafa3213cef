/*
 * Holds the decisions about a recognition's record that need no window: which data source fields
 * are still in use, what is handed over at the end, how an edit's fields are fitted to new columns
 * and whether two records differ. The functions keep no state and work on the records passed in.
 * The wizard form calls KeepFieldsOfColumns after a changed connection, EditChanged when it is
 * about to close, and FinaliseSettings at the finish, because that one disables fields and empties
 * parts of the record.
 */
#include "wizard/RecognitionRecordRules.h"

#include "wizard/steps/DatasourceFieldRules.h"

namespace RecognitionRecordRules {

namespace {

using TField = TVantiro2014CommunicationReplicatorDatasourceFieldRecord;
using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

// Takes out the first ".xml" wherever it stands, matching case: "Orders.xml" gives "Orders",
// "a.xml.xml" gives "a.xml", and "Orders.XML" stays as it is.
QString WithoutFirstXml(QString aName) {
  const qsizetype at = aName.indexOf(QLatin1String(".xml"));
  if (at >= 0) aName.remove(at, 4);
  return aName;
}

bool UsedByNotification(const QString& aLabel, const TVantiro2014CommunicationNotificationTemplateRecord& aTemplate) {
  if (ContainsFieldPlaceholder(aLabel, aTemplate.Header)) return true;
  // The body is searched line by line, so a placeholder split over two lines does not count as a
  // use.
  for (const QString& line : aTemplate.Body)
    if (ContainsFieldPlaceholder(aLabel, line)) return true;
  return false;
}

bool UsedByScriptTexts(const QString& aLabel, const TScript& aScript) {
  for (const QString& text : {aScript.ApplicationExePath, aScript.ApplicationArguments, aScript.WebPage})
    if (ContainsFieldPlaceholder(aLabel, text)) return true;
  // The kind is tested first, so that Text() is read from text values alone.
  for (const auto& param : aScript.CSDParams)
    if (param.Value.Kind() == TVantiro2014CommunicationValue::eKindText &&
        ContainsFieldPlaceholder(aLabel, param.Value.Text()))
      return true;
  for (const auto& key : aScript.KeyStrokes)
    if (ContainsFieldPlaceholder(aLabel, key.ExtraValue)) return true;
  return false;
}

// A script without a definition file, or a call without a lookup, needs no fields. Optional fields
// count like required ones, so a field the script could use is still read.
bool NeededByDefinition(const QString& aLabel, const TScript& aScript, const TAvailabilityLookup& aAvailability) {
  if (aScript.XmlFile.isEmpty() || !aAvailability) return false;
  const TScriptAvailabilityRecord needs = aAvailability(WithoutFirstXml(aScript.XmlFile));
  return needs.RequiredRecognitionFields.contains(aLabel, Qt::CaseInsensitive) ||
         needs.OptionalRecognitionFields.contains(aLabel, Qt::CaseInsensitive);
}

bool UsedByScripts(const QString& aLabel, const TReplicatorInfo& aRecord, const TAvailabilityLookup& aAvailability) {
  for (const TScript& script : aRecord.Scripts)
    if (UsedByScriptTexts(aLabel, script) || NeededByDefinition(aLabel, script, aAvailability)) return true;
  return false;
}

// The field itself is skipped by its address, which works because UpdateDisabledFields passes an
// element of the same record it passes as aRecord. For the label "City" the other definitions are
// searched for "$(City)", "$LEFT(City," and "$RIGHT(City,", matching case.
bool ReferencedByVirtualField(const TField& aField, const TReplicatorInfo& aRecord) {
  const QString label = aField.FieldLabel;
  const QStringList references = {QStringLiteral("$(") + label + QLatin1Char(')'),
                                  QStringLiteral("$LEFT(") + label + QLatin1Char(','),
                                  QStringLiteral("$RIGHT(") + label + QLatin1Char(',')};
  for (const TField& other : aRecord.DatasourceFields) {
    if (&other == &aField) continue;
    for (const QString& reference : references)
      if (other.FieldDefinition.contains(reference)) return true;
  }
  return false;
}

// Phone number and name fields and fields with a definition of their own count as used without any
// reference. The others need a mention in the notification, a script or another field's
// definition.
bool IsUsed(const TField& aField, const TReplicatorInfo& aRecord, const TAvailabilityLookup& aAvailability) {
  const QString& type = aField.FieldType;
  if (type == QLatin1String("Phone number") || type == QLatin1String("Name") || !aField.FieldDefinition.isEmpty())
    return true;
  return UsedByNotification(aField.FieldLabel, aRecord.NotificationTemplate) ||
         UsedByScripts(aField.FieldLabel, aRecord, aAvailability) || ReferencedByVirtualField(aField, aRecord);
}

}  // namespace

// The label "City" is found in "Call $(CITY)" because both sides become "$(city)". Without the
// closing bracket "City" would also match "$(CityCode)".
bool ContainsFieldPlaceholder(const QString& aLabel, const QString& aText) {
  return aText.toLower().contains(QStringLiteral("$(") + aLabel.toLower() + QLatin1Char(')'));
}

void UpdateDisabledFields(TReplicatorInfo& aRecord, const TAvailabilityLookup& aAvailability) {
  // Judged on a copy so that one field's verdict never depends on another's order.
  const TReplicatorInfo judged = aRecord;
  // The flag is set both ways, so a field disabled by an earlier edit comes back once something
  // uses it again.
  for (qsizetype i = 0; i < aRecord.DatasourceFields.size(); ++i)
    aRecord.DatasourceFields[i].Disabled = !IsUsed(judged.DatasourceFields.at(i), judged, aAvailability);
}

void FinaliseSettings(TReplicatorInfo& aRecord, const TAvailabilityLookup& aAvailability,
                      const QString& aCustomApplicationName) {
  // This has to come first: the notification counts as a use of a field, and a scripts-only update
  // empties it further down.
  UpdateDisabledFields(aRecord, aAvailability);
  if (aRecord.ApplicationName.isEmpty()) aRecord.ApplicationName = aCustomApplicationName;
  for (TScript& script : aRecord.Scripts) {
    const bool library = script.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeServerCSD ||
                         script.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeCSD;
    // Only the two CSD script types ask for recognition and call fields. The lists themselves are
    // emptied for every script, so just the flags go out.
    script.IncludeRecognitionFields = library;
    script.IncludeCallFields = library;
    script.RecognitionFields.clear();
    script.CallFields.clear();
  }
  // The rest applies to a scripts-only update. It also takes away the name given above, while the
  // fields, the replicator id and CloudSync stay in the record.
  if (aRecord.UpdateType != eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts) return;
  aRecord.ApplicationName.clear();
  aRecord.AutoUpdateFlags.clear();
  aRecord.NumberSettings.clear();
  aRecord.NotificationTemplate = {};
  aRecord.DatasourceType.clear();
  aRecord.DatasourceSettings.clear();
  aRecord.WizardSettings.clear();
  aRecord.Enabled = true;
}

void ForgetLaterSettings(TReplicatorInfo& aRecord) { aRecord.DatasourceSettings.clear(); }

TKeptFields KeepFieldsOfColumns(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aColumns,
                                const QList<QStringList>& aRows) {
  // With the columns 10, 20, 30 and the fields 30, a virtual one, 10 and 40, the sources become 2,
  // -1, 0 and the label of 40 is dropped. The row "a", "b", "c" then turns into "c", "", "a".
  TKeptFields kept;
  QList<qsizetype> sources;  // the column of each kept field; -1 for a virtual one
  for (const TField& field : aFields) {
    qsizetype column = -1;
    if (!TDatasourceFieldRules::IsVirtual(field)) {
      // The search stops at the first match, so of two columns with the same identifier the
      // earlier one supplies the values.
      for (qsizetype i = 0; i < aColumns.size() && column < 0; ++i)
        if (aColumns.at(i).Identifier == field.Identifier) column = i;
      if (column < 0) {
        kept.DroppedLabels << field.FieldLabel;
        continue;
      }
    }
    kept.Fields << field;
    sources << column;
  }
  for (const QStringList& row : aRows) {
    QStringList fitted;
    // QList::value gives an empty string when a row is shorter than the columns, so each fitted
    // row has one entry per kept field.
    for (const qsizetype column : std::as_const(sources)) fitted << (column >= 0 ? row.value(column) : QString());
    kept.Rows << fitted;
  }
  return kept;
}

// Also fit for comparing a single step's answer with an earlier one: the parts the step does not
// write are blank in both records and compare equal.
bool EditChanged(const TReplicatorInfo& aCurrent, const TReplicatorInfo& aExisting) {
  return aCurrent.AutoUpdateFlags != aExisting.AutoUpdateFlags ||
         !IdentifierValueArraysEqual(aCurrent.NumberSettings, aExisting.NumberSettings) ||
         !NotificationTemplatesEqual(aCurrent.NotificationTemplate, aExisting.NotificationTemplate) ||
         !DatasourceFieldArraysEqual(aCurrent.DatasourceFields, aExisting.DatasourceFields) ||
         !IdentifierValueArraysEqual(aCurrent.DatasourceSettings, aExisting.DatasourceSettings) ||
         !ScriptRecordArraysEqual(aCurrent.Scripts, aExisting.Scripts);
}

QString ApplicationNameFromXmlFile(const QString& aXmlFile) {
  // Without a separator both searches give -1 and mid(0) takes the whole text. An empty text stays
  // empty, which UpdateReplicator reads as no preset.
  const qsizetype slash = qMax(aXmlFile.lastIndexOf(QLatin1Char('\\')), aXmlFile.lastIndexOf(QLatin1Char('/')));
  const QString name = WithoutFirstXml(aXmlFile.mid(slash + 1));
  if (name == QLatin1String("MS CRM Online")) return QStringLiteral("Microsoft Dynamics 365");
  return name;
}

TScript ScriptWithTestValues(const TScript& aScript,
                             const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) {
  // The test values go into a copy, so a test leaves the stored script as it was.
  TScript copy = aScript;
  copy.RecognitionFields.clear();
  for (const TField& field : aFields) SetIdentifierValue(copy.RecognitionFields, field.FieldLabel, field.DefaultTestValue);
  return copy;
}

}  // namespace RecognitionRecordRules
