#include "comm/JsonWriter.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "comm/RealDigits.h"

void TJsonWriter::BeforeValue() {
  if (mAfterName) {
    mAfterName = false;
    return;
  }
  if (!mHasElements.empty()) {
    if (mHasElements.back()) mText += ',';
    mHasElements.back() = true;
  }
}

void TJsonWriter::BeginObject() {
  BeforeValue();
  mText += '{';
  mHasElements.push_back(false);
}

void TJsonWriter::EndObject() {
  mText += '}';
  mHasElements.pop_back();
}

void TJsonWriter::BeginArray() {
  BeforeValue();
  mText += '[';
  mHasElements.push_back(false);
}

void TJsonWriter::EndArray() {
  mText += ']';
  mHasElements.pop_back();
}

void TJsonWriter::Name(QStringView aName) {
  BeforeValue();
  AppendEscaped(aName);
  mText += ':';
  mAfterName = true;
}

void TJsonWriter::String(QStringView aText) {
  BeforeValue();
  AppendEscaped(aText);
}

void TJsonWriter::Integer(qint64 aValue) {
  BeforeValue();
  mText += std::to_string(aValue);
}

void TJsonWriter::Real(double aValue) {
  BeforeValue();
  mText += RealText(aValue);
}

void TJsonWriter::Boolean(bool aValue) {
  BeforeValue();
  mText += aValue ? "true" : "false";
}

void TJsonWriter::Null() {
  BeforeValue();
  mText += "null";
}

void TJsonWriter::RawNumber(QStringView aText) {
  BeforeValue();
  mText += aText.toLatin1().constData();
}

void TJsonWriter::StringMember(QStringView aName, const QString& aValue) {
  if (aValue.isEmpty()) return;
  Name(aName);
  String(aValue);
}

void TJsonWriter::IntegerMember(QStringView aName, qint64 aValue) {
  if (aValue == 0) return;
  Name(aName);
  Integer(aValue);
}

void TJsonWriter::RealMember(QStringView aName, double aValue) {
  if (aValue == 0.0) return;
  Name(aName);
  Real(aValue);
}

void TJsonWriter::BooleanMember(QStringView aName, bool aValue, bool aDefault) {
  if (aValue == aDefault) return;
  Name(aName);
  Boolean(aValue);
}

void TJsonWriter::Fail(const QString& aError) {
  if (mError.isEmpty()) mError = aError;
}

namespace {

bool WrittenAsIs(char16_t aUnit) {
  return aUnit >= 32 && aUnit <= 127 && aUnit != u'"' && aUnit != u'/' && aUnit != u'\\';
}

// The end of the run of units written as they are, from aUnit on. A reply's
// body is megabytes of such runs, so eight units are looked at a step.
const char16_t* PlainRunEnd(const char16_t* aUnit, const char16_t* aEnd) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi16(32);
  const __m128i del = _mm_set1_epi16(127);
  const __m128i quote = _mm_set1_epi16(u'"');
  const __m128i slash = _mm_set1_epi16(u'/');
  const __m128i backslash = _mm_set1_epi16(u'\\');
  for (; aEnd - aUnit >= 8; aUnit += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aUnit));
    // Compared as signed: units from 0x8000 on are below 32 and so escaped, as they must be.
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(units, space), _mm_cmpgt_epi16(units, del));
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(units, quote),
                                         _mm_or_si128(_mm_cmpeq_epi16(units, slash), _mm_cmpeq_epi16(units, backslash)));
    const int found = _mm_movemask_epi8(_mm_or_si128(outside, special));
    if (found != 0) return aUnit + __builtin_ctz(unsigned(found)) / 2;
  }
#endif
  while (aUnit != aEnd && WrittenAsIs(*aUnit)) ++aUnit;
  return aUnit;
}

// A plain run is ASCII: narrowed sixteen units a step.
void NarrowPlainRun(const char16_t* aFrom, const char16_t* aTo, char* aOut) {
#if defined(__SSE2__)
  for (; aTo - aFrom >= 16; aFrom += 16, aOut += 16) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aFrom));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aFrom + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aOut), _mm_packus_epi16(low, high));
  }
#endif
  for (; aFrom != aTo; ++aFrom) *aOut++ = char(*aFrom);
}

}  // namespace

void TJsonWriter::AppendEscaped(QStringView aText) {
  static const char kHex[] = "0123456789ABCDEF";
  mText.reserve(mText.size() + std::size_t(aText.size()) + 2);
  mText += '"';
  const char16_t* unit = aText.utf16();
  const char16_t* const end = unit + aText.size();
  while (unit != end) {
    // A reply's body is mostly plain text: copy each plain run at once.
    const char16_t* const run = unit;
    unit = PlainRunEnd(unit, end);
    if (unit != run) {
      const std::size_t at = mText.size();
      mText.resize(at + std::size_t(unit - run));
      NarrowPlainRun(run, unit, mText.data() + at);
      if (unit == end) break;
    }
    const char16_t c = *unit++;
    switch (c) {
      case u'\b': mText += "\\b"; break;
      case u'\t': mText += "\\t"; break;
      case u'\n': mText += "\\n"; break;
      case u'\f': mText += "\\f"; break;
      case u'\r': mText += "\\r"; break;
      case u'"': mText += "\\\""; break;
      case u'/': mText += "\\/"; break;
      case u'\\': mText += "\\\\"; break;
      default: {  // a control character or beyond ASCII
        const char escape[] = {'\\', 'u', kHex[(c >> 12) & 15], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15],
                               kHex[c & 15]};
        mText.append(escape, sizeof escape);
      }
    }
  }
  mText += '"';
}

// General format with up to 15 significant digits: fixed notation while the
// decimal exponent lies in -4 <= e < 15, else mantissa, "E" and the exponent
// without a plus sign or leading zeros (1E-5, 1.5E20).
std::string TJsonWriter::RealText(double aValue) {
  if (!std::isfinite(aValue)) return "0";  // JSON has no form for these
  const TRealDigits real = RealDigits15(aValue);
  if (real.Exponent < 15 && real.Exponent >= -4) return real.PlainText();
  std::string result = real.Negative ? "-" : "";
  result += real.Digits[0];
  if (real.Digits.size() > 1) result += '.' + real.Digits.substr(1);
  return result + 'E' + std::to_string(real.Exponent);
}
