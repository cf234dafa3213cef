#include "comm/JsonNameTable.h"

#include <cassert>
#include <cstring>

#include "comm/JsonSameText.h"

namespace {

// The name's length and its first and last four units: two loads.
inline quint64 Key(QStringView aName) {
  const auto length = std::size_t(aName.size());
  if (length < 4) {
    quint64 key = length;
    for (std::size_t i = 0; i < length; ++i) key = key << 16 | aName[qsizetype(i)].unicode();
    return key;
  }
  quint64 first = 0;
  quint64 last = 0;
  std::memcpy(&first, aName.data(), sizeof first);
  std::memcpy(&last, aName.data() + (length - 4), sizeof last);
  return first ^ (last * 0xFF51AFD7ED558CCDull) ^ length;
}

}  // namespace

inline std::size_t TJsonNameTable::Slot(QStringView aName) const {
  return std::size_t((Key(aName) * mMultiplier) >> (64 - kSlotBits));
}

TJsonNameTable::TJsonNameTable(const std::vector<std::u16string_view>& aNames) {
  assert(aNames.size() <= kSlots / 2);
  std::vector<QStringView> names;
  for (const std::u16string_view name : aNames) names.push_back(QStringView(name));
  // A multiplier under which the names take slots of their own, when one is
  // found among the first few: then a name costs one probe and one compare.
  int fewestCollisions = int(aNames.size()) + 1;
  quint64 best = 0;
  quint64 multiplier = 0x9E3779B97F4A7C15ull;
  for (int tries = 0; tries < 64 && fewestCollisions > 0; ++tries, multiplier += 0xC6A4A7935BD1E996ull) {
    const int collisions = Fill(names, multiplier | 1);
    if (collisions < fewestCollisions) {
      fewestCollisions = collisions;
      best = multiplier | 1;
    }
  }
  Fill(names, best);
}

int TJsonNameTable::Fill(const std::vector<QStringView>& aNames, quint64 aMultiplier) {
  mMultiplier = aMultiplier;
  mSlots.fill({});
  int collisions = 0;
  for (std::size_t i = 0; i < aNames.size(); ++i) {
    std::size_t slot = Slot(aNames[i]);
    for (; mSlots[slot].Index >= 0; slot = (slot + 1) % kSlots) ++collisions;
    mSlots[slot] = {aNames[i], int(i)};
  }
  return collisions;
}

int TJsonNameTable::Find(QStringView aName) const {
  for (std::size_t slot = Slot(aName);; slot = (slot + 1) % kSlots) {
    const TSlot& candidate = mSlots[slot];
    if (candidate.Index < 0 || JsonSameText(candidate.Name, aName)) return candidate.Index;
  }
}
