#include "comm/JsonNameTable.h"

#include <cassert>

#include "comm/JsonStreamReader.h"

TJsonNameTable::TJsonNameTable(const std::vector<std::u16string_view>& aNames) {
  assert(aNames.size() <= kSlots / 2);
  mSlots.fill(-1);
  for (std::size_t i = 0; i < aNames.size(); ++i) {
    const QStringView name(aNames[i]);
    std::size_t slot = Hash(name);
    while (mSlots[slot] >= 0) slot = (slot + 1) % kSlots;
    mSlots[slot] = qint8(i);
    mNames.push_back(name);
  }
}

int TJsonNameTable::Find(QStringView aName) const {
  for (std::size_t slot = Hash(aName);; slot = (slot + 1) % kSlots) {
    const int index = mSlots[slot];
    if (index < 0 || JsonSameText(mNames[std::size_t(index)], aName)) return index;
  }
}

std::size_t TJsonNameTable::Hash(QStringView aName) {
  const auto length = std::size_t(aName.size());
  if (length == 0) return 0;
  return (length * 31 + aName[0].unicode() * 7u + aName[qsizetype(length - 1)].unicode() * 3u +
          aName[qsizetype(length / 2)].unicode()) %
         kSlots;
}
