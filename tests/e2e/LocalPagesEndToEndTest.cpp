#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/RecognitionWizardLink.h"
#include "app/VantiroConfiguration2014.h"
#include "app/service/LocalServiceLink.h"
#include "comm/pipe/RUCSApi.h"
#include "datasources/local/ConnectionStringPrompt.h"
#include "datasources/local/OpenFileDialog.h"
#include "datasources/local/WizardStepDataSourceSettingsExcelFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsOdbcFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsTextFileFrame.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/pipe/OdbcTestDatabase.h"
#include "tests/pipe/PipeTestSupport.h"
#include "tests/wizard/WizardDriver.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"
#include "wizard/VantiroConfiguration2014WizardForm.h"

// The local settings pages in the real wizard of the real controller: the
// page asks over the pipe, the local-service simulator opens the real file or
// database and answers, and the page lists sheets or tables and its preview.
namespace {

const QString kShippedPresets = QStringLiteral(RCT_BIN_DIR "/applications");
const QString kTextFile = QStringLiteral(RCT_SOURCE_DIR "/tests/pipe/fixtures/contacts.csv");

bool Contains(const TStringArrayArray& aRows, const QString& aCell) {
  for (const QStringList& row : aRows)
    if (row.contains(aCell)) return true;
  return false;
}

class LocalPagesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mController = std::make_unique<TVantiroConfiguration2014>();
    mController->Start({"username=demo@example.com", "password=demo"});
    TRecognitionWizardLink& link = mController->RecognitionWizard();
    link.SetModal(false);
    link.SetTell([this](QWidget*, const QString& aText) { mTold.append(aText); });
    Wizard().SetApplicationFolder(kShippedPresets);
  }
  void TearDown() override {
    TOpenFileDialog::SetPrompt({});
    SetConnectionStringPrompt({});
    if (mController) Wizard().hide();
  }
  void StartService() {
    mService = std::make_unique<TRunningProgram>(
        QStringLiteral(RCT_LOCAL_SERVICE_SIM),
        QStringList{"--state-file", QString::fromUtf8(mEnvironment.User().Path("service.json"))});
    ASSERT_TRUE(ProcessEventsUntil(
        [this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == "demo@example.com"; }))
        << mService->Output().toStdString();
  }
  TVantiroConfiguration2014WizardForm& Wizard() { return mController->RecognitionWizard().WizardForm(); }
  TWizardStepFrame* Shown() { return Wizard().VisibleStep(); }
  // A custom application's settings page of the base method with this caption.
  template <class TPage>
  TPage* OpenPage(const char* aMethod) {
    auto* add = mController->ConfigurationForm().findChild<QWidget*>("ActionAddReplicator");
    if (!add) return nullptr;
    static_cast<TKeyPressPanel*>(add)->Click();
    auto* application = dynamic_cast<TWizardStepApplicationFrame*>(Shown());
    if (!application) return nullptr;
    application->Button_CustomApplication->click();
    auto* types = dynamic_cast<TWizardStepDataSourceTypeFrame*>(Shown());
    if (!types || !ClickCommandLink(types->Panel_BaseMethods, QString::fromUtf8(aMethod))) return nullptr;
    return dynamic_cast<TPage*>(Shown());
  }
  bool FieldsStepShown() {
    return ProcessEventsUntil(
        [this] { return Shown() && Shown()->StepType() == eVantiro2014ConfigurationStepDatasourceFields; });
  }
  QString ServiceOutput() const { return mService ? mService->Output() : QString(); }

  TEndToEndEnvironment mEnvironment;
  std::unique_ptr<TVantiroConfiguration2014> mController;
  std::unique_ptr<TRunningProgram> mService;
  QStringList mTold;
  QTemporaryDir mFolder;
};

TEST_F(LocalPagesEndToEnd, AnExcelFileListsItsSheetsAndIsRead) {
  StartService();
  const QString workbook = mFolder.filePath(QStringLiteral("contacts.xlsx"));
  ASSERT_EQ(QProcess::execute(QStringLiteral(RCT_XLSX_TEST_WRITER), {workbook, QStringLiteral("shared")}), 0);
  auto* page = OpenPage<TWizardStepDataSourceSettingsExcelFrame>("Excel file");
  ASSERT_NE(page, nullptr);
  TOpenFileDialog::SetPrompt([&workbook](QWidget*, const QString&) { return workbook; });
  page->Button_ChooseFile->click();
  ASSERT_TRUE(ProcessEventsUntil([page] { return !page->ComboBox_Sheets->isHidden(); }))
      << page->StateText().toStdString() << ServiceOutput().toStdString();
  ASSERT_EQ(page->ComboBox_Sheets->count(), 2);
  EXPECT_EQ(page->ComboBox_Sheets->itemText(0), "Contacts");
  EXPECT_EQ(page->ComboBox_Sheets->itemText(1), "Notes 2024");
  EXPECT_EQ(page->SheetNames(), (QStringList{"Contacts$", "Notes 2024$"}));
  EXPECT_FALSE(Wizard().Button_Next->isEnabled());

  page->ComboBox_Sheets->setCurrentIndex(0);
  ASSERT_TRUE(Wizard().Button_Next->isEnabled());
  Wizard().Button_Next->click();
  ASSERT_TRUE(FieldsStepShown()) << page->StateText().toStdString();
  EXPECT_EQ(page->StateText(), "File read successfully");
  EXPECT_TRUE(Contains(page->PreviewRows(), "Anna de Vries"));
  EXPECT_TRUE(Contains(page->PreviewRows(), "31612345678")) << "a phone number stored as a number reads as digits";
  EXPECT_TRUE(mTold.isEmpty()) << mTold.join('\n').toStdString();
}

