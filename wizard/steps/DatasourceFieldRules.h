#pragma once

#include <QStringList>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "models/Vantiro2014ConfigurationApplicationRecord.h"

// What the fields step decides without its widgets: field types, the phone
// number guess, the preview of a value, virtual fields and the check made on
// Next. Importers read the same definitions, so the rules stay literal.
class TDatasourceFieldRules {
 public:
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
  using TTranslate = std::function<QString(const QString&)>;

  // Round limit for one reference form of one field, so a value that holds
  // the reference again cannot loop.
  static constexpr int kMaximalReferenceRounds = 100;
  static constexpr int kPhonePreviewMinimalLength = 6;

  // The type lists' captions (untranslated, in type order): the stored "Uri" reads "URI".
  static QStringList TypeCaptions();
  // The type list entry of a stored type text, by text without regard to case; Custom field when none.
  static int TypeIndexOf(const QString& aFieldType);
  static bool LooksLikePhoneNumber(const QString& aValue);
  // The entry a field without a type starts with, from its column's values.
  static int GuessedTypeIndex(const QList<QStringList>& aRows, int aColumn);
  // A label as stored: a ")" would end its placeholder early.
  static QString StoredLabel(const QString& aShownLabel);
  static void ApplyXmlFieldTypes(TFields& aFields, const TFieldTypesArray& aXmlFieldTypes);

  // Computed from other fields rather than read: identifier "-1" or a definition.
  static bool IsVirtual(const TVantiro2014CommunicationReplicatorDatasourceFieldRecord& aField);

  // A count at or above the length gives empty, as the importers do.
  static QString LeftValue(const QString& aValue, int aCount);
  static QString RightValue(const QString& aValue, int aCount);
  // A virtual field's value in one row; aSelf is its own position.
  static QString EvaluateDefinition(const TFields& aFields, int aSelf, const QStringList& aRow);

  // The value a preview line shows; phone numbers in international form.
  static QString PreviewValue(const QString& aValue, bool aPhoneNumber, const QString& aCountryCode,
                              const QString& aAreaCode);

  // Why the fields cannot be stored (translated), empty when they can.
  static QString StopReason(const TFields& aFields, const TTranslate& aTranslate);
};
