/*
 * Holds the script wizard's decisions as free functions without state, so they can run without a
 * window. One group decides which definitions are offered, what happens to the record on leaving
 * the type step, and which step comes first or finishes. Another rewrites placeholders: "%("
 * becomes "$(" once a definition is loaded, while "@(" and "^(" are filled from settings. The rest
 * are small text helpers for inserting, selecting and parsing.
 */
#include "scriptwizard/ScriptWizardRules.h"

#include "platform/Shell.h"
#include "platform/SystemSettings.h"

namespace {

// Counts the field types from the last enumerator, so the loop over them relies on values that run
// from 0 without gaps and on CustomField staying last.
constexpr int kFieldTypeCount = eVantiro2014CommunicationDatasourceFieldTypeCustomField + 1;
const char* const kStaticWithCSDParams = "StaticWithCSDParams";

bool HasFieldLabel(const TScriptWizardFields& aFields, const QString& aLabel) {
  for (const auto& field : aFields)
    if (field.FieldLabel.compare(aLabel, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool HasFieldType(const TScriptWizardFields& aFields, TVantiro2014CommunicationDatasourceFieldTypeEnum aType) {
  for (const auto& field : aFields)
    if (DatasourceFieldTypeFromText(field.FieldType) == aType) return true;
  return false;
}

// Differs from SettingAsText for booleans only: true gives "-1" instead of "True". Other kinds
// give the same text in both.
QString SettingAsNumberText(const TVantiro2014CommunicationValue& aValue) {
  if (aValue.Kind() == TVantiro2014CommunicationValue::eKindBoolean)
    return aValue.Boolean() ? QStringLiteral("-1") : QStringLiteral("0");
  return SettingAsText(aValue);
}

}  // namespace

QString SettingAsText(const TVantiro2014CommunicationValue& aValue) {
  switch (aValue.Kind()) {
    case TVantiro2014CommunicationValue::eKindText:
      return aValue.Text();
    case TVantiro2014CommunicationValue::eKindInteger:
      return QString::number(aValue.Integer());
    case TVantiro2014CommunicationValue::eKindReal:
      // Fifteen significant digits hide binary rounding noise: 0.1 stays "0.1".
      return QString::number(aValue.Real(), 'g', 15);
    case TVantiro2014CommunicationValue::eKindBoolean:
      return aValue.Boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case TVantiro2014CommunicationValue::eKindEmpty:
      break;
  }
  return {};
}

bool ScriptDefinitionOffered(const TScriptAvailabilityRecord& aAvailability, const TScriptWizardFields& aFields) {
  // With no fields only an unlinked script can pass, and it still fails below if it requires a
  // label or type, since nothing can match.
  if (!aAvailability.UnlinkedScript && aFields.isEmpty()) return false;
  for (const QString& label : aAvailability.RequiredRecognitionFields)
    if (!HasFieldLabel(aFields, label)) return false;
  for (const auto type : aAvailability.RequiredRecognitionTypes)
    if (!HasFieldType(aFields, type)) return false;
  return true;
}

QString ConvertFieldTypePlaceholders(QString aText, const TScriptWizardFields& aFields) {
  if (!aText.contains(QStringLiteral("%("))) return aText;
  // The first field of a type uses up all placeholders of that type, so later fields of the same
  // type find none. With Phone/"Tel" before Phone/"Mobile", "%(phone)" becomes "$(Tel)".
  for (const auto& field : aFields)
    aText.replace(QStringLiteral("%(") + field.FieldType + QLatin1Char(')'),
                  QStringLiteral("$(") + field.FieldLabel + QLatin1Char(')'), Qt::CaseInsensitive);
  // Has to follow the replacement above, or it would remove placeholders that a field could still
  // fill. It removes known type names only; any other text in "%(...)" stays as written.
  for (int type = 0; type < kFieldTypeCount; ++type)
    aText.remove(QStringLiteral("%(") +
                     DatasourceFieldTypeToText(static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(type)) +
                     QLatin1Char(')'),
                 Qt::CaseInsensitive);
  return aText;
}

void ConvertFieldTypePlaceholders(TScriptWizardRecord& aRecord, const TScriptWizardFields& aFields) {
  for (QString* text : {&aRecord.ApplicationCaption, &aRecord.ApplicationExePath, &aRecord.ApplicationArguments,
                        &aRecord.WebPage})
    *text = ConvertFieldTypePlaceholders(*text, aFields);
  // Only text values are converted, so numbers and booleans keep their kind.
  for (auto& parameter : aRecord.CSDParams)
    if (parameter.Value.Kind() == TVantiro2014CommunicationValue::eKindText)
      parameter.Value = ConvertFieldTypePlaceholders(parameter.Value.Text(), aFields);
  for (auto& definition : aRecord.CSDParamDefinitions)
    if (definition.DefaultValue.Kind() == TVantiro2014CommunicationValue::eKindText)
      definition.DefaultValue = ConvertFieldTypePlaceholders(definition.DefaultValue.Text(), aFields);
}

QString ReplaceSettingPlaceholders(QString aText, const TScriptWizardSettings& aSettings) {
  if (!aText.contains(QStringLiteral("@(")) && !aText.contains(QStringLiteral("^("))) return aText;
  // All "@(" go before any "^(", so a "^(" brought in by a setting's text is still resolved by the
  // second loop. With Debug set to true, "@(debug) ^(Debug)" turns into "True -1", whereas
  // "^(debug)" would stay because that loop minds case.
  for (const auto& setting : aSettings)
    aText.replace(QStringLiteral("@(") + setting.Identifier + QLatin1Char(')'), SettingAsText(setting.Value),
                  Qt::CaseInsensitive);
  for (const auto& setting : aSettings)
    aText.replace(QStringLiteral("^(") + setting.Identifier + QLatin1Char(')'), SettingAsNumberText(setting.Value));
  return aText;
}

TScriptTakeOverEnum ScriptTakeOver(const TScriptWizardRecord& aRecord,
                                   TVantiro2014CommunicationReplicatorScriptTypeEnum aChosenType,
                                   const QString& aChosenXml) {
  // A chosen definition is compared by file name alone, case included. Choosing the same file
  // again keeps the entries; a different one, or the first one for an empty record, loads it.
  if (!aChosenXml.isEmpty())
    return aChosenXml != aRecord.XmlFile ? eScriptTakeOverLoadDefinition : eScriptTakeOverKeep;
  // No definition is chosen here. A record that came from one is reset even if its type equals the
  // chosen type, so nothing of the definition lingers in a script of the user's own.
  if (!aRecord.XmlFile.isEmpty() || aRecord.ScriptType != aChosenType) return eScriptTakeOverReset;
  return eScriptTakeOverKeep;
}

TScriptFirstStep ScriptFirstStep(const TScriptWizardRecord& aRecord) {
  switch (aRecord.ScriptType) {
    case eVantiro2014CommunicationReplicatorScriptTypeServerCSD:
    case eVantiro2014CommunicationReplicatorScriptTypeCSD:
      return TScriptFirstStep::eCSDParams;
    case eVantiro2014CommunicationReplicatorScriptTypeFindApplication:
      return TScriptFirstStep::eFindApplication;
    case eVantiro2014CommunicationReplicatorScriptTypeOpenApplication:
      return TScriptFirstStep::eOpenApplication;
    case eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage:
      // A web page script of this subtype is edited through its parameters, not its address. The
      // comparison is exact, so any other spelling leads to the web page step.
      return aRecord.ScriptSubType == QLatin1String(kStaticWithCSDParams) ? TScriptFirstStep::eCSDParams
                                                                          : TScriptFirstStep::eOpenWebpage;
    case eVantiro2014CommunicationReplicatorScriptTypeNone:
      break;
  }
  return TScriptFirstStep::eNone;
}

bool ScriptStepFinishes(TVantiro2014ConfigurationStepEnum aStepType, bool aXmlSkipKeys) {
  switch (aStepType) {
    case eVantiro2014ConfigurationStepScriptKeystrokes:
    case eVantiro2014ConfigurationStepScriptCSDParams:
    case eVantiro2014ConfigurationStepScriptOpenWebpage:
      return true;
    case eVantiro2014ConfigurationStepScriptFindApplication:
    case eVantiro2014ConfigurationStepScriptOpenApplication:
      // An application step is normally followed by the keystroke step, so it finishes only when
      // the definition skips the keys. This has to agree with GoNext, which adds that step.
      return aXmlSkipKeys;
    default:
      return false;
  }
}

QString InsertPlaceholder(const QString& aText, int aStart, int aLength, const QString& aPlaceholder, int& aCaret) {
  // Both ends are clamped, so a start past the end appends and a negative one inserts at the
  // front. InsertPlaceholder("Hello world", 6, 5, "$(Name)") gives "Hello $(Name)" with the caret
  // at 6 + 7 = 13.
  const int start = qBound(0, aStart, int(aText.size()));
  const int length = qBound(0, aLength, int(aText.size()) - start);
  aCaret = start + int(aPlaceholder.size());
  return aText.left(start) + aPlaceholder + aText.mid(start + length);
}

void BracketHint(const QString& aText, int& aStart, int& aLength) {
  aStart = int(aText.indexOf(QLatin1Char('[')));
  // The search starts at the "[", so an earlier "]" is ignored. In "Call [number] now" the
  // brackets are at 5 and 12, which gives start 5 and length 12 - 5 + 1 = 8. An unclosed "["
  // counts as no hint, and both results become 0.
  const int end = aStart < 0 ? -1 : int(aText.indexOf(QLatin1Char(']'), aStart));
  if (end < 0) {
    aStart = 0;
    aLength = 0;
    return;
  }
  aLength = end - aStart + 1;
}

int WholeNumberOrZero(const QString& aText) {
  bool whole = false;
  // Surrounding blanks are allowed: " 42 " gives 42. "4.5", an empty text and a number too large
  // for int fail the conversion and give 0.
  const int value = aText.trimmed().toInt(&whole);
  return whole ? value : 0;
}

QString DefaultScriptProgram() {
  const QString chosen = TSystemSettings::Value(QStringLiteral("DefaultScriptProgram"));
  return chosen.isEmpty() ? DefaultTextEditor() : chosen;
}

QString DefaultSearchAddress() {
  return TSystemSettings::Value(QStringLiteral("DefaultSearchAddress"));
}

QStringList OfferedCallFields(bool aWithRecognitionFields) {
  QStringList fields = CallFieldIdentifiers();
  // Without recognition fields this entry is taken out of the local list.
  if (!aWithRecognitionFields) fields.removeAll(QStringLiteral("Application name"));
  return fields;
}
