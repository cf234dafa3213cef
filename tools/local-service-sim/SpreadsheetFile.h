#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TSourceTable;
class TWorkbook;

// A spreadsheet as the local service offers it for an "excel" recognition:
// its sheets are named as the OLE DB provider names them, with a trailing
// "$", and a sheet is read with its first row as the column names.
class TSpreadsheetFile {
 public:
  // The sheet names, each with "$" appended; false with a reason.
  static bool Sheets(const QString& aFileName, QStringList& aNames, QString& aError);
  // The sheet aSheet (with or without its "$", or quoted; the first sheet when empty).
  static bool Read(const QString& aFileName, const QString& aSheet, TSourceTable& aTable, QString& aError);

  // The workbook of either format, told apart by the file's first bytes.
  static std::unique_ptr<TWorkbook> Open(const QString& aFileName, QString& aError);
  // The index of aSheet among aNames: exact first, then ignoring case; -1.
  static int SheetIndex(const QStringList& aNames, const QString& aSheet);
};
