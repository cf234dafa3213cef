/*
 * Holds the rules for a datasource's fields: which type a column gets, which labels are accepted,
 * and what a field shows for a sample row. A field's position in the list is also its column in a
 * row, so the order of the two must agree. Virtual fields have no column of their own; their text
 * is built from the other fields' values by replacing references in a definition.
 */
#include "wizard/steps/DatasourceFieldRules.h"

#include "models/NumberWizard2013.h"

namespace {

const QString kPhoneNumberType = QStringLiteral("Phone number");

bool IsPhoneCharacter(QChar aChar) {
  return aChar.isDigit() || QStringView(u" #()*+-?").contains(aChar);
}

// A row may be shorter than the field list; a missing column reads as empty text.
QString ValueAt(const QStringList& aRow, int aColumn) { return aColumn < aRow.size() ? aRow.at(aColumn) : QString(); }

using TCountRule = QString (*)(const QString&, int);

// Replaces aForm + label + "," + n + ")" for one label, at most the round limit times.
void ReplaceCountReferences(QString& aText, const QString& aForm, const QString& aLabel, const QStringList& aRow,
                            int aColumn, TCountRule aRule) {
  const QString opener = aForm + aLabel + QLatin1Char(',');
  // One round replaces every reference with the same count, so "$LEFT(Phone,3) $LEFT(Phone,5)"
  // takes two. The limit ends the loop even when an inserted value contains the opener again.
  for (int round = 0; round < TDatasourceFieldRules::kMaximalReferenceRounds; ++round) {
    const qsizetype start = aText.indexOf(opener);
    if (start < 0) return;
    const qsizetype countStart = start + opener.size();
    const qsizetype close = aText.indexOf(QLatin1Char(')'), countStart);
    if (close < 0) return;
    const QString countText = aText.mid(countStart, close - countStart);
    bool isNumber = false;
    const int count = countText.toInt(&isNumber);
    // A count that is no number, or a column the row lacks, turns the reference into empty text.
    const QString value = isNumber && aColumn < aRow.size() ? aRule(aRow.at(aColumn), count) : QString();
    aText.replace(opener + countText + QLatin1Char(')'), value, Qt::CaseInsensitive);
  }
}

QString WithFirstFieldName(QString aText, const QString& aLabel) {
  const QString placeholder = QStringLiteral("$Field");
  const qsizetype at = aText.indexOf(placeholder);
  // Only the first placeholder is replaced, so a label that itself contains it is not expanded
  // again; a translation without it stays as it is.
  if (at >= 0) aText.replace(at, placeholder.size(), aLabel);
  return aText;
}

TNumberWizard2013& SharedNumberWizard() {
  // One normaliser for the whole program: its dialling list lookups are kept between previews.
  static TNumberWizard2013 wizard;
  return wizard;
}

}  // namespace

QStringList TDatasourceFieldRules::TypeCaptions() {
  QStringList captions;
  // The list position equals the enum value, which relies on the custom field being the last type.
  for (int type = 0; type <= eVantiro2014CommunicationDatasourceFieldTypeCustomField; ++type)
    captions << DatasourceFieldTypeToText(static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(type));
  captions[eVantiro2014CommunicationDatasourceFieldTypeURI] = QStringLiteral("URI");
  return captions;
}

int TDatasourceFieldRules::TypeIndexOf(const QString& aFieldType) {
  for (int type = 0; type <= eVantiro2014CommunicationDatasourceFieldTypeCustomField; ++type)
    if (DatasourceFieldTypeToText(static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(type))
            .compare(aFieldType, Qt::CaseInsensitive) == 0)
      return type;
  // An unknown type text falls back to the custom field.
  return eVantiro2014CommunicationDatasourceFieldTypeCustomField;
}

