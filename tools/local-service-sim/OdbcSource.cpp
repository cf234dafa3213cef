#include "tools/local-service-sim/OdbcSource.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "tools/local-service-sim/CellText.h"
#include "tools/local-service-sim/SourceTable.h"

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager speaks UTF-16");

namespace {

bool Succeeded(SQLRETURN aResult) { return aResult == SQL_SUCCESS || aResult == SQL_SUCCESS_WITH_INFO; }

SQLWCHAR* Wide(const QString& aText) { return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(aText.utf16())); }

// "[state] message" for every diagnostic record of the handle.
QString Diagnostics(SQLSMALLINT aType, SQLHANDLE aHandle) {
  QStringList records;
  for (SQLSMALLINT record = 1; aHandle; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetDiagRecW(aType, aHandle, record, state, &native, message, 1024, &length))) break;
    records.append(QLatin1Char('[') + QString::fromUtf16(reinterpret_cast<char16_t*>(state), 5) +
                   QStringLiteral("] ") +
                   QString::fromUtf16(reinterpret_cast<char16_t*>(message), std::clamp<qsizetype>(length, 0, 1023)));
  }
  return records.isEmpty() ? QStringLiteral("The ODBC driver reported a failure without a reason")
                           : records.join(QLatin1Char(' '));
}

// The keywords of a connection string, upper case, with their values (braces
// taken off), as the driver manager splits it.
QList<std::pair<QString, QString>> ConnectionAttributes(const QString& aConnectionString) {
  QList<std::pair<QString, QString>> attributes;
  qsizetype position = 0;
  while (position < aConnectionString.size()) {
    const qsizetype equals = aConnectionString.indexOf(u'=', position);
    if (equals < 0) break;
    const QString key = aConnectionString.mid(position, equals - position).trimmed().toUpper();
    QString value;
    position = equals + 1;
    if (aConnectionString.mid(position).trimmed().startsWith(u'{')) {
      position = aConnectionString.indexOf(u'{', position) + 1;
      // "}}" inside braces stands for one "}".
      while (position < aConnectionString.size()) {
        if (aConnectionString[position] == u'}' && aConnectionString.mid(position + 1, 1) != QLatin1String("}")) break;
        if (aConnectionString[position] == u'}') ++position;
        value += aConnectionString[position++];
      }
      position = aConnectionString.indexOf(u';', position);
    } else {
      const qsizetype end = aConnectionString.indexOf(u';', position);
      value = aConnectionString.mid(position, end < 0 ? -1 : end - position).trimmed();
      position = end;
    }
    attributes.append({key, value});
    if (position < 0) break;
    ++position;
  }
  return attributes;
}

// Keywords that name a file the driver manager or a driver loads code from
// (a file DSN may name any driver library; SQLite's extensions, MySQL's
// plug-ins) or writes to.
const QLatin1String kFileKeywords[] = {QLatin1String("FILEDSN"), QLatin1String("SAVEFILE"), QLatin1String("LOADEXT"),
                                       QLatin1String("PLUGIN_DIR")};

// Why a connection string is not used; empty when it may be. The service
// runs as root: a string that names a library by its path would run that
// library's code, so only drivers and data sources installed here are reached.
QString ConnectionStringRefusal(const QString& aConnectionString) {
  for (const auto& [key, value] : ConnectionAttributes(aConnectionString)) {
    if (key == QLatin1String("DRIVER") && (value.contains(u'/') || value.contains(u'\\')))
      return QStringLiteral(
          "The connection string names a driver library by its path; only the ODBC drivers "
          "installed on this computer can be used");
    if (std::find(std::begin(kFileKeywords), std::end(kFileKeywords), key) != std::end(kFileKeywords))
      return QStringLiteral("The connection string names a file (") + key +
             QStringLiteral("); only the ODBC drivers and data sources installed on this computer can be used");
  }
  return {};
}

// One statement, freed however its reading ends.
class TStatement {
 public:
  explicit TStatement(SQLHDBC aConnection) {
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, aConnection, &mHandle))) mHandle = SQL_NULL_HSTMT;
  }
  ~TStatement() {
    if (mHandle) SQLFreeHandle(SQL_HANDLE_STMT, mHandle);
  }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  SQLHSTMT Handle() const { return mHandle; }
  bool Check(SQLRETURN aResult, QString& aError) const {
    if (Succeeded(aResult)) return true;
    aError = Diagnostics(SQL_HANDLE_STMT, mHandle);
    return false;
  }

 private:
  SQLHSTMT mHandle = SQL_NULL_HSTMT;
};

// A column's value as text, in parts for long values; NULL reads as empty.
bool ColumnText(SQLHSTMT aStatement, SQLUSMALLINT aColumn, QString& aText) {
  aText.clear();
  char16_t buffer[2048];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN result = SQLGetData(aStatement, aColumn, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
    if (result == SQL_NO_DATA) return true;
    if (!Succeeded(result)) return false;
    if (indicator == SQL_NULL_DATA) return true;
    const qsizetype available = sizeof buffer / sizeof buffer[0] - 1;
    const bool partial = indicator == SQL_NO_TOTAL || indicator / SQLLEN(sizeof(char16_t)) > available;
    aText += QString::fromUtf16(buffer, partial ? available : indicator / SQLLEN(sizeof(char16_t)));
    if (result == SQL_SUCCESS) return true;
  }
}

