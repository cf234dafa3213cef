#include "comm/DateTimeText.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {

constexpr qint64 kMillisecondsPerDay = 86400000;

qint64 EpochJulianDay() { return QDate(1899, 12, 30).toJulianDay(); }

// Negative day counts hold the time as a positive fraction below the day:
// -1.25 is 29 December 1899, 06:00.
void SplitDayCount(TDateTime aDateTime, qint64& aDays, qint64& aMilliseconds) {
  double days = std::trunc(aDateTime);
  qint64 milliseconds = std::llround(std::fabs(aDateTime - days) * kMillisecondsPerDay);
  if (milliseconds >= kMillisecondsPerDay) {
    milliseconds -= kMillisecondsPerDay;
    days += aDateTime < 0 ? -1 : 1;
  }
  aDays = static_cast<qint64>(days);
  aMilliseconds = milliseconds;
}

TDateTime JoinDayCount(qint64 aDays, qint64 aMilliseconds) {
  const double fraction = double(aMilliseconds) / kMillisecondsPerDay;
  return aDays < 0 ? double(aDays) - fraction : double(aDays) + fraction;
}

struct TDefaultFormats {
  std::mutex Mutex;
  QString Date = QLocale::system().dateFormat(QLocale::ShortFormat);
  QString Time = QLocale::system().timeFormat(QLocale::LongFormat);
};

TDefaultFormats& DefaultFormats() {
  static TDefaultFormats formats;
  return formats;
}

// A small scanner: the texts come by the thousand in list replies.
class TScanner {
 public:
  explicit TScanner(QStringView aText) : mData(aText.data()), mEnd(aText.data() + aText.size()) {}

  void SkipBlanks() {
    while (mData < mEnd && (*mData == u' ' || *mData == u'\t')) ++mData;
  }
  bool Number(int aMaxDigits, int& aValue, int* aDigits = nullptr) {
    int digits = 0;
    aValue = 0;
    while (mData < mEnd && digits < aMaxDigits && mData->isDigit() && mData->unicode() < 128) {
      aValue = aValue * 10 + (mData->unicode() - u'0');
      ++mData;
      ++digits;
    }
    if (aDigits) *aDigits = digits;
    return digits > 0;
  }
  bool Char(char16_t aChar) {
    if (mData < mEnd && *mData == aChar) {
      ++mData;
      return true;
    }
    return false;
  }
  bool AtEnd() const { return mData == mEnd; }
  bool Peek(char16_t aChar) const { return mData < mEnd && *mData == aChar; }

 private:
  const QChar* mData;
  const QChar* mEnd;
};

bool ScanTime(TScanner& aScanner, qint64& aMilliseconds) {
  int hour = 0, minute = 0, second = 0, millisecond = 0, digits = 0;
  if (!aScanner.Number(2, hour) || !aScanner.Char(u':') || !aScanner.Number(2, minute)) return false;
  if (aScanner.Char(u':')) {
    if (!aScanner.Number(2, second)) return false;
    if (aScanner.Char(u'.')) {
      if (!aScanner.Number(3, millisecond, &digits)) return false;
      while (digits++ < 3) millisecond *= 10;
    }
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  aMilliseconds = ((hour * 60 + minute) * 60 + second) * 1000LL + millisecond;
  return true;
}

bool ScanDate(TScanner& aScanner, qint64& aDays) {
  int year = 0, month = 0, day = 0, yearDigits = 0;
  if (!aScanner.Number(4, year, &yearDigits) || !aScanner.Char(u'-') || !aScanner.Number(2, month) ||
      !aScanner.Char(u'-') || !aScanner.Number(2, day))
    return false;
  if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
  const QDate date(year, month, day);
  if (!date.isValid()) return false;
  aDays = date.toJulianDay() - EpochJulianDay();
  return true;
}

}  // namespace

TDateTime DateTimeFromQDateTime(const QDateTime& aDateTime) {
  const qint64 days = aDateTime.date().toJulianDay() - EpochJulianDay();
  return JoinDayCount(days, aDateTime.time().msecsSinceStartOfDay());
}

QDateTime DateTimeToQDateTime(TDateTime aDateTime) {
  qint64 days = 0, milliseconds = 0;
  SplitDayCount(aDateTime, days, milliseconds);
  return QDateTime(QDate::fromJulianDay(EpochJulianDay() + days), QTime::fromMSecsSinceStartOfDay(int(milliseconds)));
}

TDateTime NowLocal() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }

QString DateTimeToIsoText(TDateTime aDateTime) {
  const QDateTime dateTime = DateTimeToQDateTime(aDateTime);
  const QDate date = dateTime.date();
  const QTime time = dateTime.time();
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(), time.hour(),
                           time.minute(), time.second());
}

bool DateTimeFromIsoText(const QString& aText, TDateTime& aDateTime) {
  return DateTimeFromIsoText(QStringView(aText), aDateTime);
}

bool DateTimeFromIsoText(QStringView aText, TDateTime& aDateTime) {
  UseIsoDefaultDateTimeFormats();
  TScanner scanner(aText);
  qint64 days = 0, milliseconds = 0;
  scanner.SkipBlanks();
  TScanner timeOnly = scanner;
  if (ScanDate(scanner, days)) {
    scanner.SkipBlanks();
    if (!scanner.AtEnd() && !ScanTime(scanner, milliseconds)) return false;
  } else {
    scanner = timeOnly;
    if (!ScanTime(scanner, milliseconds)) return false;
  }
  scanner.SkipBlanks();
  if (!scanner.AtEnd()) return false;
  aDateTime = JoinDayCount(days, milliseconds);
  return true;
}

void UseIsoDefaultDateTimeFormats() {
  static std::atomic<bool> done{false};
  if (done.load(std::memory_order_acquire)) return;
  TDefaultFormats& formats = DefaultFormats();
  std::lock_guard lock(formats.Mutex);
  formats.Date = QStringLiteral("yyyy-MM-dd");
  formats.Time = QStringLiteral("HH:mm:ss");
  done.store(true, std::memory_order_release);
}

QString DateTimeToDefaultText(TDateTime aDateTime) {
  const QDateTime dateTime = DateTimeToQDateTime(aDateTime);
  TDefaultFormats& formats = DefaultFormats();
  std::lock_guard lock(formats.Mutex);
  QString text = dateTime.date().toString(formats.Date);
  // Like the classic short form: midnight shows the date alone.
  if (dateTime.time().msecsSinceStartOfDay() != 0) text += u' ' + dateTime.time().toString(formats.Time);
  return text;
}
