#include "comm/JsonSourceText.h"

#include <algorithm>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The parser passes over strings eight units a step (JsonStringScan.h).
constexpr std::size_t kZeroPadding = 8;

// The parser refuses a number only when its integer digits or its exponent
// go beyond 308; standing in for a few more than that changes nothing.
constexpr long kRefusedFrom = 300;

bool IsDigit(char16_t aUnit) { return aUnit >= u'0' && aUnit <= u'9'; }

bool IsNumberUnit(char16_t aUnit) {
  return IsDigit(aUnit) || aUnit == u'-' || aUnit == u'+' || aUnit == u'.' || aUnit == u'e' || aUnit == u'E';
}

int HexValue(char16_t aUnit) {
  if (IsDigit(aUnit)) return aUnit - u'0';
  if (aUnit >= u'a' && aUnit <= u'f') return aUnit - u'a' + 10;
  if (aUnit >= u'A' && aUnit <= u'F') return aUnit - u'A' + 10;
  return -1;
}

// The unit of a \uXXXX escape starting at aIn (on its backslash), or -1.
int EscapedUnit(const char16_t* aIn, const char16_t* aEnd) {
  if (aEnd - aIn < 6 || aIn[1] != u'u') return -1;
  int unit = 0;
  for (int i = 2; i < 6; ++i) {
    const int digit = HexValue(aIn[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool IsSurrogate(int aUnit) { return aUnit >= 0xD800 && aUnit <= 0xDFFF; }

std::size_t SkipDigits(std::u16string_view aText, std::size_t aAt) {
  while (aAt < aText.size() && IsDigit(aText[aAt])) ++aAt;
  return aAt;
}

// True when aNumber is exactly one JSON number (so a stand-in of its length
// parses the same way) that goes beyond what the parser takes.
bool RefusedAsTooLarge(std::u16string_view aNumber) {
  std::size_t at = aNumber.starts_with(u'-') ? 1 : 0;
  if (at >= aNumber.size() || !IsDigit(aNumber[at])) return false;
  const std::size_t integerStart = at;
  at = aNumber[at] == u'0' ? at + 1 : SkipDigits(aNumber, at);
  const std::size_t integerDigits = at - integerStart;
  if (at < aNumber.size() && aNumber[at] == u'.') {
    if (++at >= aNumber.size() || !IsDigit(aNumber[at])) return false;
    at = SkipDigits(aNumber, at);
  }
  long exponent = 0;
  if (at < aNumber.size() && (aNumber[at] == u'e' || aNumber[at] == u'E')) {
    bool negative = false;
    if (++at < aNumber.size() && (aNumber[at] == u'+' || aNumber[at] == u'-')) negative = aNumber[at++] == u'-';
    if (at >= aNumber.size() || !IsDigit(aNumber[at])) return false;
    for (; at < aNumber.size() && IsDigit(aNumber[at]); ++at)
      exponent = std::min(exponent * 10 + (aNumber[at] - u'0'), 1000000L);
    if (negative) exponent = 0;
  }
  return at == aNumber.size() && (long(integerDigits) > kRefusedFrom || exponent > kRefusedFrom);
}

// The first backslash or quote from aIn on, or aEnd. Most of a reply is
// string bodies, so this is where preparing a text spends its time.
const char16_t* NextBackslashOrQuote(const char16_t* aIn, const char16_t* aEnd) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi16(u'"');
  const __m128i backslash = _mm_set1_epi16(u'\\');
  for (; aEnd - aIn >= 8; aIn += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aIn));
    const __m128i wanted = _mm_or_si128(_mm_cmpeq_epi16(units, backslash), _mm_cmpeq_epi16(units, quote));
    const int found = _mm_movemask_epi8(wanted);
    if (found != 0) return aIn + __builtin_ctz(unsigned(found)) / 2;
  }
#endif
  while (aIn < aEnd && *aIn != u'\\' && *aIn != u'"') ++aIn;
  return aIn;
}

// Copies a string up to and with its closing quote.
void CopyStringBody(const char16_t*& aIn, const char16_t* aEnd, char16_t*& aOut) {
  while (aIn < aEnd) {
    const char16_t* stop = NextBackslashOrQuote(aIn, aEnd);
    aOut = std::copy(aIn, stop, aOut);
    aIn = stop;
    if (aIn == aEnd) return;
    if (*aIn == u'"') {
      *aOut++ = *aIn++;
      return;
    }
    const int escaped = EscapedUnit(aIn, aEnd);
    if (IsSurrogate(escaped)) {
      *aOut++ = char16_t(escaped);
      aIn += 6;
      continue;
    }
    // Any other escape is the parser's; its second unit is never the string's end.
    *aOut++ = *aIn++;
    if (aIn < aEnd) *aOut++ = *aIn++;
  }
}

// Copies up to the next backslash, leaving aIn on it (or at aEnd). The copy
// may write up to eight units past what it keeps, within the text's length.
void CopyUpToBackslash(const char16_t*& aIn, const char16_t* aEnd, char16_t*& aOut) {
#if defined(__SSE2__)
  const __m128i backslash = _mm_set1_epi16(u'\\');
  for (; aEnd - aIn >= 8; aIn += 8, aOut += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aIn));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(aOut), units);
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(units, backslash));
    if (found != 0) {
      const int kept = __builtin_ctz(unsigned(found)) / 2;
      aIn += kept;
      aOut += kept;
      return;
    }
  }
