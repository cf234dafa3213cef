#include "tools/local-service-sim/SourceTable.h"

#include <algorithm>

namespace {

bool IsBlank(const QStringList& aCells) {
  return std::all_of(aCells.begin(), aCells.end(), [](const QString& aCell) { return aCell.isEmpty(); });
}

}  // namespace

void TSourceTable::SetColumns(const QStringList& aNames) {
  Columns.clear();
  for (qsizetype i = 0; i < aNames.size(); ++i) {
    const QString name = aNames[i].trimmed();
    Columns.append(name.isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : name);
  }
  mHasColumns = true;
}

void TSourceTable::AddRow(const QStringList& aCells) {
  if (IsBlank(aCells)) return;
  if (!mHasColumns) {
    SetColumns(aCells);
    return;
  }
  AddRecord(aCells);
}

void TSourceTable::AddRecord(const QStringList& aCells) {
  ++RecordCount;
  if (RowsFull()) return;
  QStringList record = aCells;
  while (record.size() < Columns.size()) record.append(QString());
  Rows.append(record);
}