TEST_F(LocalPagesEndToEnd, AnOdbcDatabaseListsItsTablesTestsAQueryAndIsRead) {
  StartService();
  const TOdbcTestDatabase database;
  ASSERT_FALSE(database.ConnectionString().isEmpty()) << "no SQLite ODBC driver";
  auto* page = OpenPage<TWizardStepDataSourceSettingsOdbcFrame>("ODBC connection");
  ASSERT_NE(page, nullptr);
  SetConnectionStringPrompt([&database](QWidget*, const QString&) {
    return TConnectionStringPromptResult{true, database.ConnectionString()};
  });
  page->Button_ODBCConfigure->click();
  ASSERT_TRUE(ProcessEventsUntil([page] { return !page->Panel_ODBCData->isHidden(); }))
      << page->StateText().toStdString() << ServiceOutput().toStdString();
  QTreeWidget* tree = page->TreeView_DatabaseTables;
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* defaultDatabase = tree->topLevelItem(0);
  EXPECT_TRUE(defaultDatabase->isExpanded());
  QStringList tables;
  for (int i = 0; i < defaultDatabase->childCount(); ++i) tables.append(defaultDatabase->child(i)->text(0));
  EXPECT_TRUE(tables.contains("contacts")) << tables.join(',').toStdString();
  EXPECT_TRUE(tables.contains("we\"ird")) << tables.join(',').toStdString();

  page->RadioButton_UseACustomODBCQuery->click();
  page->Memo_ODBCQuery->setPlainText(QStringLiteral("SELECT name FROM contacts WHERE note IS NOT NULL"));
  QTest::mouseClick(page->Label_TestQuery, Qt::LeftButton);
  ASSERT_TRUE(ProcessEventsUntil([page] { return page->State() == eDataSourceSettingsFrameStateIdle; }));
  EXPECT_EQ(page->Label_TestQueryResult->text(), "2 records found");
  EXPECT_TRUE(page->PreviewRows().isEmpty());

  page->RadioButton_UseExistingTable->click();
  for (int i = 0; i < defaultDatabase->childCount(); ++i)
    if (defaultDatabase->child(i)->text(0) == QLatin1String("contacts")) tree->setCurrentItem(defaultDatabase->child(i));
  ASSERT_TRUE(Wizard().Button_Next->isEnabled());
  Wizard().Button_Next->click();
  ASSERT_TRUE(FieldsStepShown()) << page->StateText().toStdString();
  EXPECT_EQ(page->StateText(), "Data read successfully");
  EXPECT_TRUE(Contains(page->PreviewRows(), "Bram Jansen"));
  EXPECT_EQ(page->DatasourceSettings().size(), 3);
}

TEST_F(LocalPagesEndToEnd, AChosenTextFileIsTestedAtOnce) {
  StartService();
  auto* page = OpenPage<TWizardStepDataSourceSettingsTextFileFrame>("Text file");
  ASSERT_NE(page, nullptr);
  TOpenFileDialog::SetPrompt([](QWidget*, const QString&) { return kTextFile; });
  page->Button_ChooseFile->click();
  ASSERT_TRUE(FieldsStepShown()) << page->StateText().toStdString() << ServiceOutput().toStdString();
  EXPECT_EQ(page->StateText(), "File read successfully");
  EXPECT_TRUE(Contains(page->PreviewRows(), "Jansen, Anna"));
}

TEST_F(LocalPagesEndToEnd, WithoutTheServiceTheSheetListStaysHidden) {
  const QString workbook = mFolder.filePath(QStringLiteral("contacts.xlsx"));
  ASSERT_EQ(QProcess::execute(QStringLiteral(RCT_XLSX_TEST_WRITER), {workbook, QStringLiteral("shared")}), 0);
  auto* page = OpenPage<TWizardStepDataSourceSettingsExcelFrame>("Excel file");
  ASSERT_NE(page, nullptr);
  TOpenFileDialog::SetPrompt([&workbook](QWidget*, const QString&) { return workbook; });
  page->Button_ChooseFile->click();
  ASSERT_TRUE(ProcessEventsUntil([page] { return page->State() == eDataSourceSettingsFrameStateIdle; }));
  EXPECT_EQ(page->StateText(), "Failed to send message to the Recognition Configuration Service");
  EXPECT_TRUE(page->ComboBox_Sheets->isHidden());
  EXPECT_TRUE(page->Label_Sheets->isHidden());
  EXPECT_FALSE(Wizard().Button_Next->isEnabled());
}

}  // namespace
