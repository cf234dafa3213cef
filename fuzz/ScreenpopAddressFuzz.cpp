#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "comm/Vantiro2014CommunicationJson.h"
#include "scripts/ScreenpopAddress.h"

// Screen-pop addresses come from the command line and from links anyone can
// write. Nothing may crash or hang, and a script read from an address, written
// into an address again, reads back to the same script.
namespace {

void ReadAddress(const QString& aAddress) {
  const auto script = ScriptFromScreenpopAddress(aAddress);
  const QString json = ScriptRecordToJson(script);
  const QString again = QStringLiteral("screenpop://") + QString::fromLatin1(json.toUtf8().toBase64()) + u'/';
  if (ScriptRecordToJson(ScriptFromScreenpopAddress(again)) != json) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  ReadAddress(QString::fromUtf8(reinterpret_cast<const char*>(aData), qsizetype(aSize)));
  return 0;
}