bool TDatasourceFieldRules::LooksLikePhoneNumber(const QString& aValue) {
  // The length is checked both before and after one pair of matching quotes is removed: a quoted
  // 12345 passes, a quoted 1234 does not. The first check also keeps a lone quote from counting as
  // a pair.
  if (aValue.size() <= 4) return false;
  QStringView rest(aValue);
  for (QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
    if (rest.startsWith(quote) && rest.endsWith(quote)) {
      rest = rest.mid(1, rest.size() - 2);
      break;
    }
  return rest.size() > 4 && std::all_of(rest.begin(), rest.end(), IsPhoneCharacter);
}

// A single value that does not look like a phone number makes the column a custom field. Blank
// values have no say, but a column with nothing else is a custom field too.
int TDatasourceFieldRules::GuessedTypeIndex(const QList<QStringList>& aRows, int aColumn) {
  bool anyValue = false;
  for (const QStringList& row : aRows) {
    const QString value = ValueAt(row, aColumn);
    if (value.trimmed().isEmpty()) continue;
    if (!LooksLikePhoneNumber(value)) return eVantiro2014CommunicationDatasourceFieldTypeCustomField;
    anyValue = true;
  }
  return anyValue ? eVantiro2014CommunicationDatasourceFieldTypePhoneNumber
                  : eVantiro2014CommunicationDatasourceFieldTypeCustomField;
}

QString TDatasourceFieldRules::StoredLabel(const QString& aShownLabel) {
  // A closing bracket ends a reference in a definition, so labels are stored without it: "Phone
  // (work)" becomes "Phone (work".
  return QString(aShownLabel).remove(QLatin1Char(')'));
}

void TDatasourceFieldRules::ApplyXmlFieldTypes(TFields& aFields, const TFieldTypesArray& aXmlFieldTypes) {
  // The position in aXmlFieldTypes is the enum value. The lowest type that contains the label
  // wins, and a field found under none keeps the type it had.
  for (auto& field : aFields)
    for (int type = 0; type < int(aXmlFieldTypes.size()); ++type)
      if (aXmlFieldTypes[type].contains(field.FieldLabel, Qt::CaseSensitive)) {
        field.FieldType = DatasourceFieldTypeToText(static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(type));
        break;
      }
}

bool TDatasourceFieldRules::IsVirtual(const TVantiro2014CommunicationReplicatorDatasourceFieldRecord& aField) {
  return aField.Identifier == QLatin1String("-1") || !aField.FieldDefinition.isEmpty();
}

QString TDatasourceFieldRules::LeftValue(const QString& aValue, int aCount) {
  // A positive count keeps that many leading characters, a negative one drops them: "0201234"
  // gives "020" for 3 and "1234" for -3. Zero, or a count that reaches the value's length, gives
  // empty text.
  if (aCount > 0 && aCount < aValue.size()) return aValue.left(aCount);
  if (aCount < 0 && -aCount < aValue.size()) return aValue.mid(-aCount);
  return {};
}

QString TDatasourceFieldRules::RightValue(const QString& aValue, int aCount) {
  // Mirrors LeftValue from the end: "0201234" gives "234" for 3 and "0201" for -3.
  if (aCount > 0 && aCount < aValue.size()) return aValue.right(aCount);
  if (aCount < 0 && -aCount < aValue.size()) return aValue.left(aValue.size() + aCount);
  return {};
}

QString TDatasourceFieldRules::EvaluateDefinition(const TFields& aFields, int aSelf, const QStringList& aRow) {
  QString text = aFields.at(aSelf).FieldDefinition;
  // With the fields Area and Number and the row "20", "5551234", the definition
  // "$(Area)-$LEFT(Number,3)" becomes "20-555". Virtual fields are skipped, so definitions cannot
  // refer to each other or to themselves. Fields are handled in order on the same text, so a
  // reference inside an inserted value can still be replaced by a later field.
  for (int other = 0; other < aFields.size(); ++other) {
    const auto& field = aFields.at(other);
    if (other == aSelf || IsVirtual(field)) continue;
    text.replace(QStringLiteral("$(") + field.FieldLabel + QLatin1Char(')'), ValueAt(aRow, other), Qt::CaseInsensitive);
    ReplaceCountReferences(text, QStringLiteral("$LEFT("), field.FieldLabel, aRow, other, &LeftValue);
    ReplaceCountReferences(text, QStringLiteral("$RIGHT("), field.FieldLabel, aRow, other, &RightValue);
  }
  return text;
}

QString TDatasourceFieldRules::PreviewValue(const QString& aValue, bool aPhoneNumber, const QString& aCountryCode,
                                            const QString& aAreaCode) {
  // Up to five characters are shown unchanged, even in a phone number column.
  if (!aPhoneNumber || aValue.size() <= 5) return aValue;
  TNumberWizard2013& wizard = SharedNumberWizard();
  // The normaliser is shared, so both codes are set before each use; otherwise those of an earlier
  // preview would still apply.
  wizard.SetCountryCode(aCountryCode);
  wizard.SetAreaCode(aAreaCode);
  QString info;
  QString error;
  const QString digits = wizard.InternationalFormatEx(aValue, info, error);
  // The plus sign is added only when the result is long enough; a shorter one is shown bare.
  return digits.size() >= kPhonePreviewMinimalLength ? QLatin1Char('+') + digits : digits;
}

// Returns the first reason to stop, or empty text when the fields are acceptable. Empty labels are
// reported first, then a missing phone number, then duplicates.
QString TDatasourceFieldRules::StopReason(const TFields& aFields, const TTranslate& aTranslate) {
  for (const auto& field : aFields)
    if (field.FieldLabel.isEmpty()) return aTranslate(QStringLiteral("Fieldnames may not be empty"));
  const bool anyPhone = std::any_of(aFields.cbegin(), aFields.cend(),
                                    [](const auto& aField) { return aField.FieldType == kPhoneNumberType; });
  if (!anyPhone) return aTranslate(QStringLiteral("At least one field must be a phone number"));
  for (int first = 0; first < aFields.size(); ++first) {
    // Labels differing only in case count as duplicates, as plain references are replaced without
    // regard to case. The message shows the lower-case form: "Phone" and "PHONE" are reported as
    // "phone".
    const QString label = aFields.at(first).FieldLabel.toLower();
    for (int later = first + 1; later < aFields.size(); ++later)
      if (aFields.at(later).FieldLabel.toLower() == label)
        return WithFirstFieldName(aTranslate(QStringLiteral("Fieldnames must be unique. $Field exists more than once")),
                                  label);
  }
  return {};
}
