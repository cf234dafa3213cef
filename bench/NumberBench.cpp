#include <benchmark/benchmark.h>

#include <QStringList>

#include "models/NumberWizard2013.h"

namespace {

// Numbers as they stand in customers' data, in every habit the normaliser meets.
QStringList MixedNumbers() {
  return {
      QStringLiteral("020-1234567"),          QStringLiteral("06 1234 5678"),
      QStringLiteral("+31 (0)20 123 4567"),   QStringLiteral("0031 10 412 34 56"),
      QStringLiteral("1234567"),              QStringLiteral("201234567"),
      QStringLiteral("0900-1234567"),         QStringLiteral("14020"),
      QStringLiteral("1234"),                 QStringLiteral("+32 2 123 45 67"),
      QStringLiteral("0032 470 12 34 56"),    QStringLiteral("+49 (0)30 1234567"),
      QStringLiteral("0049 171 1234567"),     QStringLiteral("+1 (212) 555-1234"),
      QStringLiteral("001-212-555-1234"),     QStringLiteral("+353 87 123 4567"),
      QStringLiteral("+55 11 98765-4321"),    QStringLiteral("+44 20 7946 0958"),
      QStringLiteral("skype:+31201234567?call"), QStringLiteral("%2B31%2020%201234567"),
      QStringLiteral("#31#020-1234567"),      QStringLiteral("Tel: (010) 412 34 56"),
      QStringLiteral("+8888 123"),            QStringLiteral("n/a"),
  };
}

void BM_InternationalFormatEx(benchmark::State& aState) {
  const QStringList numbers = MixedNumbers();
  TNumberWizard2013 wizard;
  wizard.SetCountryCode(QStringLiteral("31"));
  wizard.SetAreaCode(QStringLiteral("020"));
  QString info;
  QString error;
  qsizetype index = 0;
  for (auto _ : aState) {
    benchmark::DoNotOptimize(wizard.InternationalFormatEx(numbers[index], info, error));
    if (++index == numbers.size()) index = 0;
  }
  aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_InternationalFormatEx);

// The fields step sets the country and area code again before every number.
void BM_InternationalFormatExWithSettings(benchmark::State& aState) {
  const QStringList numbers = MixedNumbers();
  const QString countryCode = QStringLiteral("31");
  const QString areaCode = QStringLiteral("020");
  TNumberWizard2013 wizard;
  QString info;
  QString error;
  qsizetype index = 0;
  for (auto _ : aState) {
    wizard.SetCountryCode(countryCode);
    wizard.SetAreaCode(areaCode);
    benchmark::DoNotOptimize(wizard.InternationalFormatEx(numbers[index], info, error));
    if (++index == numbers.size()) index = 0;
  }
  aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_InternationalFormatExWithSettings);

}  // namespace
