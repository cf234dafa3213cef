#include <gtest/gtest.h>

#include "tests/pipe/OdbcTestDatabase.h"
#include "tools/local-service-sim/OdbcSource.h"
#include "tools/local-service-sim/SourceTable.h"

namespace {

class OdbcSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(mDatabase.ConnectionString().isEmpty()) << "the SQLite ODBC driver is not installed";
    ASSERT_TRUE(mSource.Connect(mDatabase.ConnectionString(), mError)) << mError.toStdString();
  }
  TOdbcTestDatabase mDatabase;
  TOdbcSource mSource;
  QString mError;
};

TEST_F(OdbcSourceTest, ListsTablesAndViewsUnderTheDefaultDatabase) {
  TOdbcSource::TTables tables;
  ASSERT_TRUE(mSource.Tables(tables, mError)) << mError.toStdString();
  EXPECT_FALSE(tables.DefaultDatabase.isEmpty());
  ASSERT_EQ(tables.Schema.size(), 1);
  EXPECT_EQ(tables.Schema[0].Name, tables.DefaultDatabase);
  QStringList names = tables.Schema[0].Tables;
  names.sort();
  EXPECT_EQ(names, (QStringList{"contacts", "vips", "we\"ird"}));
}

TEST_F(OdbcSourceTest, ReadsATableWithPhoneNumbersAsDigits) {
  TOdbcSource::TTables tables;
  ASSERT_TRUE(mSource.Tables(tables, mError));
  TSourceTable table(2);
  ASSERT_TRUE(mSource.ReadTable(tables.DefaultDatabase, QStringLiteral("contacts"), table, mError))
      << mError.toStdString();
  EXPECT_EQ(table.Columns, (QStringList{"name", "phone", "mobile", "since", "note"}));
  EXPECT_EQ(table.Rows, (QList<QStringList>{{"Anna de Vries", "31612345678", "31687654321", "2021-03-14", "VIP"},
                                            {"Bram Jansen", "201234567", "", "1999-12-31", ""}}));
  EXPECT_EQ(table.RecordCount, 3);
}

TEST_F(OdbcSourceTest, QuotesATableNameHoldingAQuote) {
  TSourceTable table;
  ASSERT_TRUE(mSource.ReadTable(QString(), QStringLiteral("we\"ird"), table, mError)) << mError.toStdString();
  EXPECT_EQ(table.Rows, QList<QStringList>{{"7"}});
}

TEST_F(OdbcSourceTest, TakesOnlyTablesTheDriverLists) {
  TSourceTable table;
  EXPECT_FALSE(mSource.ReadTable(QString(), QStringLiteral("contacts; DROP TABLE contacts"), table, mError));
  EXPECT_EQ(mError, "The database has no table 'contacts; DROP TABLE contacts'");
  EXPECT_FALSE(mSource.ReadTable(QStringLiteral("other"), QStringLiteral("contacts"), table, mError));
  EXPECT_EQ(mDatabase.Scalar("SELECT COUNT(*) FROM contacts"), "3");
}

struct TQueryCase {
  const char* Name;
  QString Query;
  qint64 RecordCount;
  QList<QStringList> Rows;
};

class OdbcQueryTest : public OdbcSourceTest, public ::testing::WithParamInterface<TQueryCase> {};

