#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "comm/Vantiro2014CommunicationJson.h"
#include "scripts/ScriptDefinitionReader.h"
#include "models/ApplicationDefinitionReader.h"

// Both definition readers on any bytes: an application preset and a script
// definition, in two languages. They must never crash, hang or leak; a file
// that is refused gives nothing, and whatever a script definition gave must
// still write as JSON.
namespace {

void ReadPreset(const QByteArray& aXml, int aLanguageId) {
  TVantiro2014ConfigurationApplicationRecord record;
  TApplicationDefinitionReader(aXml, aLanguageId).Read(record);
}

void ReadScript(const QByteArray& aXml, int aLanguageId) {
  TScriptDefinitionReader reader(aXml, aLanguageId);
  const bool read = reader.Read();
  const auto& record = reader.ScriptRecord();
  if (!read && (!record.Name.isEmpty() || !record.KeyStrokes.isEmpty() || !record.CSDParams.isEmpty()))
    __builtin_trap();  // nothing is taken from a refused file
  if (record.CSDParams.size() != record.CSDParamDefinitions.size()) __builtin_trap();
  QString error;
  ScriptRecordToJson(record, &error);
  if (!error.isEmpty()) __builtin_trap();
  if (reader.AvailabilityReadable()) (void)reader.AvailabilityRecord();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char*>(aData), qsizetype(aSize));
  for (const int language : {9, 19}) {
    ReadPreset(xml, language);
    ReadScript(xml, language);
  }
  return 0;
}
