#include <QString>
#include <cstddef>
#include <cstdint>

#include "comm/Vantiro2014CommunicationJson.h"

// Every reader of outside JSON, on the input read both as UTF-8 and as raw
// UTF-16 code units (lone surrogates included). A reader must never crash,
// hang or leak; whatever it read must also write without failing, and what is
// written must read back to the same text.
namespace {

template <typename TRecord>
void ExpectReadsBack(const TRecord& aRecord, QString (*aWrite)(const TRecord&, QString*),
                     TRecord (*aRead)(const QString&)) {
  const QString written = aWrite(aRecord, nullptr);
  if (aWrite(aRead(written), nullptr) != written) __builtin_trap();
}

void ReadAll(const QString& aText) {
  const auto list = EventReplicatorListResultRecordFromJson(aText);
  const auto numeric = EventReplicatorListResultRecordFromJsonNumericDates(aText);
  const auto script = ScriptRecordFromJson(aText);
  const auto token = EventGetTokenResultRecordFromJson(aText);
  const auto product = EventProductResultRecordFromJson(aText);
  const auto values = IdentifierValueArrayFromJson(aText);

  QString error;
  ScriptRecordToJson(script, &error);
  if (!error.isEmpty()) __builtin_trap();  // read values are texts and booleans: always writable
  IdentifierValueArrayToJson(values, &error);
  if (!error.isEmpty()) __builtin_trap();
  ExpectReadsBack<TScriptRecord>(script, ScriptRecordToJson, ScriptRecordFromJson);
  ExpectReadsBack<TIdentifierValueArray>(values, IdentifierValueArrayToJson, IdentifierValueArrayFromJson);
  for (const auto& info : list.InfoRecords) {
    TVantiro2014CommunicationCommandIntegrationUpdateRecord update;
    update.IntegrationSettings.Scripts = info.Scripts;
    update.IntegrationSettings.DatasourceSettings = info.DatasourceSettings;
    CommandIntegrationUpdateRecordToJson(update, &error);
    if (!error.isEmpty()) __builtin_trap();
  }
  (void)numeric;
  (void)token;
  (void)product;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  ReadAll(QString::fromUtf8(reinterpret_cast<const char*>(aData), qsizetype(aSize)));
  ReadAll(QString(reinterpret_cast<const QChar*>(aData), qsizetype(aSize / 2)));
  return 0;
}
