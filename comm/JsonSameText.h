#pragma once

#include <QStringView>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether two texts are the same, compared inline: the texts a reader
// compares are mostly short member names and repeated values, and a loop
// whose length follows theirs would guess its end wrong at nearly every
// compare. Up to sixteen units take two overlapping loads a side.
inline bool JsonSameText(QStringView aOne, QStringView aOther) {
  if (aOne.size() != aOther.size()) return false;
  const auto* one = reinterpret_cast<const char*>(aOne.data());
  const auto* other = reinterpret_cast<const char*>(aOther.data());
  const std::size_t bytes = std::size_t(aOne.size()) * 2;
  const auto same = [&](std::size_t aAt, auto aWord) {
    decltype(aWord) a, b;
    std::memcpy(&a, one + aAt, sizeof a);
    std::memcpy(&b, other + aAt, sizeof b);
    return a == b;
  };
#if defined(__SSE2__)
  if (bytes >= 16) {
    const auto same16 = [&](std::size_t aAt) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(one + aAt));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + aAt));
      return _mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xFFFF;
    };
    for (std::size_t at = 0; at + 16 < bytes; at += 16)
      if (!same16(at)) return false;
    return same16(bytes - 16);
  }
#else
  if (bytes >= 16) {
    for (std::size_t at = 0; at + 8 < bytes; at += 8)
      if (!same(at, std::uint64_t())) return false;
    return same(bytes - 8, std::uint64_t());
  }
#endif
  if (bytes >= 8) return same(0, std::uint64_t()) & same(bytes - 8, std::uint64_t());
  if (bytes >= 4) return same(0, std::uint32_t()) & same(bytes - 4, std::uint32_t());
  return bytes == 0 || same(0, std::uint16_t());
}
