#include "datasources/connectors/ConnectorAnswers.h"

#include "comm/JsonReader.h"

std::optional<QList<QStringList>> ReadResultList(const QString& aAnswer,
                                                 std::initializer_list<std::u16string_view> aNames) {
  const TJsonDocument document(aAnswer);
  const TJsonValue* answer = document.Object();
  const TJsonValue* result = answer ? JsonRead::ArrayMember(*answer, u"Result") : nullptr;
  if (!result) return std::nullopt;
  QList<QStringList> elements;
  for (int i = 0; i < JsonRead::ArraySize(*result); ++i) {
    const TJsonValue& element = JsonRead::ArrayElement(*result, i);
    if (!JsonRead::IsObject(element)) break;
    QStringList members;
    for (const std::u16string_view name : aNames) {
      const TJsonValue* value = JsonRead::Member(element, name);
      members.append(value && JsonRead::IsText(*value) ? JsonRead::Text(*value) : QString());
    }
    elements.append(members);
  }
  return elements;
}
