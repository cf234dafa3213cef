/*
 * Plays the user and the answering service against the ODBC page and checks what it shows and what
 * it hands the wizard. A connection string, configured or given in the settings, makes the page
 * ask for its tables; the answer fills the tree, and then either a table or a typed query makes
 * the page ready. Two kinds of data request follow from there: a short query test whose result
 * stays on the page, and the final connection test that moves the wizard on. The fixture's Open
 * covers the first half of that path, so most tests begin with it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "datasources/local/WizardStepDataSourceSettingsOdbcFrame.h"
#include "tests/datasources/LocalPageHarness.h"

// The ODBC page: the connection string, the table tree, the two modes, the
// query test and the settings it hands the wizard.

namespace {

using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;
using TPage = TWizardStepDataSourceSettingsOdbcFrame;

// Carries a PWD part so that the tests can tell the masked label from the full text in the
// settings.
const QString kConnection = QStringLiteral("Driver=SQLite3;Database=/data/crm.db;UID=anna;PWD=geheim");
// The default database comes second, so a page that simply expanded the first one would fail. The
// tables of archive are not in alphabetical order, which shows whether the reported order is kept.
const QString kTables = QStringLiteral(
    R"({"DefaultDatabase":"crm","Schema":{"archive":["old contacts","calls"],"crm":["contacts","companies"]}})");

// Gives the marked form that the harness's translation produces, so captions that skip translation
// are caught.
QString T(const char* aText) { return TPageRecorder::Translated(QString::fromUtf8(aText)); }

class OdbcPage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mPage.Built()); }
  // The page given aSettings, answered with the tables.
  void Open(const TSettings& aSettings, const QString& aTables = kTables) {
    // The settings go first: they start the tables request and hold the database, table or query
    // that the page applies when the answer arrives. The answer is delivered even if the page sent
    // no request.
    mPage->SetDatasourceSettings(aSettings);
    mPage.AnswerInfo({}, aTables);
  }
  // Returns the database's item when no table is named, and null when the database or the table
  // isn't in the tree. Tables are searched only under the named database, so "calls" under crm is
  // not mistaken for the one under archive.
  QTreeWidgetItem* Node(const char* aDatabase, const char* aTable = nullptr) const {
    QTreeWidget* tree = mPage->TreeView_DatabaseTables;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* database = tree->topLevelItem(i);
      if (database->text(0) != QLatin1String(aDatabase)) continue;
      if (!aTable) return database;
      for (int t = 0; t < database->childCount(); ++t)
        if (database->child(t)->text(0) == QLatin1String(aTable)) return database->child(t);
    }
    return nullptr;
  }
  // The mode is switched by a click, so the page's own handler runs as it does for a user. An
  // empty text leaves the page in query mode without a query.
  void ChooseCustomQuery(const QString& aQuery) {
    mPage->RadioButton_UseACustomODBCQuery->click();
    mPage->Memo_ODBCQuery->setPlainText(aQuery);
  }

  TLocalPageHarness<TPage> mPage{"adodb"};
};

TEST_F(OdbcPage, ShowsItsControlsWhereTheyBelong) {
  EXPECT_EQ(mPage->Label_Header->text(), T("Configure the ODBC connection"));
  EXPECT_EQ(mPage->Button_ODBCConfigure->geometry(), QRect(12, 46, 128, 25));
  EXPECT_EQ(mPage->Button_ODBCConfigure->text(), T("Configure"));
  EXPECT_EQ(mPage->Label_ODBCConnection->pos(), QPoint(146, 51));
  EXPECT_EQ(mPage->Label_ODBCConnection->text(), T("No ODBC selected"));
  EXPECT_EQ(mPage->Panel_ODBCData->geometry(), QRect(12, 77, 734, 389));
  EXPECT_TRUE(mPage->Panel_ODBCData->isHidden());
  EXPECT_EQ(mPage->RadioButton_UseExistingTable->text(), T("Use an existing table from an existing database"));
  EXPECT_TRUE(mPage->RadioButton_UseExistingTable->isChecked());
  EXPECT_EQ(mPage->RadioButton_UseACustomODBCQuery->text(), T("Use an ODBC query"));
  EXPECT_EQ(mPage->TreeView_DatabaseTables->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(mPage->TreeView_DatabaseTables->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(mPage->Memo_ODBCQuery->isEnabled());
  EXPECT_EQ(mPage->Memo_ODBCQuery->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(mPage->Label_TestQuery->text(), T("Test query"));
  EXPECT_FALSE(mPage->Label_TestQuery->isEnabled());
  EXPECT_EQ(mPage->Label_TestQuery->cursor().shape(), Qt::PointingHandCursor);
  // QRect::right() is the last pixel inside the rectangle, one less than x plus width. The added 1
  // gives the true edge and the 10 is the gap: a link at x 20 that is 60 wide has right() 79, so
  // the result starts at 90.
  EXPECT_EQ(mPage->Label_TestQueryResult->pos(),
            QPoint(mPage->Label_TestQuery->geometry().right() + 1 + 10, mPage->Label_TestQuery->y()));
  // One image for a database, index 0, and one for a table, index 1; the tree test below checks
  // both through kImageIndexRole.
  EXPECT_EQ(mPage->ImageList_DatabaseTables.size(), 2);
  EXPECT_EQ(mPage->HelpPdf(), "ODBC Contact Replication Manual.pdf");
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(OdbcPage, ACancelledConfigurationChangesNothing) {
  Open({{"connectionstring", kConnection}, {"databasename", "crm"}, {"tablename", "contacts"}});
  const size_t asked = mPage.Wizard.InfoRequests.size();
  // The cancelled prompt still returns a different string, so a page that ignored the flag and
  // took the text would be caught.
  mPage.AnswerConnectionString(false, QStringLiteral("DSN=other"));
  mPage->Button_ODBCConfigure->click();
  // The prompt opens with the full current string, not with the masked one from the label.
  EXPECT_EQ(mPage.PromptedWith, kConnection);
  EXPECT_EQ(mPage.Wizard.InfoRequests.size(), asked);
  EXPECT_EQ(mPage->ConnectionString(), kConnection);
  EXPECT_EQ(mPage->TreeView_DatabaseTables->topLevelItemCount(), 2);
  EXPECT_TRUE(mPage->ReadyToProceed());
}

TEST_F(OdbcPage, AConfiguredConnectionIsShownMaskedAndAsksForTheTables) {
  mPage.AnswerConnectionString(true, kConnection);
  mPage->Button_ODBCConfigure->click();
  EXPECT_EQ(mPage.PromptedWith, "");
  // Only the label is masked. The settings and the request below carry the string unchanged, since
  // the connection could not be opened with the asterisks.
  EXPECT_EQ(mPage->Label_ODBCConnection->text(), "Driver=SQLite3;Database=/data/crm.db;UID=anna;PWD=********");
  EXPECT_EQ(mPage->DatasourceSettings(), (TSettings{{"connectionstring", kConnection}}));
  ASSERT_EQ(mPage.Wizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mPage.Wizard.InfoRequests[0].Type, "adodb");
  EXPECT_EQ(mPage.Wizard.InfoRequests[0].Info, "tables");
  EXPECT_EQ(mPage.Wizard.InfoRequests[0].Settings, (TSettings{{"connectionstring", kConnection}}));
  EXPECT_EQ(mPage->StateText(), T("Checking ODBC connection"));
  EXPECT_EQ(mPage->StateLabelDots(), 0);
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 75));
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(OdbcPage, ReconfiguringEmptiesTheTreeAndTheQuery) {
  Open({{"connectionstring", kConnection}});
  // Gives the page a query to lose; the tree is already filled by Open.
  ChooseCustomQuery(QStringLiteral("SELECT 1"));
  mPage.AnswerConnectionString(true, QStringLiteral("DSN=sales"));
  mPage->Button_ODBCConfigure->click();
  // The new tables request is not answered here, so the empty tree comes from reconfiguring itself
  // and not from a new listing.
  EXPECT_EQ(mPage->TreeView_DatabaseTables->topLevelItemCount(), 0);
  EXPECT_EQ(mPage->Memo_ODBCQuery->toPlainText(), "");
  EXPECT_EQ(mPage->ConnectionString(), "DSN=sales");
  // Without a PWD part there is nothing to mask, and the label equals the string.
  EXPECT_EQ(mPage->Label_ODBCConnection->text(), "DSN=sales");
}

TEST_F(OdbcPage, TheTreeExpandsOnlyTheDefaultDatabase) {
  Open({{"connectionstring", kConnection}});
  EXPECT_FALSE(mPage->Panel_ODBCData->isHidden());
  QTreeWidget* tree = mPage->TreeView_DatabaseTables;
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "archive");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "crm");
  EXPECT_FALSE(Node("archive")->isExpanded());
  EXPECT_TRUE(Node("crm")->isExpanded());
  EXPECT_EQ(Node("crm")->data(0, TPage::kImageIndexRole).toInt(), 0);
  ASSERT_EQ(Node("archive")->childCount(), 2);
  // Tables stay in the order of the answer, where sorting would put "calls" first.
  EXPECT_EQ(Node("archive")->child(0)->text(0), "old contacts");
  EXPECT_EQ(Node("archive")->child(1)->text(0), "calls");
  EXPECT_EQ(Node("crm", "contacts")->data(0, TPage::kImageIndexRole).toInt(), 1);
  EXPECT_TRUE(mPage->RadioButton_UseExistingTable->isChecked());
  EXPECT_TRUE(tree->isEnabled());
  EXPECT_FALSE(mPage->Memo_ODBCQuery->isEnabled());
  EXPECT_FALSE(mPage->Label_TestQuery->isEnabled());
  // Expanding the default database doesn't choose anything, so the page is still not ready.
  EXPECT_TRUE(tree->selectedItems().isEmpty());
  EXPECT_EQ(mPage->StateText(), "");
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(OdbcPage, TheGivenTableIsSelectedAndItsClickHandlerTellsTheWizard) {
  mPage->SetDatasourceSettings({{"connectionstring", kConnection}, {"databasename", "archive"}, {"tablename", "calls"}});
  // The wizard reads the page's readiness on every state change; the last one decides Next.
  std::vector<bool> readyAtChange;
  // Installed after the settings are given, so the list holds only the changes caused by the
  // tables answer. If the page reported its last change before selecting the table, the wizard
  // would keep Next disabled although the page is ready.
  mPage->Events().mStateChangedEvent.Set([this, &readyAtChange] { readyAtChange.push_back(mPage->ReadyToProceed()); });
  mPage.AnswerInfo({}, kTables);
  // Compares item pointers, so the table must be the one under archive and the only selected item.
  EXPECT_EQ(mPage->TreeView_DatabaseTables->selectedItems(), QList<QTreeWidgetItem*>{Node("archive", "calls")});
  ASSERT_FALSE(readyAtChange.empty());
  EXPECT_TRUE(readyAtChange.back());
  EXPECT_TRUE(Node("archive")->isExpanded());  // brought into view
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(mPage->DatasourceSettings(),
            (TSettings{{"connectionstring", kConnection}, {"databasename", "archive"}, {"tablename", "calls"}}));
}

TEST_F(OdbcPage, AGivenQueryWinsOverAGivenTable) {
  Open({{"connectionstring", kConnection}, {"query", "SELECT * FROM contacts"}, {"databasename", "crm"}, {"tablename", "contacts"}});
  EXPECT_TRUE(mPage->RadioButton_UseACustomODBCQuery->isChecked());
  EXPECT_EQ(mPage->Memo_ODBCQuery->toPlainText(), "SELECT * FROM contacts");
  EXPECT_TRUE(mPage->Memo_ODBCQuery->isEnabled());
  EXPECT_TRUE(mPage->Label_TestQuery->isEnabled());
  EXPECT_FALSE(mPage->TreeView_DatabaseTables->isEnabled());
  // The given database and table are left out entirely: the settings name either a query or a
  // table, never both.
  EXPECT_EQ(mPage->DatasourceSettings(), (TSettings{{"connectionstring", kConnection}, {"query", "SELECT * FROM contacts"}}));
  EXPECT_TRUE(mPage->ReadyToProceed());
}

TEST_F(OdbcPage, TheRadioButtonsEnableTheirOwnInputs) {
  Open({{"connectionstring", kConnection}});
  // Planted by hand so that the clearing can be seen; a result belongs to the mode it was obtained
  // in.
  mPage->Label_TestQueryResult->setText(QStringLiteral("earlier result"));
  const int before = mPage.Wizard.StateChanges;
  mPage->RadioButton_UseACustomODBCQuery->click();
  // Only some increase is required, since a switch may report more than one change.
  EXPECT_GT(mPage.Wizard.StateChanges, before);
  EXPECT_FALSE(mPage->TreeView_DatabaseTables->isEnabled());
  EXPECT_TRUE(mPage->Memo_ODBCQuery->isEnabled());
  EXPECT_TRUE(mPage->Label_TestQuery->isEnabled());
  EXPECT_EQ(mPage->Label_TestQueryResult->text(), "");
  mPage->Label_TestQueryResult->setText(QStringLiteral("earlier result"));
  mPage->RadioButton_UseExistingTable->click();
  EXPECT_TRUE(mPage->TreeView_DatabaseTables->isEnabled());
  EXPECT_FALSE(mPage->Memo_ODBCQuery->isEnabled());
  EXPECT_FALSE(mPage->Label_TestQuery->isEnabled());
  EXPECT_EQ(mPage->Label_TestQueryResult->text(), "");
}

TEST_F(OdbcPage, AFailedListingHidesThePanelAndShowsWhy) {
  Open({{"connectionstring", kConnection}});
  // Open's answer has already ended the first request, so a new one is started before the failure
  // is delivered.
  mPage->StartInfoRequest(QStringLiteral("tables"));
  mPage.AnswerInfo(QStringLiteral("[unixODBC][Driver Manager]Data source name not found"), {});
  EXPECT_TRUE(mPage->Panel_ODBCData->isHidden());
  EXPECT_EQ(mPage->StateText(), "[unixODBC][Driver Manager]Data source name not found");
  EXPECT_EQ(mPage->StateLabelDots(), -1);
  EXPECT_FALSE(mPage->ReadyToProceed());
  // The connection string survives a failed listing, so the user can correct it instead of typing
  // it again.
  EXPECT_EQ(mPage->DatasourceSettings(), (TSettings{{"connectionstring", kConnection}}));
  mPage->StartInfoRequest(QStringLiteral("tables"));
  // An answer without "Schema" is handled as a failure even though its reason is empty.
  mPage.AnswerInfo({}, QStringLiteral("{\"DefaultDatabase\":\"crm\"}"));
  EXPECT_TRUE(mPage->Panel_ODBCData->isHidden());
  EXPECT_EQ(mPage->StateText(), T("An error occurred while executing this request"));
}

// ---- readiness and the settings list ----------------------------------------------

enum TChoice { eNoChoice, eTableChosen, eDatabaseChosen, eQueryTyped, eQueryModeEmpty };

// One row describes the page's situation and the result expected from it. Listed false leaves the
// tables request open, so such a row can only use eNoChoice: the tree has no items to select yet.
struct TSettingsCase {
  const char* Name;
  bool Listed;  // the tables answer came
  TChoice Choice;
  bool Ready;
  TSettings Expected;
};

class OdbcSettings : public OdbcPage, public ::testing::WithParamInterface<TSettingsCase> {};

TEST_P(OdbcSettings, HoldOneToThreeEntriesNeverQueryWithTable) {
  const TSettingsCase& row = GetParam();
  mPage->SetDatasourceSettings({{"connectionstring", kConnection}});
  if (row.Listed) mPage.AnswerInfo({}, kTables);
  // The two query choices select a table as well. The page then holds both inputs, and the
  // expected settings show that the mode alone decides which one counts.
  if (row.Choice == eTableChosen || row.Choice == eQueryTyped || row.Choice == eQueryModeEmpty)
    mPage->TreeView_DatabaseTables->setCurrentItem(Node("crm", "companies"));
  if (row.Choice == eDatabaseChosen) mPage->TreeView_DatabaseTables->setCurrentItem(Node("crm"));
  if (row.Choice == eQueryTyped) ChooseCustomQuery(QStringLiteral("SELECT name FROM contacts"));
  if (row.Choice == eQueryModeEmpty) ChooseCustomQuery(QString());
  EXPECT_EQ(mPage->ReadyToProceed(), row.Ready);
  EXPECT_EQ(mPage->DatasourceSettings(), row.Expected);
}

// Must stay below kConnection: objects at namespace scope in one file are built from top to
// bottom, and this one copies the string.
const TSettings kConnectionOnly{{"connectionstring", kConnection}};

// The list has one entry with only a connection, two with a query and three with a table.
// Selecting the database node adds nothing, because a database name without a table is not a
// usable choice.
INSTANTIATE_TEST_SUITE_P(
    Choices, OdbcSettings,
    ::testing::Values(
        TSettingsCase{"WaitingForTables", false, eNoChoice, false, kConnectionOnly},
        TSettingsCase{"NothingChosen", true, eNoChoice, false, kConnectionOnly},
        TSettingsCase{"ADatabaseIsNoTable", true, eDatabaseChosen, false, kConnectionOnly},
        TSettingsCase{"ATable", true, eTableChosen, true,
                      {{"connectionstring", kConnection}, {"databasename", "crm"}, {"tablename", "companies"}}},
        TSettingsCase{"AQueryWithATableSelected", true, eQueryTyped, true,
                      {{"connectionstring", kConnection}, {"query", "SELECT name FROM contacts"}}},
        TSettingsCase{"QueryModeWithoutAQuery", true, eQueryModeEmpty, false, kConnectionOnly}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(OdbcPage, AnEmptyConnectionIsNeverReadyAndAsksNothing) {
  // A query without a connection string gives the page nowhere to run it.
  mPage->SetDatasourceSettings({{"query", "SELECT 1"}});
  EXPECT_TRUE(mPage.Wizard.InfoRequests.empty());
  EXPECT_EQ(mPage->Label_ODBCConnection->text(), T("No ODBC selected"));
  // Delivers tables that were never asked for, to show that even a full listing can't make the
  // page ready without a connection.
  mPage.AnswerInfo({}, kTables);
  EXPECT_FALSE(mPage->ReadyToProceed());
}

// ---- the query test -----------------------------------------------------------------

struct TQueryTestCase {
  const char* Name;
  // The failure text and the answer passed with it; Shown is what the label beside the link must
  // read afterwards.
  QString Reason;
  QString Answer;
  QString Shown;
};

class OdbcQueryTest : public OdbcPage, public ::testing::WithParamInterface<TQueryTestCase> {};

TEST_P(OdbcQueryTest, ShowsTheResultBesideTheLink) {
  Open({{"connectionstring", kConnection}});
  ChooseCustomQuery(QStringLiteral("SELECT name FROM contacts"));
  // A copy taken before the test, compared at the end: testing a query must not send the wizard
  // any command to go on.
  const std::vector<bool> advanced = mPage.Wizard.CommandNext;
  // A simulated mouse click reaches the handler through the label's own event handling, which
  // calling the handler directly would leave out.
  QTest::mouseClick(mPage->Label_TestQuery, Qt::LeftButton);
  ASSERT_EQ(mPage.Wizard.DataRequests.size(), 1u);
  const TPageRecorder::TRequest& request = mPage.Wizard.DataRequests[0];
  // Ten rows are enough to see whether the query runs; the final connection test asks for 50.
  EXPECT_EQ(request.Count, 10);
  EXPECT_EQ(request.Settings, (TSettings{{"connectionstring", kConnection}, {"query", "SELECT name FROM contacts"}}));
  EXPECT_EQ(request.RequestId, mPage->AsyncRequestIdentifier());
  // Both kinds of test are answered through the same call, and the remembered identifier marks
  // this request as a query test.
  EXPECT_TRUE(mPage->TestQueryIds().contains(request.RequestId));
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateWaitingForInfo);
  EXPECT_EQ(mPage->Label_TestQueryResult->text(), T("Testing query"));
  // While the answer is outstanding the page is not ready, although the query itself would be
  // enough to continue.
  EXPECT_FALSE(mPage->ReadyToProceed());

  mPage.AnswerData(GetParam().Reason, GetParam().Answer);
  EXPECT_EQ(mPage->Label_TestQueryResult->text(), GetParam().Shown);
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateIdle);
  // Readiness returns for a failed query too: the test informs the user and does not block the
  // wizard.
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(mPage.Wizard.CommandNext, advanced);
  // Most answers carry fields and rows, yet none may be kept; only the connection test fills the
  // preview.
  EXPECT_TRUE(mPage->PreviewFields().isEmpty());
  EXPECT_EQ(mPage.Clears, 0);
}

// Written without the outer braces, so that a case can add a TotalRecords entry before closing the
// object.
const QString kPreview = QStringLiteral(R"("DatasourceFields":[{"FieldLabel":"Name","Identifier":"name","FieldType":"text"}],"DatasourceRows":[["Anna"]])");

// A count of -1 means the number is unknown and gives "Query ok", while 0 and a missing count both
// give "No records found". A reason is put behind "Query failed"; with no reason and no answer,
// "invalid query" takes its place. An unreadable answer or a count that isn't a whole number shows
// its own message without that prefix.
INSTANTIATE_TEST_SUITE_P(
    Answers, OdbcQueryTest,
    ::testing::Values(
        TQueryTestCase{"CountUnknown", "", "{" + kPreview + ",\"TotalRecords\":-1}", T("Query ok")},
        TQueryTestCase{"NoRecords", "", "{" + kPreview + ",\"TotalRecords\":0}", T("No records found")},
        TQueryTestCase{"ThreeRecords", "", "{" + kPreview + ",\"TotalRecords\":3}", "3 " + T("records found")},
        TQueryTestCase{"NoCountMeansNone", "", "{" + kPreview + "}", T("No records found")},
        TQueryTestCase{"Failure", "near \"SELEC\": syntax error", "", T("Query failed") + ": near \"SELEC\": syntax error"},
        TQueryTestCase{"Neither", "", "", T("Query failed") + ": " + T("invalid query")},
        TQueryTestCase{"CountNotANumber", "", "{\"TotalRecords\":\"many\"}", "\"TotalRecords\" is not a whole number: many"},
        TQueryTestCase{"AnswerNotReadable", "", "<html>", T("An error occurred while executing this request")}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(OdbcPage, TheQueryTestOnlyRunsInQueryMode) {
  Open({{"connectionstring", kConnection}});
  // Table mode is active after Open. Calling the handler directly tests its own check of the mode,
  // while the click below goes to a disabled label, which ignores mouse input.
  mPage->Label_TestQueryClick();
  QTest::mouseClick(mPage->Label_TestQuery, Qt::LeftButton);
  EXPECT_TRUE(mPage.Wizard.DataRequests.empty());
  EXPECT_TRUE(mPage->TestQueryIds().isEmpty());
}

TEST_F(OdbcPage, TheConnectionTestIsCheckedBelowThePanel) {
  Open({{"connectionstring", kConnection}, {"databasename", "crm"}, {"tablename", "contacts"}});
  EXPECT_FALSE(mPage->FinishConfiguration());
  ASSERT_EQ(mPage.Wizard.DataRequests.size(), 1u);
  EXPECT_EQ(mPage.Wizard.DataRequests[0].Count, 50);
  // The placeholder is replaced after translation, so a translated text has to keep $Application
  // as it is.
  EXPECT_EQ(mPage->StateText(), T("Checking $Application").replace("$Application", "ODBC connection"));
  // The panel ends at 77 + 389 = 466, and the label sits 6 pixels below it.
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 472));
  // TotalRecords is missing here. The query test would read that as no records, but the connection
  // test doesn't need the count.
  mPage.AnswerData({}, "{" + kPreview + "}");
  EXPECT_EQ(mPage->StateText(), T("Data read successfully"));
  EXPECT_EQ(mPage.Wizard.CommandNext, std::vector<bool>{true});
  // Unlike the query test, this answer is kept as the preview.
  EXPECT_EQ(mPage->PreviewRows(), (TStringArrayArray{{"Anna"}}));
}

// ---- fields built on another table or query are dropped -----------------------------

struct TClearCase {
  const char* Name;
  // The table or query the page starts with, without the connection string, which the test adds
  // itself.
  TSettings Given;
  const char* Database;  // the table chosen, or null for a query
  const char* Table;
  const char* Query;
  bool Cleared;
};

class OdbcClear : public OdbcPage, public ::testing::WithParamInterface<TClearCase> {};

TEST_P(OdbcClear, OnAChangedTableOrQueryBeforeTheTestAnswer) {
  const TClearCase& row = GetParam();
  TSettings given{{"connectionstring", kConnection}};
  // The connection string must be there first, or the page would have nothing to open.
  given.append(row.Given);
  Open(given);
  if (row.Table) {
    // Clicked even when table mode is already active, so a row works whichever mode its given
    // settings lead to.
    mPage->RadioButton_UseExistingTable->click();
    mPage->TreeView_DatabaseTables->setCurrentItem(Node(row.Database, row.Table));
  } else {
    ChooseCustomQuery(QString::fromUtf8(row.Query));
  }
  mPage->FinishConfiguration();
  // Starting the test must not clear anything yet; earlier fields are dropped only when the answer
  // arrives.
  EXPECT_EQ(mPage.Clears, 0);
  // A failure is used on purpose: the clearing depends on the changed choice and not on whether
  // the test succeeded.
  mPage.AnswerData(QStringLiteral("the test failed"), {});
  EXPECT_EQ(mPage.Clears, row.Cleared ? 1 : 0);
  EXPECT_EQ(mPage->StateText(), "the test failed");
}

// The choice is compared as a whole with the one given. The same table name in another database
// counts as a change, as does choosing a first table or going from a table to a query. Choosing
// again what was given, as in SameTable and SameQuery, keeps the earlier fields.
INSTANTIATE_TEST_SUITE_P(
    Choices, OdbcClear,
    ::testing::Values(
        TClearCase{"SameTable", {{"databasename", "crm"}, {"tablename", "contacts"}}, "crm", "contacts", nullptr, false},
        TClearCase{"OtherTable", {{"databasename", "crm"}, {"tablename", "contacts"}}, "crm", "companies", nullptr, true},
        TClearCase{"SameTableNameOtherDatabase", {{"databasename", "crm"}, {"tablename", "calls"}}, "archive", "calls", nullptr, true},
        TClearCase{"FirstTable", {}, "crm", "contacts", nullptr, true},
        TClearCase{"SameQuery", {{"query", "SELECT 1"}}, nullptr, nullptr, "SELECT 1", false},
        TClearCase{"OtherQuery", {{"query", "SELECT 1"}}, nullptr, nullptr, "SELECT 2", true},
        TClearCase{"TableToQuery", {{"databasename", "crm"}, {"tablename", "contacts"}}, nullptr, nullptr, "SELECT 2", true}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
