/*
 * Fixes the password handling of connection strings with a table of inputs and masked outputs, and
 * with one round trip that removes a password and puts it back. Masking must return everything
 * outside the password value character for character, down to key case and doubled semicolons. The
 * round trip hands the key and password filled in by one call to the next, so its steps depend on
 * their order.
 */
#include <gtest/gtest.h>

#include "datasources/local/ConnectionString.h"

namespace {

struct TMaskCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  QString ConnectionString;
  QString Masked;
};

class ConnectionStringMaskTest : public ::testing::TestWithParam<TMaskCase> {};

TEST_P(ConnectionStringMaskTest, HidesPasswordValuesOnly) {
  EXPECT_EQ(TConnectionString::Masked(GetParam().ConnectionString), GetParam().Masked);
}

// A filled value becomes eight asterisks whatever its length, and an empty one stays empty. Inside
// braces or quotes a semicolon does not end the value and a doubled closing mark stands for one:
// {ge;he}}im} is a single value, masked as a whole.
INSTANTIATE_TEST_SUITE_P(
    Strings, ConnectionStringMaskTest,
    ::testing::Values(
        TMaskCase{"NoPassword", "Driver={SQLite3};Database=/data/a.db;", "Driver={SQLite3};Database=/data/a.db;"},
        TMaskCase{"Pwd", "DSN=crm;UID=anna;PWD=geheim", "DSN=crm;UID=anna;PWD=********"},
        TMaskCase{"AnyCase", "dsn=crm;pWd=geheim;Uid=anna", "dsn=crm;pWd=********;Uid=anna"},
        TMaskCase{"PasswordKey", "Provider=SQLOLEDB;Password=geheim;User ID=sa",
                  "Provider=SQLOLEDB;Password=********;User ID=sa"},
        TMaskCase{"SpacesAroundKeyAndValue", "DSN=crm; Pwd = geheim ;UID=a", "DSN=crm; Pwd =********;UID=a"},
        TMaskCase{"BracesWithSemicolons", "DSN=crm;PWD={ge;he}}im};UID=anna", "DSN=crm;PWD=********;UID=anna"},
        TMaskCase{"QuotedValue", "Data Source=x;Password=\"a;b\"\"c\";Persist Security Info=False",
                  "Data Source=x;Password=********;Persist Security Info=False"},
        TMaskCase{"UnclosedBraceMasksToTheEnd", "DSN=crm;PWD={abc;UID=anna", "DSN=crm;PWD=********"},
        TMaskCase{"OleDbDatabasePassword", "Provider=Microsoft.ACE.OLEDB.12.0;Jet OLEDB:Database Password=x1",
                  "Provider=Microsoft.ACE.OLEDB.12.0;Jet OLEDB:Database Password=********"},
        TMaskCase{"EmptyPasswordStaysEmpty", "DSN=crm;PWD=;UID=a", "DSN=crm;PWD=;UID=a"},
        TMaskCase{"NotAPasswordKey", "DSN=crm;PasswordHint=x;PWDX=y", "DSN=crm;PasswordHint=x;PWDX=y"},
        TMaskCase{"TwoPasswordsAndDoubleSemicolon", "PWD=a;;Password=b;", "PWD=********;;Password=********;"},
        TMaskCase{"Empty", "", ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ConnectionString, TakesThePasswordOutAndPutsItBackBraced) {
  QString key;
  QString password;
  EXPECT_EQ(TConnectionString::WithoutPassword("DSN=crm;Pwd={a;b}}c};UID=anna", key, password), "DSN=crm;UID=anna");
  EXPECT_EQ(key, "Pwd");
  EXPECT_EQ(password, "a;b}c");
  const QString rebuilt = TConnectionString::WithPassword("DSN=crm;UID=anna", key, password);
  // The password goes to the end, not to its former place, under the key as it was spelled. The
  // braces keep its semicolon from splitting the string, and its } is doubled.
  EXPECT_EQ(rebuilt, "DSN=crm;UID=anna;Pwd={a;b}}c}");
  EXPECT_EQ(TConnectionString::WithoutPassword(rebuilt, key, password), "DSN=crm;UID=anna");
  EXPECT_EQ(password, "a;b}c");
  EXPECT_EQ(TConnectionString::WithPassword("DSN=crm", "", ""), "DSN=crm");
  // With no key to reuse, PWD is the fallback; the line above shows that an empty password adds
  // nothing.
  EXPECT_EQ(TConnectionString::WithPassword("", "", "x"), "PWD={x}");
}

}  // namespace
