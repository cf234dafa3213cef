#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TSourceTable;

// A database reached through an ODBC connection string, as the local service
// reads it for an "adodb" recognition. The connection is asked to be
// read-only and works inside one transaction that is always rolled back, so
// neither the listing nor the user's query leaves a change behind.
class TOdbcSource {
 public:
  struct TDatabase {
    QString Name;
    QStringList Tables;
  };
  struct TTables {
    QString DefaultDatabase;
    QList<TDatabase> Schema;  // in the driver's order
  };

  TOdbcSource();
  ~TOdbcSource();
  TOdbcSource(const TOdbcSource&) = delete;
  TOdbcSource& operator=(const TOdbcSource&) = delete;

  // Every failure gives the driver's own diagnostics as the reason.
  bool Connect(const QString& aConnectionString, QString& aError);
  bool Tables(TTables& aTables, QString& aError);
  // A table the driver lists, found by its database (catalog or schema) and
  // name; its name reaches the SQL only quoted, as the driver quotes names.
  bool ReadTable(const QString& aDatabase, const QString& aTable, TSourceTable& aResult, QString& aError);
  // The user's own query. "TotalRecords" is the count of rows it returns;
  // -1 when it returns none (not a SELECT) or counting them failed.
  bool ReadQuery(const QString& aQuery, TSourceTable& aResult, QString& aError);

  // aName quoted with aQuote, a quote inside doubled; empty when the driver
  // has no quote and the name is not a plain identifier.
  static QString QuotedIdentifier(const QString& aName, const QString& aQuote);

 private:
  struct TTableName {
    QString Catalog;
    QString Schema;
    QString Name;
  };
  bool ListTables(QList<TTableName>& aNames, QString& aError);
  QString DatabaseOf(const TTableName& aName) const;
  QString InfoText(unsigned short aInfo) const;
  bool Execute(const QString& aStatement, TSourceTable& aResult, QString& aError);

  void* mEnvironment = nullptr;
  void* mConnection = nullptr;
  QString mDefaultDatabase;
};
