#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A data source read as the service answers a data request: column names,
// the first records and the count of all records. Every reader (text file,
// spreadsheet, ODBC) fills one through AddRow as it meets the rows.
class TSourceTable {
 public:
  // aMaxRows < 0 keeps every record.
  explicit TSourceTable(qint64 aMaxRows = -1) : mMaxRows(aMaxRows) {}

  QStringList Columns;
  QList<QStringList> Rows;  // the first records only, as many as asked for
  qint64 RecordCount = 0;   // all records

  // The first row names the columns (a blank name becomes "Column n"), unless
  // they were set; every later row is a record unless all its cells are empty.
  void AddRow(const QStringList& aCells);
  // One record, blank or not, for sources whose columns are known (ODBC);
  // short records are filled up to the column count.
  void AddRecord(const QStringList& aCells);
  void SetColumns(const QStringList& aNames);
  bool HasColumns() const { return mHasColumns; }
  // Further records are only counted, so a reader may pass them without
  // reading their cells.
  bool RowsFull() const { return mMaxRows >= 0 && Rows.size() >= mMaxRows; }
  qint64 MaxRows() const { return mMaxRows; }

 private:
  qint64 mMaxRows;
  bool mHasColumns = false;
};
