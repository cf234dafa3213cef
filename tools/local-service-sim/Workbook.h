#pragma once

#include <QString>
#include <QStringList>

class TSourceTable;

// An opened spreadsheet, whatever its file format.
class TWorkbook {
 public:
  virtual ~TWorkbook() = default;

  // The sheets' names in workbook order.
  virtual QStringList SheetNames() const = 0;
  // Every row of the sheet, in order, into aTable; false with a reason.
  virtual bool ReadSheet(int aIndex, TSourceTable& aTable, QString& aError) = 0;
};
