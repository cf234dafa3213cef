#include "comm/JsonNameTable.h"

#include <cassert>

#include "comm/JsonStreamReader.h"

namespace {

// The name's length and four of its units, mixed.
quint64 Key(QStringView aName) {
  const auto length = std::size_t(aName.size());
  if (length == 0) return 0;
  quint64 key = length;
  for (const std::size_t at : {std::size_t(0), length / 3, 2 * length / 3, length - 1})
    key = (key << 16 | key >> 48) ^ aName[qsizetype(at)].unicode();
  return key;
}

}  // namespace

TJsonNameTable::TJsonNameTable(const std::vector<std::u16string_view>& aNames) {
  assert(aNames.size() <= kSlots / 2);
  for (const std::u16string_view name : aNames) mNames.push_back(QStringView(name));
  // A multiplier under which the names take slots of their own, when one is
  // found among the first few: then a name costs one probe and one compare.
  int fewestCollisions = int(aNames.size()) + 1;
  quint64 best = 0;
  quint64 multiplier = 0x9E3779B97F4A7C15ull;
  for (int tries = 0; tries < 64 && fewestCollisions > 0; ++tries, multiplier += 0xC6A4A7935BD1E996ull) {
    const int collisions = Fill(multiplier | 1);
    if (collisions < fewestCollisions) {
      fewestCollisions = collisions;
      best = multiplier | 1;
    }
  }
  Fill(best);
}

int TJsonNameTable::Fill(quint64 aMultiplier) {
  mMultiplier = aMultiplier;
  mSlots.fill(-1);
  int collisions = 0;
  for (std::size_t i = 0; i < mNames.size(); ++i) {
    std::size_t slot = Slot(mNames[i]);
    for (; mSlots[slot] >= 0; slot = (slot + 1) % kSlots) ++collisions;
    mSlots[slot] = qint8(i);
  }
  return collisions;
}

std::size_t TJsonNameTable::Slot(QStringView aName) const {
  return std::size_t((Key(aName) * mMultiplier) >> (64 - kSlotBits));
}

int TJsonNameTable::Find(QStringView aName) const {
  for (std::size_t slot = Slot(aName);; slot = (slot + 1) % kSlots) {
    const int index = mSlots[slot];
    if (index < 0 || JsonSameText(mNames[std::size_t(index)], aName)) return index;
  }
}
