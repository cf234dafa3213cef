#include "datasources/DatasourceTestAnswer.h"

#include "comm/JsonReader.h"
#include "comm/Vantiro2014CommunicationJson.h"

using namespace JsonRead;

namespace {

// Cells are shown as text: strings and numbers as written, booleans as
// "true"/"false", null and nested values as empty cells.
QString CellText(const TJsonValue& aCell) {
  if (IsBoolean(aCell)) return IsTrue(aCell) ? QStringLiteral("true") : QStringLiteral("false");
  return Text(aCell);
}

bool ReadFields(const TJsonValue& aArray, TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) {
  const int count = ArraySize(aArray);
  aFields.reserve(count);
  for (int i = 0; i < count; ++i) {
    const TJsonValue& element = ArrayElement(aArray, i);
    if (!IsObject(element)) return false;
    TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
    field.FieldLabel = String(element, u"FieldLabel");
    field.Identifier = String(element, u"Identifier");
    field.FieldType = String(element, u"FieldType");
    aFields.append(field);
  }
  return true;
}

bool ReadRows(const TJsonValue& aArray, QList<QStringList>& aRows) {
  const int count = ArraySize(aArray);
  aRows.reserve(count);
  for (int i = 0; i < count; ++i) {
    const TJsonValue& row = ArrayElement(aArray, i);
    if (!IsArray(row)) return false;
    QStringList cells;
    const int cellCount = ArraySize(row);
    cells.reserve(cellCount);
    for (int c = 0; c < cellCount; ++c) cells.append(CellText(ArrayElement(row, c)));
    aRows.append(cells);
  }
  return true;
}

}  // namespace

TDatasourceTestAnswer ReadDatasourceTestAnswer(const QString& aJsonObjectText) {
  TDatasourceTestAnswer answer;
  const TJsonDocument document(aJsonObjectText);
  const TJsonValue* object = document.Object();
  if (!object) return answer;
  const TJsonValue* fields = ArrayMember(*object, u"DatasourceFields");
  const TJsonValue* rows = ArrayMember(*object, u"DatasourceRows");
  if (!fields || !rows || !ReadFields(*fields, answer.Fields) || !ReadRows(*rows, answer.Rows)) return {};
  if (const TJsonValue* settings = ObjectMember(*object, u"DatasourceSettings"))
    IdentifierValueArrayFromJson(*settings, answer.Settings);
  answer.Readable = true;
  return answer;
}