#endif
  while (aIn < aEnd && *aIn != u'\\') *aOut++ = *aIn++;
}

}  // namespace

std::unique_ptr<TJsonSourceText> TJsonSourceText::AsItIs(const QString& aText) {
  const auto* in = reinterpret_cast<const char16_t*>(aText.utf16());
  const char16_t* end = in + aText.size();
  std::unique_ptr<TJsonSourceText> source(new TJsonSourceText());
  source->mText = std::make_unique_for_overwrite<char16_t[]>(std::size_t(aText.size()) + 2 + kZeroPadding);
  char16_t* out = source->mText.get();
  *out++ = u' ';
  // Copied and searched for escaped surrogates in one pass.
  for (;;) {
    CopyUpToBackslash(in, end, out);
    if (in == end) break;
    if (IsSurrogate(EscapedUnit(in, end))) return nullptr;
    // Past the escaped unit, which may be a backslash itself.
    *out++ = *in++;
    if (in < end) *out++ = *in++;
  }
  std::fill_n(out, 1 + kZeroPadding, u'\0');
  return source;
}

TJsonSourceText::TJsonSourceText(const QString& aText) {
  const auto* in = reinterpret_cast<const char16_t*>(aText.utf16());
  const char16_t* end = in + aText.size();
  // Escapes only shrink and stand-ins keep their length: the blank and the
  // zeros at the end are all it grows by. Left unfilled: every unit used is written.
  mText = std::make_unique_for_overwrite<char16_t[]>(std::size_t(aText.size()) + 2 + kZeroPadding);
  char16_t* out = mText.get();
  *out++ = u' ';
  while (in < end) {
    if (*in == u'"') {
      *out++ = *in++;
      CopyStringBody(in, end, out);
    } else if (*in == u'-' || IsDigit(*in)) {
      CopyNumber(in, end, out);
    } else {
      *out++ = *in++;
    }
  }
  std::fill_n(out, 1 + kZeroPadding, u'\0');
}

void TJsonSourceText::CopyNumber(const char16_t*& aIn, const char16_t* aEnd, char16_t*& aOut) {
  const char16_t* start = aIn;
  while (aIn < aEnd && IsNumberUnit(*aIn)) ++aIn;
  const std::u16string_view number(start, std::size_t(aIn - start));
  if (!RefusedAsTooLarge(number)) {
    aOut = std::copy(number.begin(), number.end(), aOut);
    return;
  }
  // "0.000...": the same length, and nothing the parser can find too large.
  mStandIns.push_back({std::size_t(aOut - mText.get()), std::u16string(number)});
  *aOut++ = u'0';
  *aOut++ = u'.';
  aOut = std::fill_n(aOut, number.size() - 2, u'0');
}

void TJsonSourceText::RestoreNumbers() {
  for (const TStandIn& standIn : mStandIns)
    std::copy(standIn.Number.begin(), standIn.Number.end(), mText.get() + standIn.Position);
  mStandIns.clear();
}

QStringView TJsonSourceText::NumberText(const char16_t* aText, qsizetype aLength) const {
  if (mStandIns.empty()) return QStringView(aText, aLength);
  const auto position = std::size_t(aText - mText.get());
  const auto standIn = std::lower_bound(mStandIns.begin(), mStandIns.end(), position,
                                        [](const TStandIn& aStandIn, std::size_t aAt) { return aStandIn.Position < aAt; });
  if (standIn == mStandIns.end() || standIn->Position != position) return QStringView(aText, aLength);
  return QStringView(standIn->Number.data(), qsizetype(standIn->Number.size()));
}
