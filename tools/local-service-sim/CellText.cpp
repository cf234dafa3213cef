#include "tools/local-service-sim/CellText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

QString TCellText::Number(double aValue) {
  if (!std::isfinite(aValue)) return QString::number(aValue);
  if (aValue == 0) return QStringLiteral("0");  // also -0
  return QString::number(aValue, 'f', QLocale::FloatingPointShortest);
}

QString TCellText::SerialDate(double aSerial, bool aEpoch1904, TDateKind aKind) {
  // Spreadsheets count 1900 as a leap year: serials from 61 on are one day
  // further from the epoch than the calendar says.
  constexpr double kLastSerial = 2958465;  // 9999-12-31
  if (!std::isfinite(aSerial) || aSerial < 0 || aSerial > kLastSerial + 1) return Number(aSerial);
  const QDate epoch = aEpoch1904 ? QDate(1904, 1, 1) : aSerial >= 61 ? QDate(1899, 12, 30) : QDate(1899, 12, 31);
  const qint64 milliseconds = std::llround(aSerial * 86400000.0 / 1000.0) * 1000;  // to the nearest second
  const QDateTime moment = QDateTime(epoch, QTime(0, 0), Qt::UTC).addMSecs(milliseconds);
  switch (aKind) {
    case eDateKindDate:
      return moment.date().toString(Qt::ISODate);
    case eDateKindTime:
      return moment.time().toString(Qt::ISODate);
    case eDateKindDateTime:
      break;
  }
  return moment.date().toString(Qt::ISODate) + QLatin1Char('T') + moment.time().toString(Qt::ISODate);
}

QString TCellText::IsoDateTime(const QString& aDateTime) {
  QString text = aDateTime.trimmed();
  if (text.size() > 10 && text[10] == u' ' && text[4] == u'-') text[10] = u'T';
  return text;
}
