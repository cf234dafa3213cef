/*
 * Converts a written phone number to international digits in two stages. CleanNumber reduces the
 * text to digits with an optional "+" and "#dd#" prefix and repairs habitual omissions by length;
 * AnalyseNumber then splits it into country code and national part, which InternationalFormatEx
 * joins. The own country and area code steer both stages and must be set beforehand. The cleaning
 * also leaves mFillAreaCode for the analysis, so the two must run in this order, on the same
 * object, for one number at a time.
 */
#include "models/NumberWizard2013.h"

#include <QUrl>

#include "models/CountryDiallingList.h"

namespace {

// Both ends belong to the range.
struct TLengthRange {
  qsizetype Min;
  qsizetype Max;
  bool Contains(qsizetype aLength) const { return aLength >= Min && aLength <= Max; }
};

// Min lies above Max, so no length fits and the step is switched off.
constexpr TLengthRange kNoLength{1, 0};

// How a country's data habitually leaves out the trunk prefix, the "+" or
// the area code, told by the number of digits.
struct TCountryRule {
  QStringView Code;
  TLengthRange FillAreaCode;
  TLengthRange PrependZero;
  TLengthRange PrependPlus;
  // Keeps a service number from getting a "+": under 353, "1512345678" has ten digits, within the
  // range, but starts with "1512" and stays as it is.
  bool PlusUnlessService;
  // A leading zero is taken as a trunk prefix already present, so the row leaves such a number
  // alone.
  bool SkipsLeadingZero;
};

// Applied in this order; Belgium's second set sees the result of the first.
constexpr TCountryRule kCountryRules[] = {
    {u"31", {6, 7}, {9, 9}, {11, 20}, true, true},
    {u"55", {6, 9}, {10, 11}, {12, 20}, true, true},
    {u"32", {6, 7}, {9, 9}, {11, 20}, false, true},
    {u"1", {7, 7}, kNoLength, {11, 20}, true, false},
    // Irish premium numbers (15xx) have ten digits: they must not pass for +1.
    {u"353", {5, 7}, {8, 9}, {10, 20}, true, true},
    {u"32", {5, 7}, {8, 9}, {10, 20}, false, true},
};

// Matched against the start of the cleaned number, so the prefixes include their leading zero. A
// country not listed has none, and IsServiceNumber is then false.
QStringList ServicePrefixes(unsigned aCountryCode) {
  switch (aCountryCode) {
    case 31:
      return {QStringLiteral("0800"), QStringLiteral("0900"), QStringLiteral("0906"), QStringLiteral("0909"),
              QStringLiteral("116")};
    case 353:
      return {QStringLiteral("0800"), QStringLiteral("0700"), QStringLiteral("0707"), QStringLiteral("1512"),
              QStringLiteral("1513"), QStringLiteral("1514"), QStringLiteral("1515"), QStringLiteral("1516"),
              QStringLiteral("1517"), QStringLiteral("1518"), QStringLiteral("1520"), QStringLiteral("1530"),
              QStringLiteral("1540"), QStringLiteral("1550"), QStringLiteral("1560"), QStringLiteral("1570"),
              QStringLiteral("1580"), QStringLiteral("1590"), QStringLiteral("1598"), QStringLiteral("1599")};
    default:
      return {};
  }
}

// Only ASCII digits count: other scripts' digits must not reach the result.
bool IsDigit(QChar aChar) { return aChar >= u'0' && aChar <= u'9'; }

bool IsHexDigit(QChar aChar) {
  return IsDigit(aChar) || (aChar >= u'a' && aChar <= u'f') || (aChar >= u'A' && aChar <= u'F');
}

// sliced needs a count within the text, so a larger one is cut down and leaves an empty view.
QStringView DropLeft(QStringView aText, qsizetype aCount) { return aText.sliced(qMin(aCount, aText.size())); }

bool HasPercentEscape(const QString& aText) {
  const qsizetype percent = aText.indexOf(u'%');
  return percent >= 0 && percent + 2 < aText.size() && IsHexDigit(aText[percent + 1]) &&
         IsHexDigit(aText[percent + 2]);
}

// "skype:+31201234567?call" and the like. The "+" stays: without it the
// number would be read as a national one of the own country.
void DropCallLinkLead(QString& aText) {
  if (!QStringView(aText).trimmed().endsWith(u"?call")) return;
  const qsizetype plus = aText.indexOf(u'+');
  // Without this, digits in the lead would pass for the start of the number and the scan would
  // drop the "+". The "?call" can stay, as the scan skips it.
  if (plus > 0) aText.remove(0, plus);
}

bool IsPrefixAt(const QString& aText, qsizetype aIndex) {
  return aIndex + 3 < aText.size() && aText[aIndex] == u'#' && IsDigit(aText[aIndex + 1]) &&
         IsDigit(aText[aIndex + 2]) && aText[aIndex + 3] == u'#';
}

// The number starts at the first "+" or digit; after it only digits count.
// A "#dd#" before it is a dialling prefix of its own.
QString ScanNumber(const QString& aText, QString& aPrefix) {
  QString result;
  qsizetype index = 0;
  while (index < aText.size()) {
    // Tested before the digits, or the "31" of "#31#" would start the number. "#31#(020) 123-4567"
    // gives the prefix "#31#" and the number "0201234567".
    if (IsPrefixAt(aText, index)) {
      aPrefix = aText.mid(index, 4);
      index += 4;
    } else if (aText[index] == u'+' || IsDigit(aText[index])) {
      break;
    } else {
      ++index;
    }
  }
  if (index == aText.size()) return result;
  result.reserve(aText.size() - index);
  // The one place where a "+" can enter the result; the loop below takes digits only.
  result += aText[index];
  for (++index; index < aText.size(); ++index)
    if (IsDigit(aText[index])) result += aText[index];
  return result;
}

}  // namespace

