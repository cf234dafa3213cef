#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An SQLite database made through the SQLite ODBC driver, with a table of
// contacts (phone numbers stored as numbers), a table whose name holds a
// double quote and a view.
class TOdbcTestDatabase {
 public:
  TOdbcTestDatabase();

  // "Driver=...;Database=..." naming the installed SQLite 3 driver, by its
  // registered name or else by the path of its library; empty when none.
  QString ConnectionString() const { return mConnectionString; }
  // Runs statements with every change committed; empty text or the reason.
  QString Run(const QStringList& aStatements) const;
  // The first column of the first row of a query, read outside the tool.
  QString Scalar(const QString& aQuery) const;

  static QString SqliteDriver();
  // The driver's library file; empty when it is not found.
  static QString SqliteDriverLibrary();

 private:
  QTemporaryDir mFolder;
  QString mConnectionString;
};
