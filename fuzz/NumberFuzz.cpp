#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "models/NumberWizard2013.h"

namespace {

// The own countries with rules of their own, and some without.
const char* const kCountries[] = {"31", "32", "55", "1", "353", "49", "44", "7", "61", "999", "", "+0031"};
const char* const kAreaCodes[] = {"20", "020", "", "8812", "1", "0"};

bool IsDigits(const QString& aText) {
  for (const QChar character : aText)
    if (character < u'0' || character > u'9') return false;
  return true;
}

}  // namespace

// First byte: own country and area code; the rest: the number as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize == 0) return 0;
  const uint8_t settings = aData[0];
  TNumberWizard2013 wizard;
  wizard.SetCountryCode(QString::fromLatin1(kCountries[settings % std::size(kCountries)]));
  wizard.SetAreaCode(QString::fromLatin1(kAreaCodes[(settings / std::size(kCountries)) % std::size(kAreaCodes)]));
  const QString number = QString::fromUtf8(reinterpret_cast<const char*>(aData + 1), qsizetype(aSize - 1));

  QString info;
  QString error;
  const QString result = wizard.InternationalFormatEx(number, info, error);
  // A result is international digits, and a number has a result or a reason, never both.
  if (!IsDigits(result)) std::abort();
  if (!result.isEmpty() && !error.isEmpty()) std::abort();
  if (info.isEmpty()) std::abort();
  if (wizard.InternationalFormat(number) != result) std::abort();
  return 0;
}
