#pragma once

#include <QStringView>
#include <QtGlobal>
#include <array>
#include <string_view>
#include <vector>

// Finds a member's number by its name: a small open-addressed table keyed on
// the name's length and its first and last units.
class TJsonNameTable {
 public:
  explicit TJsonNameTable(const std::vector<std::u16string_view>& aNames);
  // The name's number, or -1 when it is none of the table's.
  int Find(QStringView aName) const;

 private:
  static constexpr int kSlotBits = 7;
  static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;  // more than twice the most members a record has

  int Fill(const std::vector<QStringView>& aNames, quint64 aMultiplier);  // the collisions met
  std::size_t Slot(QStringView aName) const;

  // Each slot holds its name itself, so a lookup is one load and one compare.
  struct TSlot {
    QStringView Name;
    int Index = -1;
  };

  quint64 mMultiplier = 0;
  std::array<TSlot, kSlots> mSlots;
};
