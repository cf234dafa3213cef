#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comm/Vantiro2014CommunicationApi.h"

// Comma texts come from the cloud (fingerprints) and the local service
// (locally kept settings), and reals in them go to the CSD libraries. Nothing
// may crash or hang, and:
//  - the items of any text, written again, read back to the same items;
//  - a real read from a list text writes to a text that reads as the same real.
namespace {

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

void ReadAll(const QString& aText) {
  const QStringList items = StringsFromCommaText(aText);
  if (StringsFromCommaText(StringsToCommaText(items)) != items) __builtin_trap();
  for (const QLocale& locale : kLocales) {
    double value = 0;
    if (!RealFromListText(aText, value, locale)) continue;
    double again = 0;
    if (!RealFromListText(RealToListText(value, locale), again, locale)) __builtin_trap();
    if (RealToListText(again, locale) != RealToListText(value, locale)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  ReadAll(QString::fromUtf8(reinterpret_cast<const char*>(aData), qsizetype(aSize)));
  ReadAll(QString(reinterpret_cast<const QChar*>(aData), qsizetype(aSize / 2)));
  return 0;
}
