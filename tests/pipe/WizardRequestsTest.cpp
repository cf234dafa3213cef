#include <gtest/gtest.h>

#include "comm/JsonReader.h"
#include "comm/pipe/RUCSApi.h"
#include "tests/pipe/OdbcTestDatabase.h"
#include "tools/local-service-sim/WizardRequests.h"

namespace {

const QString kXlsFixture = QStringLiteral(RCT_TEST_FIXTURES "/spreadsheets/contacts.xls");

// The service's answer to one command, as the tool would read it.
class TAnswer {
 public:
  explicit TAnswer(const QString& aText) : mText(aText), mDocument(aText) {}
  QString Error() const { return Object() ? JsonRead::String(*Object(), u"Error") : QStringLiteral("not JSON"); }
  const TJsonValue* Result() const { return Object() ? JsonRead::ObjectMember(*Object(), u"Result") : nullptr; }
  QStringList Texts(const TJsonValue* aObject, std::u16string_view aName) const {
    QStringList texts;
    const TJsonValue* array = aObject ? JsonRead::ArrayMember(*aObject, aName) : nullptr;
    for (int i = 0; array && i < JsonRead::ArraySize(*array); ++i)
      texts.append(JsonRead::Text(JsonRead::ArrayElement(*array, i)));
    return texts;
  }
  QString Text() const { return mText; }

 private:
  const TJsonValue* Object() const { return mDocument.Object(); }
  QString mText;
  TJsonDocument mDocument;
};

QString Answer(const QString& aCommand) {
  const TJsonDocument command(aCommand);
  return command.Object() ? (aCommand.contains(QLatin1String("WizardGetInfo"))
                                 ? TWizardRequests(QString()).GetInfo(*command.Object())
                                 : TWizardRequests(QString()).GetData(*command.Object()))
                          : QString();
}

TEST(WizardRequests, ListsTheSheetsOfASpreadsheet) {
  const TAnswer answer(Answer(TRUCSApi::GetInfoMessage("1", "excel", "Sheets", {{"File", kXlsFixture}})));
  ASSERT_EQ(answer.Error(), "") << answer.Text().toStdString();
  EXPECT_EQ(answer.Texts(answer.Result(), u"Sheets"), (QStringList{"Contacts$", "Notes 2024$"}));
}

TEST(WizardRequests, ReadsTheChosenSheet) {
  const TAnswer answer(
      Answer(TRUCSApi::GetDataMessage("2", "excel", 1, {{"File", kXlsFixture}, {"Sheet", "Contacts$"}})));
  ASSERT_EQ(answer.Error(), "") << answer.Text().toStdString();
  EXPECT_EQ(JsonRead::Integer32(*answer.Result(), u"TotalRecords", -2), 3);
  EXPECT_TRUE(answer.Text().contains(QLatin1String("[\"Anna de Vries\",\"31612345678\",\"2021-03-14\"")))
      << answer.Text().toStdString();
}

TEST(WizardRequests, ListsTheTablesOfAnOdbcDatabase) {
  const TOdbcTestDatabase database;
  const TAnswer answer(
      Answer(TRUCSApi::GetInfoMessage("3", "adodb", "tables", {{"connectionstring", database.ConnectionString()}})));
  ASSERT_EQ(answer.Error(), "") << answer.Text().toStdString();
  const QString defaultDatabase = JsonRead::String(*answer.Result(), u"DefaultDatabase");
  EXPECT_FALSE(defaultDatabase.isEmpty());
  const TJsonValue* schema = JsonRead::ObjectMember(*answer.Result(), u"Schema");
  ASSERT_TRUE(schema);
  ASSERT_EQ(JsonRead::MemberCount(*schema), 1);
  EXPECT_EQ(JsonRead::MemberName(*schema, 0), defaultDatabase);
  EXPECT_TRUE(answer.Texts(schema, defaultDatabase.toStdU16String()).contains("contacts")) << answer.Text().toStdString();
}

TEST(WizardRequests, AQueryWinsOverATable) {
  const TOdbcTestDatabase database;
  const TAnswer answer(Answer(TRUCSApi::GetDataMessage("4", "adodb", 10,
                                                    {{"connectionstring", database.ConnectionString()},
                                                     {"query", "SELECT note FROM contacts WHERE note = 'VIP'"},
                                                     {"databasename", "main"},
                                                     {"tablename", "contacts"}})));
  ASSERT_EQ(answer.Error(), "") << answer.Text().toStdString();
  EXPECT_EQ(JsonRead::Integer32(*answer.Result(), u"TotalRecords", -2), 1);
}

struct TFailureCase {
  const char* Name;
  QString Command;
  const char* Error;
};

class WizardRequestFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(WizardRequestFailureTest, AnswersWithTheReason) {
  const TAnswer answer(Answer(GetParam().Command));
  EXPECT_TRUE(answer.Error().contains(QString::fromLatin1(GetParam().Error))) << answer.Text().toStdString();
  EXPECT_FALSE(answer.Result());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WizardRequestFailureTest,
    ::testing::Values(
        TFailureCase{"MissingWorkbook", TRUCSApi::GetInfoMessage("5", "excel", "Sheets", {{"File", "/nowhere/a.xlsx"}}),
                     "File not found"},
        TFailureCase{"UnknownList", TRUCSApi::GetInfoMessage("6", "excel", "tables", {{"File", kXlsFixture}}),
                     "has no list 'tables'"},
        TFailureCase{"UnknownSheet",
                     TRUCSApi::GetDataMessage("7", "excel", 5, {{"File", kXlsFixture}, {"Sheet", "Gone$"}}),
                     "no sheet 'Gone'"},
        TFailureCase{"BadConnectionString",
                     TRUCSApi::GetInfoMessage("8", "adodb", "tables", {{"connectionstring", "Driver={Nothing};"}}),
                     "Can't open lib 'Nothing'"},
        TFailureCase{"UnknownType", TRUCSApi::GetDataMessage("10", "salesforce", 5, {}), "not supported"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
