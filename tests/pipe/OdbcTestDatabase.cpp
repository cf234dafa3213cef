#include "tests/pipe/OdbcTestDatabase.h"

#include <sql.h>
#include <sqlext.h>

#include <QFileInfo>

namespace {

bool Ok(SQLRETURN aResult) { return aResult == SQL_SUCCESS || aResult == SQL_SUCCESS_WITH_INFO; }

SQLWCHAR* Wide(const QString& aText) {
  return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(aText.utf16()));
}

QString Diagnostic(SQLSMALLINT aType, SQLHANDLE aHandle) {
  SQLWCHAR state[6] = {};
  SQLWCHAR message[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (!Ok(SQLGetDiagRecW(aType, aHandle, 1, state, &native, message, 512, &length))) return QStringLiteral("failed");
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(message), qMin<int>(length, 511));
}

// One autocommitting connection for the test's own statements.
class TConnection {
 public:
  explicit TConnection(const QString& aConnectionString) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &mEnvironment);
    SQLSetEnvAttr(mEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, mEnvironment, &mConnection);
    mConnected = Ok(SQLDriverConnectW(mConnection, nullptr, Wide(aConnectionString), SQL_NTS, nullptr, 0, nullptr,
                                      SQL_DRIVER_NOPROMPT));
    if (!mConnected) mError = Diagnostic(SQL_HANDLE_DBC, mConnection);
  }
  ~TConnection() {
    if (mConnected) SQLDisconnect(mConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, mConnection);
    SQLFreeHandle(SQL_HANDLE_ENV, mEnvironment);
  }

  QString Execute(const QString& aStatement, QString* aFirstValue = nullptr) {
    if (!mConnected) return mError;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, mConnection, &statement);
    QString error;
    if (!Ok(SQLExecDirectW(statement, Wide(aStatement), SQL_NTS))) {
      error = Diagnostic(SQL_HANDLE_STMT, statement);
    } else if (aFirstValue) {
      char16_t text[256] = {};
      SQLLEN indicator = 0;
      if (Ok(SQLFetch(statement)) && Ok(SQLGetData(statement, 1, SQL_C_WCHAR, text, sizeof text, &indicator)))
        *aFirstValue = indicator == SQL_NULL_DATA ? QString() : QString::fromUtf16(text);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return error;
  }

 private:
  SQLHENV mEnvironment = SQL_NULL_HENV;
  SQLHDBC mConnection = SQL_NULL_HDBC;
  bool mConnected = false;
  QString mError;
};

}  // namespace

QString TOdbcTestDatabase::SqliteDriver() {
  SQLHENV environment = SQL_NULL_HENV;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
  SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  QString driver;
  SQLCHAR name[256];
  SQLCHAR attributes[1024];
  SQLSMALLINT nameLength = 0;
  SQLSMALLINT attributesLength = 0;
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
       driver.isEmpty() && Ok(SQLDriversA(environment, direction, name, sizeof name, &nameLength, attributes,
                                          sizeof attributes, &attributesLength));
       direction = SQL_FETCH_NEXT) {
    const QString candidate = QString::fromUtf8(reinterpret_cast<const char*>(name));
    if (candidate.contains(QLatin1String("SQLite3"), Qt::CaseInsensitive)) driver = candidate;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, environment);
  return driver.isEmpty() ? SqliteDriverLibrary() : QLatin1Char('{') + driver + QLatin1Char('}');
}

QString TOdbcTestDatabase::SqliteDriverLibrary() {
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc",
                             "/usr/local/lib/odbc", "/usr/lib64"}) {
    const QString path = QString::fromLatin1(folder) + QStringLiteral("/libsqlite3odbc.so");
    if (QFileInfo::exists(path)) return path;
  }
  return QString();
}

TOdbcTestDatabase::TOdbcTestDatabase() {
  const QString driver = SqliteDriver();
  if (driver.isEmpty()) return;
  mConnectionString = QStringLiteral("Driver=") + driver + QStringLiteral(";Database=") +
                      mFolder.filePath(QStringLiteral("contacts.sqlite")) + QLatin1Char(';');
  Run({"CREATE TABLE contacts (name TEXT, phone INTEGER, mobile REAL, since DATE, note TEXT)",
       "INSERT INTO contacts VALUES ('Anna de Vries', 31612345678, 31687654321.0, '2021-03-14', 'VIP')",
       "INSERT INTO contacts VALUES ('Bram Jansen', 201234567, NULL, '1999-12-31', NULL)",
       "INSERT INTO contacts VALUES ('Chris', NULL, NULL, NULL, 'new')",
       "CREATE TABLE \"we\"\"ird\" (id INTEGER)", "INSERT INTO \"we\"\"ird\" VALUES (7)",
       "CREATE VIEW vips AS SELECT name FROM contacts WHERE note = 'VIP'"});
}

QString TOdbcTestDatabase::Run(const QStringList& aStatements) const {
  TConnection connection(mConnectionString);
  for (const QString& statement : aStatements) {
    const QString error = connection.Execute(statement);
    if (!error.isEmpty()) return error;
  }
  return QString();
}

QString TOdbcTestDatabase::Scalar(const QString& aQuery) const {
  TConnection connection(mConnectionString);
  QString value;
  const QString error = connection.Execute(aQuery, &value);
  return error.isEmpty() ? value : error;
}
