#pragma once

// The parser's hook for passing over the plain part of a string many units a
// step, which it fills for UTF-8 texts only, filled for the UTF-16 texts our
// readers parse in place (TJsonSourceText). Include it before parsing such a
// text, in every file that does. The text must have eight zero units after
// its end, so a step never reads past it.

#include <rapidjson/reader.h>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace rapidjson {

template <>
template <>
inline void GenericReader<UTF16<char16_t>, UTF16<char16_t>, CrtAllocator>::ScanCopyUnescapedString(
    GenericInsituStringStream<UTF16<char16_t>>& aIn, GenericInsituStringStream<UTF16<char16_t>>&) {
  // In place, input and output are one stream: read at src_, written at
  // dst_, which lags behind once an escape has shortened the string.
  char16_t* in = aIn.src_;
  char16_t* out = aIn.dst_;
  const __m128i quote = _mm_set1_epi16(u'"');
  const __m128i backslash = _mm_set1_epi16(u'\\');
  const __m128i space = _mm_set1_epi16(0x20);
  const __m128i zero = _mm_setzero_si128();
  for (;;) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash));
    // A unit below the space leaves something of it when taken from the space.
    const __m128i control = _mm_andnot_si128(_mm_cmpeq_epi16(_mm_subs_epu16(space, units), zero),
                                             _mm_cmpeq_epi16(zero, zero));
    const int found = _mm_movemask_epi8(_mm_or_si128(special, control));
    if (found != 0) {
      const int plain = __builtin_ctz(unsigned(found)) / 2;
      if (in != out)
        for (int i = 0; i < plain; ++i) out[i] = in[i];
      aIn.src_ = in + plain;
      aIn.dst_ = out + plain;
      return;
    }
    if (in != out) _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
    in += 8;
    out += 8;
  }
}

}  // namespace rapidjson

#endif