bool ColumnValue(SQLHSTMT aStatement, SQLUSMALLINT aColumn, SQLSMALLINT aType, QString& aText) {
  if (aType == SQL_FLOAT || aType == SQL_REAL || aType == SQL_DOUBLE) {
    double value = 0;
    SQLLEN indicator = 0;
    if (!Succeeded(SQLGetData(aStatement, aColumn, SQL_C_DOUBLE, &value, sizeof value, &indicator))) return false;
    aText = indicator == SQL_NULL_DATA ? QString() : TCellText::Number(value);
    return true;
  }
  if (!ColumnText(aStatement, aColumn, aText)) return false;
  if (aType == SQL_TYPE_TIMESTAMP || aType == SQL_TYPE_DATE || aType == SQL_TIMESTAMP || aType == SQL_DATE)
    aText = TCellText::IsoDateTime(aText);
  return true;
}

// Reads the statement's result: columns as described, the first rows and the
// count of all.
bool ReadResult(const TStatement& aStatement, TSourceTable& aResult, QString& aError) {
  SQLSMALLINT columns = 0;
  if (!aStatement.Check(SQLNumResultCols(aStatement.Handle(), &columns), aError)) return false;
  aResult.SetColumns({});
  if (columns <= 0) {
    aResult.RecordCount = -1;  // a statement without rows (not a SELECT)
    return true;
  }
  QStringList names;
  QList<SQLSMALLINT> types;
  for (SQLUSMALLINT column = 1; column <= columns; ++column) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!aStatement.Check(
            SQLDescribeColW(aStatement.Handle(), column, name, 256, &length, &type, &size, &digits, &nullable), aError))
      return false;
    names.append(QString::fromUtf16(reinterpret_cast<char16_t*>(name), std::clamp<qsizetype>(length, 0, 255)));
    types.append(type);
  }
  aResult.SetColumns(names);
  for (;;) {
    const SQLRETURN fetched = SQLFetch(aStatement.Handle());
    if (fetched == SQL_NO_DATA) return true;
    if (!Succeeded(fetched)) {
      if (!aResult.RowsFull()) return aStatement.Check(fetched, aError);
      aResult.RecordCount = -1;  // the rows are there; only their count is not
      return true;
    }
    if (aResult.RowsFull()) {
      aResult.AddRecord({});
      continue;
    }
    QStringList cells;
    for (SQLUSMALLINT column = 1; column <= columns; ++column) {
      QString text;
      if (!ColumnValue(aStatement.Handle(), column, types[column - 1], text)) return aStatement.Check(SQL_ERROR, aError);
      cells.append(text);
    }
    aResult.AddRecord(cells);
  }
}

}  // namespace

TOdbcSource::TOdbcSource() = default;

TOdbcSource::~TOdbcSource() {
  if (mConnection) {
    SQLEndTran(SQL_HANDLE_DBC, mConnection, SQL_ROLLBACK);
    SQLDisconnect(mConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, mConnection);
  }
  if (mEnvironment) SQLFreeHandle(SQL_HANDLE_ENV, mEnvironment);
}

bool TOdbcSource::Connect(const QString& aConnectionString, QString& aError) {
  if (aConnectionString.trimmed().isEmpty()) {
    aError = QStringLiteral("No connection string given (the setting \"connectionstring\" is empty)");
    return false;
  }
  aError = ConnectionStringRefusal(aConnectionString);
  if (!aError.isEmpty()) return false;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &mEnvironment)) ||
      !Succeeded(SQLSetEnvAttr(mEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, mEnvironment, &mConnection))) {
    aError = QStringLiteral("The ODBC driver manager cannot be used: ") + Diagnostics(SQL_HANDLE_ENV, mEnvironment);
    return false;
  }
  SQLSetConnectAttr(mConnection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
  // Drivers that know read-only connections refuse changes; for the others
  // the rollback below undoes them.
  SQLSetConnectAttr(mConnection, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
  const SQLRETURN connected =
      SQLDriverConnectW(mConnection, nullptr, Wide(aConnectionString), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!Succeeded(connected)) {
    aError = Diagnostics(SQL_HANDLE_DBC, mConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, mConnection);
    mConnection = nullptr;
    return false;
  }
  if (!Succeeded(SQLSetConnectAttr(mConnection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                   0))) {
    aError = QStringLiteral("The ODBC driver cannot work in a transaction: ") +
             Diagnostics(SQL_HANDLE_DBC, mConnection);
    return false;
  }
  mDefaultDatabase = InfoText(SQL_DATABASE_NAME);
  return true;
}

QString TOdbcSource::InfoText(unsigned short aInfo) const {
  SQLWCHAR text[512] = {};
  SQLSMALLINT length = 0;
  if (!Succeeded(SQLGetInfoW(mConnection, aInfo, text, sizeof text, &length))) return QString();
  return QString::fromUtf16(reinterpret_cast<char16_t*>(text),
                            std::clamp<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 0, 511));
}