TNumberWizard2013::TNumberWizard2013() = default;

// "+31", "0031" and "31" are all stored as "31".
void TNumberWizard2013::SetCountryCode(const QString& aValue) {
  qsizetype start = 0;
  while (start < aValue.size() && (aValue[start] == u'+' || aValue[start] == u'0')) ++start;
  mCountryCode = aValue.mid(start);
  if (mCountryCode.isEmpty()) return;
  const TCountryDialRecord* entry = FindCountryByPrefix(mCountryCode);
  // For a country not in the list the derived values become empty, which turns off the steps that
  // depend on them.
  mCountryName = entry ? entry->Name.toString() : QString();
  mInternationalAccessCode = entry ? DigitsOnly(entry->InternationalRule) : QString();
  mLongDistanceAccessCode = entry ? DigitsOnly(entry->LongDistanceRule) : QString();
  mMinimalSubscriberLength = 5;
  mServiceNumberCodeArray = entry ? ServicePrefixes(entry->CountryCode) : QStringList();
  // The area code may have been set before the trunk prefix was known. With the prefix "0", "020"
  // becomes "20" whichever setter is called first.
  SetAreaCode(mAreaCode);
}

void TNumberWizard2013::SetAreaCode(const QString& aValue) {
  mAreaCode = aValue;
  if (!mCountryCode.isEmpty() && !mLongDistanceAccessCode.isEmpty() && mAreaCode.startsWith(mLongDistanceAccessCode))
    mAreaCode.remove(0, mLongDistanceAccessCode.size());
}

bool TNumberWizard2013::IsServiceNumber(QStringView aNumber) const {
  for (const QString& prefix : mServiceNumberCodeArray)
    if (aNumber.startsWith(prefix)) return true;
  return false;
}

QString TNumberWizard2013::InternationalFormat(const QString& aNumber) {
  QString info;
  QString error;
  return InternationalFormatEx(aNumber, info, error);
}