TEST_P(OdbcQueryTest, CountsTheRowsOfTheQuery) {
  TSourceTable table(10);
  ASSERT_TRUE(mSource.ReadQuery(GetParam().Query, table, mError)) << mError.toStdString();
  EXPECT_EQ(table.RecordCount, GetParam().RecordCount);
  EXPECT_EQ(table.Rows, GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, OdbcQueryTest,
    ::testing::Values(
        TQueryCase{"Three", "SELECT name FROM contacts ORDER BY name", 3, {{"Anna de Vries"}, {"Bram Jansen"}, {"Chris"}}},
        TQueryCase{"None", "SELECT name FROM contacts WHERE 1 = 0", 0, {}},
        TQueryCase{"View", "SELECT * FROM vips", 1, {{"Anna de Vries"}}},
        TQueryCase{"NoResultSet", "UPDATE contacts SET note = 'x' WHERE 1 = 0", -1, {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(OdbcSourceTest, AChangingQueryLeavesNothingBehind) {
  for (const QString& query : {QStringLiteral("DELETE FROM contacts"), QStringLiteral("DROP TABLE contacts"),
                               QStringLiteral("INSERT INTO contacts (name) VALUES ('Eve')")}) {
    TOdbcSource source;
    TSourceTable table;
    QString error;
    ASSERT_TRUE(source.Connect(mDatabase.ConnectionString(), error)) << error.toStdString();
    source.ReadQuery(query, table, error);
  }
  EXPECT_EQ(mDatabase.Scalar("SELECT COUNT(*) FROM contacts"), "3");
}

TEST_F(OdbcSourceTest, GivesTheDriversReasons) {
  TSourceTable table;
  EXPECT_FALSE(mSource.ReadQuery(QStringLiteral("SELECT * FROM nowhere"), table, mError));
  EXPECT_TRUE(mError.contains(QLatin1String("no such table"))) << mError.toStdString();
  EXPECT_FALSE(mSource.ReadQuery(QStringLiteral("  "), table, mError));
  EXPECT_EQ(mError, "The query is empty");
}

struct TConnectCase {
  const char* Name;
  QString ConnectionString;
  const char* Reason;
};

class OdbcConnectTest : public ::testing::TestWithParam<TConnectCase> {};

TEST_P(OdbcConnectTest, RefusesWithAReason) {
  TOdbcSource source;
  QString error;
  EXPECT_FALSE(source.Connect(GetParam().ConnectionString, error));
  EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().Reason))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Strings, OdbcConnectTest,
    ::testing::Values(
        TConnectCase{"Empty", "", "No connection string given"},
        TConnectCase{"UnknownDriver", "Driver={No Such Driver};", "Can't open lib"},
        TConnectCase{"UnknownDsn", "DSN=rct-no-such-dsn", "[IM002]"},
        // The service would load whatever library the string names.
        TConnectCase{"DriverByPath", "Driver=" + TOdbcTestDatabase::SqliteDriverLibrary() + ";Database=:memory:;",
                     "names a driver library by its path"},
        TConnectCase{"DriverByPathInBraces",
                     " driver = {" + TOdbcTestDatabase::SqliteDriverLibrary() + "};Database=:memory:",
                     "names a driver library by its path"},
        TConnectCase{"FileDsn", "FILEDSN=/tmp/contacts.dsn", "names a file (FILEDSN)"},
        TConnectCase{"SaveFile", "Driver={SQLite3};Database=:memory:;SaveFile=/tmp/x.dsn", "names a file (SAVEFILE)"},
        TConnectCase{"SqliteExtension", "Driver={SQLite3};Database=:memory:;LoadExt=/tmp/ext.so",
                     "names a file (LOADEXT)"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TQuoteCase {
  const char* Name;
  QString Identifier;
  QString Quote;
  QString Quoted;
};

class OdbcQuoteTest : public ::testing::TestWithParam<TQuoteCase> {};

TEST_P(OdbcQuoteTest, QuotesWithTheDriversQuote) {
  EXPECT_EQ(TOdbcSource::QuotedIdentifier(GetParam().Identifier, GetParam().Quote), GetParam().Quoted);
}

INSTANTIATE_TEST_SUITE_P(Names, OdbcQuoteTest,
                         ::testing::Values(TQuoteCase{"Plain", "contacts", "\"", "\"contacts\""},
                                           TQuoteCase{"QuoteDoubled", "we\"ird", "\"", "\"we\"\"ird\""},
                                           TQuoteCase{"Backtick", "a`b; DROP", "`", "`a``b; DROP`"},
                                           TQuoteCase{"NoQuotePlainName", "contacts_2", " ", "contacts_2"},
                                           TQuoteCase{"NoQuoteOtherName", "a b", " ", ""}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
