#pragma once

#include <QStringView>
#include <QtGlobal>
#include <array>
#include <string_view>
#include <vector>

// Finds a member's number by its name: a small open-addressed table on the
// name's length and three of its units, so a member costs one compare.
class TJsonNameTable {
 public:
  explicit TJsonNameTable(const std::vector<std::u16string_view>& aNames);
  // The name's number, or -1 when it is none of the table's.
  int Find(QStringView aName) const;

 private:
  static constexpr std::size_t kSlots = 128;  // more than twice the most members a record has
  static std::size_t Hash(QStringView aName);

  std::array<qint8, kSlots> mSlots;
  std::vector<QStringView> mNames;
};