QString TNumberWizard2013::InternationalFormatEx(const QString& aNumber, QString& aInfo, QString& aError) {
  const TNumberInfoRecord info = AnalyseNumber(CleanNumber(aNumber), aInfo, aError);
  if (!aError.isEmpty()) return {};
  switch (info.NumberFormat) {
    case eNumberInfoFormatInternal:
      return info.NationalNumberPart;
    case eNumberInfoFormatInternational:
    case eNumberInfoFormatNationalFull:
      // Under country 31 with trunk prefix "0", "0201234567" has the national part "201234567" and
      // gives "31201234567".
      return info.CountryCode + info.NationalNumberPart;
    case eNumberInfoFormatNationalDialableOnly:
      return {};
    case eNumberInfoFormatNationalShort:
      // Under country 31 with area code "20", the seven digits "1234567" are marked by the
      // cleaning and give "31201234567". Without the mark no area code is added.
      return info.CountryCode + (mFillAreaCode ? mAreaCode : QString()) + info.NationalNumberPart;
  }
  return {};
}

QString TNumberWizard2013::CleanNumber(const QString& aNumber) {
  // The mark belongs to one number; left standing, it would give the next one an area code it does
  // not need.
  mFillAreaCode = false;
  QString text = HasPercentEscape(aNumber) ? QUrl::fromPercentEncoding(aNumber.toUtf8()) : aNumber;
  DropCallLinkLead(text);
  // A zero after the "+" cannot start a country code. Without the "+", "+0031..." can be
  // recognised by its access code below.
  if (text.startsWith(u"+0")) text.remove(0, 1);
  QString prefix;
  QString result = ScanNumber(text, prefix);
  // With the access code "00", "0031201234567" becomes "+31201234567". This comes before the steps
  // below because they tell an international number by its "+".
  if (!mInternationalAccessCode.isEmpty() && result.startsWith(mInternationalAccessCode))
    result.replace(0, mInternationalAccessCode.size(), QStringLiteral("+"));
  // German numbers are often written with the trunk prefix after the country code.
  if (result.startsWith(u"+490")) result.remove(3, 1);
  ApplyCountryRules(result);
  // The prefix is put back last, so that its characters count neither in the lengths nor as the
  // first character the rules test.
  return prefix + result;
}

void TNumberWizard2013::ApplyCountryRules(QString& aResult) {
  for (const TCountryRule& rule : kCountryRules) {
    // Tested again for each row, so a "+" added by an earlier row stops the later ones. A Belgian
    // number of eight digits fits no range of the first row and gets its zero from the second.
    if (rule.Code != mCountryCode || aResult.isEmpty() || aResult[0] == u'+') continue;
    if (rule.SkipsLeadingZero && aResult[0] == u'0') continue;
    const qsizetype length = aResult.size();
    // The first fitting range decides, so a row makes at most one change.
    if (rule.FillAreaCode.Contains(length))
      mFillAreaCode = true;
    else if (rule.PrependZero.Contains(length))
      aResult.prepend(u'0');
    else if (rule.PrependPlus.Contains(length) && !(rule.PlusUnlessService && IsServiceNumber(aResult)))
      aResult.prepend(u'+');
  }
}

TNumberInfoRecord TNumberWizard2013::AnalyseNumber(const QString& aNumber, QString& aInfo, QString& aError) const {
  QStringView number(aNumber);
  QString prefix;
  if (number.startsWith(u'#')) {
    // Relies on the form CleanNumber gives: a "#" at the start opens a prefix of exactly four
    // characters.
    prefix = number.left(4).toString();
    number = DropLeft(number, 4);
  }
  TNumberInfoRecord info =
      number.startsWith(u'+') ? AnalyseInternational(number.sliced(1), aInfo) : AnalyseNational(number, aInfo);
  info.Prefix = prefix;
  aInfo += u"; BasePart=";
  aInfo += info.NationalNumberPart;
  aInfo += u"; Native international access code=";
  aInfo += mInternationalAccessCode;
  aInfo += u"; Native long distance access code=";
  aInfo += info.LongDistanceAccessCode;
  // The country is tested first, so a number lacking both parts reports the country. An empty
  // number under a known own country is "too short". aInfo is filled in either case.
  if (info.CountryCode.isEmpty())
    aError = QStringLiteral("Country code not recognized");
  else if (info.NationalNumberPart.isEmpty())
    aError = QStringLiteral("Number too short");
  else
    aError.clear();
  return info;
}