QString TOdbcSource::DatabaseOf(const TTableName& aName) const {
  if (!aName.Catalog.isEmpty()) return aName.Catalog;
  return aName.Schema.isEmpty() ? mDefaultDatabase : aName.Schema;
}

bool TOdbcSource::ListTables(QList<TTableName>& aNames, QString& aError) {
  TStatement statement(mConnection);
  static const QString kKinds = QStringLiteral("TABLE,VIEW");
  if (!statement.Check(SQLTablesW(statement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0, Wide(kKinds), SQL_NTS),
                       aError))
    return false;
  for (;;) {
    const SQLRETURN fetched = SQLFetch(statement.Handle());
    if (fetched == SQL_NO_DATA) return true;
    TTableName name;
    if (!statement.Check(fetched, aError) || !ColumnText(statement.Handle(), 1, name.Catalog) ||
        !ColumnText(statement.Handle(), 2, name.Schema) || !ColumnText(statement.Handle(), 3, name.Name))
      return statement.Check(SQL_ERROR, aError);
    aNames.append(name);
  }
}

bool TOdbcSource::Tables(TTables& aTables, QString& aError) {
  QList<TTableName> names;
  if (!ListTables(names, aError)) return false;
  aTables.DefaultDatabase = mDefaultDatabase;
  for (const TTableName& name : names) {
    const QString database = DatabaseOf(name);
    auto node = std::find_if(aTables.Schema.begin(), aTables.Schema.end(),
                             [&](const TDatabase& aDatabase) { return aDatabase.Name == database; });
    if (node == aTables.Schema.end()) node = aTables.Schema.insert(aTables.Schema.end(), TDatabase{database, {}});
    node->Tables.append(name.Name);
  }
  return true;
}

QString TOdbcSource::QuotedIdentifier(const QString& aName, const QString& aQuote) {
  const QString quote = aQuote.trimmed();
  if (!quote.isEmpty()) {
    QString name = aName;
    return quote + name.replace(quote, quote + quote) + quote;
  }
  const bool plain = !aName.isEmpty() && !aName.front().isDigit() &&
                     std::all_of(aName.begin(), aName.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
  return plain ? aName : QString();
}

bool TOdbcSource::ReadTable(const QString& aDatabase, const QString& aTable, TSourceTable& aResult, QString& aError) {
  QList<TTableName> names;
  if (!ListTables(names, aError)) return false;
  const auto found = std::find_if(names.begin(), names.end(), [&](const TTableName& aName) {
    return aName.Name == aTable && (aDatabase.isEmpty() || DatabaseOf(aName) == aDatabase);
  });
  if (found == names.end()) {
    aError = QStringLiteral("The database has no table '") + aTable + QLatin1Char('\'');
    return false;
  }
  const QString quote = InfoText(SQL_IDENTIFIER_QUOTE_CHAR);
  QStringList parts;
  for (const QString& part : {found->Catalog, found->Schema, found->Name}) {
    if (part.isEmpty()) continue;
    const QString quoted = QuotedIdentifier(part, quote);
    if (quoted.isEmpty()) {
      aError = QStringLiteral("The ODBC driver cannot quote the name '") + part + QLatin1Char('\'');
      return false;
    }
    parts.append(quoted);
  }
  // The catalog is followed by the driver's own separator, the schema by ".".
  QString name = parts.takeLast();
  if (!found->Schema.isEmpty()) name = parts.takeLast() + QLatin1Char('.') + name;
  if (!parts.isEmpty()) {
    const QString separator = InfoText(SQL_CATALOG_NAME_SEPARATOR);
    name = parts.takeLast() + (separator.isEmpty() ? QStringLiteral(".") : separator) + name;
  }
  return Execute(QStringLiteral("SELECT * FROM ") + name, aResult, aError);
}

bool TOdbcSource::ReadQuery(const QString& aQuery, TSourceTable& aResult, QString& aError) {
  if (aQuery.trimmed().isEmpty()) {
    aError = QStringLiteral("The query is empty");
    return false;
  }
  return Execute(aQuery, aResult, aError);
}

bool TOdbcSource::Execute(const QString& aStatement, TSourceTable& aResult, QString& aError) {
  TStatement statement(mConnection);
  if (!statement.Handle()) {
    aError = Diagnostics(SQL_HANDLE_DBC, mConnection);
    return false;
  }
  const SQLRETURN executed = SQLExecDirectW(statement.Handle(), Wide(aStatement), SQL_NTS);
  if (executed == SQL_NO_DATA) {  // a change that touched no row
    aResult.SetColumns({});
    aResult.RecordCount = -1;
    return true;
  }
  return statement.Check(executed, aError) && ReadResult(statement, aResult, aError);
}