TNumberInfoRecord TNumberWizard2013::AnalyseInternational(QStringView aNumber, QString& aInfo) const {
  TNumberInfoRecord info;
  info.NumberFormat = eNumberInfoFormatInternational;
  QStringView rest = aNumber;
  const TCountryDialRecord* entry = FindCountryByPrefix(aNumber);
  if (entry) {
    info.CountryCode = QString::number(entry->CountryCode);
    rest = DropLeft(rest, info.CountryCode.size());
    // Taken from the number's own country, not from mLongDistanceAccessCode, since trunk prefixes
    // differ between countries.
    info.LongDistanceAccessCode = DigitsOnly(entry->LongDistanceRule);
  }
  // "+44 (0)20 ...": the trunk prefix written after the country code.
  if (!info.LongDistanceAccessCode.isEmpty() && rest.startsWith(info.LongDistanceAccessCode))
    rest = DropLeft(rest, info.LongDistanceAccessCode.size());
  // With no country found this is the whole number, and the empty CountryCode makes AnalyseNumber
  // report the error.
  info.NationalNumberPart = rest.toString();
  aInfo = QStringLiteral("international format; CountryCode=");
  aInfo += info.CountryCode;
  aInfo += u" (";
  if (entry) aInfo += entry->Name;
  aInfo += u')';
  return info;
}

TNumberInfoRecord TNumberWizard2013::AnalyseNational(QStringView aNumber, QString& aInfo) const {
  TNumberInfoRecord info;
  info.CountryCode = mCountryCode;
  info.LongDistanceAccessCode = mLongDistanceAccessCode;
  info.NationalNumberPart = aNumber.toString();
  // Has to precede the length test, as "14020" with its five digits would pass for internal. It
  // also overrides the local mark that the cleaning sets on six digits.
  if (mCountryCode == u"31" && aNumber.startsWith(u"140") && (aNumber.size() == 5 || aNumber.size() == 6)) {
    info.NumberFormat = eNumberInfoFormatNationalDialableOnly;
    aInfo = QStringLiteral("public authority;dialable only number");
  } else if (aNumber.size() <= mMinimalSubscriberLength) {
    info.NumberFormat = eNumberInfoFormatInternal;
    aInfo = QStringLiteral("internal number");
  } else {
    aInfo = NationalDescription();
    // Goes before the local and full tests: under 31, "116000" is marked local for its six digits,
    // and "0900..." starts like a full number, yet neither may get a country code.
    if (IsServiceNumber(aNumber)) {
      info.NumberFormat = eNumberInfoFormatNationalDialableOnly;
      aInfo += u";dialable only number";
    } else if (mFillAreaCode || (!mLongDistanceAccessCode.isEmpty() && !aNumber.startsWith(mLongDistanceAccessCode))) {
      // The cleaning marks local numbers also where the own country has no
      // trunk prefix (the North American plan), so they get their area code.
      info.NumberFormat = eNumberInfoFormatNationalShort;
      aInfo += u";local number";
    } else if (!mLongDistanceAccessCode.isEmpty()) {
      // Reached only when the number starts with the trunk prefix, so cutting that off stays
      // within the text.
      info.NumberFormat = eNumberInfoFormatNationalFull;
      info.NationalNumberPart = aNumber.sliced(mLongDistanceAccessCode.size()).toString();
      aInfo += u";full number";
    } else {
      // With no trunk prefix to go by and no local mark, the number is taken as complete and kept
      // whole.
      info.NumberFormat = eNumberInfoFormatNationalFull;
      aInfo += u";unknown numbertype";
    }
  }
  return info;
}

// Gives the common start of aInfo for national numbers, to which AnalyseNational adds the kind. An
// unknown country leaves the brackets empty.
QString TNumberWizard2013::NationalDescription() const {
  QString description = QStringLiteral("national format; CountryCode=");
  description += mCountryCode;
  description += u" (";
  description += mCountryName;
  description += u')';
  return description;
}
