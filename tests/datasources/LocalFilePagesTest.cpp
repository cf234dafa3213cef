/*
 * Drives the two file-choosing pages through their buttons and compares the labels, settings and
 * wizard requests that follow. The harness replaces the file dialog and records what a page asks
 * of the wizard, so a test plays both the user and the answering service. For a spreadsheet the
 * path is to choose a file, request its sheets, answer, pick a sheet and then run the test read; a
 * text file needs no listing and is ready at once. Parameterized suites cover the sheet names, the
 * failed listings and the text settings.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "datasources/local/WizardStepDataSourceSettingsExcelFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsTextFileFrame.h"
#include "tests/datasources/LocalPageHarness.h"

// The spreadsheet and text-file pages: choosing a file, the sheet list and
// what each page hands the wizard.

namespace {

using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;
// Spelled with forward slashes, while the text-file test further down uses backslashes, so each
// page is tried with one spelling of a network path.
const QString kNetworkFile = QStringLiteral("//fileserver/contacts/customers.xlsx");

// The harness marks translated texts, so an expected caption goes through the same marking. A
// caption that the page left untranslated then fails the comparison.
QString T(const char* aText) { return TPageRecorder::Translated(QString::fromUtf8(aText)); }

// A fatal failure in SetUp makes gtest skip the test body. That matters because the harness leaves
// its page pointer null when the pool builds another type, and the tests dereference it without
// checking.
class ExcelPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mPage.Built());
    ASSERT_TRUE(mFolder.isValid());
  }
  // Only a path: no test writes this file, so the expectations hold only while the page accepts a
  // name without looking for the file on disk.
  QString LocalFile() const { return mFolder.filePath(QStringLiteral("contacts.xlsx")); }
  // A file chosen and its sheets listed.
  void ListSheets(const QString& aSheetsJson) {
    // The dialog's answer has to be installed before the click, because the click opens the dialog
    // and reads the answer at once.
    mPage.ChooseFile(LocalFile());
    mPage->Button_ChooseFile->click();
    // The argument is pasted in as raw JSON, so it must be a complete array: ["Contacts$"] becomes
    // {"Sheets":["Contacts$"]}. Answering also clears the page's request identifier, so a later
    // answer needs a new request first.
    mPage.AnswerInfo({}, QStringLiteral("{\"Sheets\":%1}").arg(aSheetsJson));
  }

  QTemporaryDir mFolder;
  TLocalPageHarness<TWizardStepDataSourceSettingsExcelFrame> mPage{"excel"};
};

TEST_F(ExcelPage, ShowsItsControlsWhereTheyBelong) {
  EXPECT_EQ(mPage->Label_Header->text(), T("Choose the excel file containing the contact information"));
  EXPECT_EQ(mPage->Button_ChooseFile->geometry(), QRect(12, 46, 128, 25));
  EXPECT_EQ(mPage->Button_ChooseFile->text(), T("Choose file"));
  EXPECT_EQ(mPage->Label_FileName->pos(), QPoint(146, 51));
  EXPECT_EQ(mPage->Label_FileName->text(), T("No file selected"));
  EXPECT_FALSE(mPage->Label_FileName->isEnabled());
  EXPECT_EQ(mPage->Label_Sheets->pos(), QPoint(12, 82));
  EXPECT_TRUE(mPage->Label_Sheets->isHidden());
  EXPECT_EQ(mPage->ComboBox_Sheets->geometry(), QRect(12, 100, 301, 21));
  EXPECT_FALSE(mPage->ComboBox_Sheets->isEditable());
  EXPECT_TRUE(mPage->ComboBox_Sheets->isHidden());
  EXPECT_EQ(mPage->OpenDialog_ExcelFile.Filter(), "Excel files|*.xls;*.xlsx|All files|*.*");
  EXPECT_EQ(mPage->HelpPdf(), "Excel.pdf");
  // 75 applies while the sheet list is hidden. Once sheets are listed the value is 125, just under
  // the combo box, which ends at 100 + 21 = 121.
  EXPECT_EQ(mPage->GetStateLabelTop(), 75);
  EXPECT_FALSE(mPage->ReadyToProceed());
  // The File entry is handed over even before a file is chosen; the Sheet entry appears only with
  // a selected sheet.
  EXPECT_EQ(mPage.SettingNames(), QStringList{"File"});
}

TEST_F(ExcelPage, ACancelledChoiceChangesNothing) {
  mPage->SetDatasourceSettings({{"File", LocalFile()}});
  // Counted after the settings are given, because giving a file already sends a request for its
  // sheets.
  const size_t asked = mPage.Wizard.InfoRequests.size();
  mPage.ChooseFile(QString());
  mPage->Button_ChooseFile->click();
  EXPECT_EQ(mPage.Clears, 0);
  EXPECT_EQ(mPage.Wizard.InfoRequests.size(), asked);
  EXPECT_EQ(mPage->Label_FileName->text(), LocalFile());
  EXPECT_EQ(mPage.Setting("File"), LocalFile());
}

TEST_F(ExcelPage, AChosenFileDropsEarlierResultsAndAsksForItsSheets) {
  mPage.ChooseFile(LocalFile());
  mPage->Button_ChooseFile->click();
  // The dialog's own filter notation is converted for Qt: bars become parentheses and double
  // semicolons, the semicolon between patterns becomes a space, and *.* becomes *.
  EXPECT_EQ(mPage.ShownFilters, "Excel files (*.xls *.xlsx);;All files (*)");
  EXPECT_EQ(mPage.Clears, 1);
  EXPECT_EQ(mPage->Label_FileName->text(), LocalFile());
  // Has to be an ASSERT, since back() on an empty vector is undefined.
  ASSERT_EQ(mPage.Wizard.InfoRequests.size(), 1u);
  const TPageRecorder::TRequest& request = mPage.Wizard.InfoRequests.back();
  EXPECT_EQ(request.Type, "excel");
  EXPECT_EQ(request.Info, "Sheets");
  EXPECT_EQ(request.RequestId, mPage->AsyncRequestIdentifier());
  EXPECT_EQ(request.Settings, (TSettings{{"File", LocalFile()}}));
  EXPECT_EQ(mPage->StateText(), T("Reading Excel file sheets"));
  EXPECT_EQ(mPage->StateLabelDots(), 0);
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 75));
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(ExcelPage, AFileOnTheNetworkIsRefused) {
  // Start from a file that was accepted and listed, so that the refusal has a name, a sheet list
  // and a request count to act on.
  ListSheets(QStringLiteral("[\"Contacts$\"]"));
  mPage.ChooseFile(kNetworkFile);
  mPage->Button_ChooseFile->click();
  // One clear for the accepted file and one for the refused one: a refusal drops earlier results
  // as well.
  EXPECT_EQ(mPage.Clears, 2);
  EXPECT_EQ(mPage->FileName(), "");
  EXPECT_EQ(mPage->Label_FileName->text(), T("No file selected"));
  EXPECT_EQ(mPage->StateText(), T("Unable to read files from the network"));
  EXPECT_EQ(mPage->StateLabelDots(), -1);
  // The refusal is shown at 82, not at the 75 used while sheets are being read.
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 82));
  // Still the single request from the accepted file; the network path never reaches the wizard.
  EXPECT_EQ(mPage.Wizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mPage->ComboBox_Sheets->count(), 0);
  EXPECT_TRUE(mPage->SheetNames().isEmpty());
  EXPECT_FALSE(mPage->ReadyToProceed());
  EXPECT_EQ(mPage.SettingNames(), QStringList{"File"});
}

// ---- the sheet list ---------------------------------------------------------------

struct TSheetCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* Name;
  const char* Reported;  // the "Sheets" array
  const char* Given;     // "Sheet" given to the page
  QStringList Listed;
  // Index into Listed, or -1 when the given sheet matches none of them.
  int Selected;
  const char* Sheet;     // the setting handed back; null when none
};

class ExcelSheetList : public ExcelPage, public ::testing::WithParamInterface<TSheetCase> {};

TEST_P(ExcelSheetList, ListsWithoutTheDollarAndHandsBackTheReportedName) {
  const TSheetCase& sheet = GetParam();
  // The sheet is given before the same file is chosen again, so the case also shows that the
  // wanted sheet survives that choice and is applied when the list arrives.
  mPage->SetDatasourceSettings({{"File", LocalFile()}, {"Sheet", QString::fromUtf8(sheet.Given)}});
  ListSheets(QString::fromUtf8(sheet.Reported));
  QStringList listed;
  for (int i = 0; i < mPage->ComboBox_Sheets->count(); ++i) listed.append(mPage->ComboBox_Sheets->itemText(i));
  EXPECT_EQ(listed, sheet.Listed);
  EXPECT_EQ(mPage->ComboBox_Sheets->currentIndex(), sheet.Selected);
  EXPECT_FALSE(mPage->ComboBox_Sheets->isHidden());
  EXPECT_FALSE(mPage->Label_Sheets->isHidden());
  // A null Sheet means that nothing is selected, and without a selection the page must not let the
  // wizard continue.
  EXPECT_EQ(mPage->ReadyToProceed(), sheet.Sheet != nullptr);
  if (sheet.Sheet)
    EXPECT_EQ(mPage.SettingNames(), (QStringList{"File", "Sheet"}));
  else
    EXPECT_EQ(mPage.SettingNames(), QStringList{"File"});
  // Setting gives an empty text for a missing entry, so this line alone can't tell a missing Sheet
  // from an empty one. The check on the names above does that.
  EXPECT_EQ(mPage.Setting("Sheet"), QString::fromUtf8(sheet.Sheet ? sheet.Sheet : ""));
  EXPECT_EQ(mPage->StateText(), "");
  EXPECT_EQ(mPage->GetStateLabelTop(), 125);
}

// The combo box shows a name without its last dollar, while the setting keeps the name as
// reported. Given "Notes 2024" therefore selects index 1 and hands back "Notes 2024$". Only one
// dollar is cut: "Cost$$" is listed as "Cost$", and a lone "$" as an empty text that still takes
// up a row.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ExcelSheetList,
    ::testing::Values(
        TSheetCase{"GivenWithDollar", R"(["Contacts$","Notes 2024$"])", "Notes 2024$", {"Contacts", "Notes 2024"}, 1, "Notes 2024$"},
        TSheetCase{"GivenWithoutDollar", R"(["Contacts$","Notes 2024$"])", "Notes 2024", {"Contacts", "Notes 2024"}, 1, "Notes 2024$"},
        TSheetCase{"GivenNoLongerThere", R"(["Contacts$","Notes 2024$"])", "Gone$", {"Contacts", "Notes 2024"}, -1, nullptr},
        TSheetCase{"NoneGiven", R"(["Contacts$"])", "", {"Contacts"}, -1, nullptr},
        TSheetCase{"NamesWithoutDollar", R"(["Plain","Other"])", "Plain", {"Plain", "Other"}, 0, "Plain"},
        TSheetCase{"OnlyTheLastDollarIsCut", R"(["Cost$$","$"])", "Cost$$", {"Cost$", ""}, 0, "Cost$$"},
        TSheetCase{"NoSheets", R"([])", "Contacts$", {}, -1, nullptr}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ExcelPage, ChoosingASheetMakesThePageReady) {
  ListSheets(QStringLiteral("[\"Contacts$\",\"Notes 2024$\"]"));
  // Choosing and listing can report state changes of their own, so only the difference caused by
  // the selection is checked.
  const int before = mPage.Wizard.StateChanges;
  mPage->ComboBox_Sheets->setCurrentIndex(1);
  EXPECT_EQ(mPage.Wizard.StateChanges, before + 1);
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(mPage->DatasourceSettings(), (TSettings{{"File", LocalFile()}, {"Sheet", "Notes 2024$"}}));
}

// Reason is the failure text passed along with the answer and Result the answer itself; Shown is
// what the state label must then read.
struct TSheetFailureCase {
  const char* Name;
  QString Reason;
  QString Result;
  QString Shown;
};

class ExcelSheetFailure : public ExcelPage, public ::testing::WithParamInterface<TSheetFailureCase> {};

TEST_P(ExcelSheetFailure, HidesTheListAndShowsWhy) {
  ListSheets(QStringLiteral("[\"Contacts$\"]"));
  // With a sheet selected the page is ready, so the checks below prove that a failed listing takes
  // that readiness away again.
  mPage->ComboBox_Sheets->setCurrentIndex(0);
  // The earlier answer cleared the request identifier, so a second request is started before it is
  // answered with the failure.
  mPage->StartInfoRequest(QStringLiteral("Sheets"));
  mPage.AnswerInfo(GetParam().Reason, GetParam().Result);
  EXPECT_TRUE(mPage->ComboBox_Sheets->isHidden());
  EXPECT_TRUE(mPage->Label_Sheets->isHidden());
  EXPECT_EQ(mPage->StateText(), GetParam().Shown);
  EXPECT_EQ(mPage->StateLabelDots(), -1);
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 75));
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateIdle);
  EXPECT_FALSE(mPage->ReadyToProceed());
  EXPECT_EQ(mPage.SettingNames(), QStringList{"File"});
}

// A given reason is shown word for word, without translation. When the reason is empty but the
// answer is empty or has no "Sheets", the page falls back to its own translated message.
INSTANTIATE_TEST_SUITE_P(
    Failures, ExcelSheetFailure,
    ::testing::Values(
        TSheetFailureCase{"ServiceUnreachable", "Failed to send message to the Recognition Configuration Service", "",
                          "Failed to send message to the Recognition Configuration Service"},
        TSheetFailureCase{"NotASpreadsheet", "Not a spreadsheet: contacts.xlsx", "", "Not a spreadsheet: contacts.xlsx"},
        TSheetFailureCase{"NoSheetsInTheAnswer", "", "{\"Tables\":[]}", T("An error occurred while executing this request")},
        TSheetFailureCase{"NoAnswer", "", "", T("An error occurred while executing this request")}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ExcelPage, AGivenFileListsItsSheetsAgain) {
  mPage->SetDatasourceSettings({{"File", LocalFile()}, {"Sheet", "Contacts$"}, {"Other", "x"}});
  EXPECT_EQ(mPage->Label_FileName->text(), LocalFile());
  ASSERT_EQ(mPage.Wizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mPage.Wizard.InfoRequests[0].Info, "Sheets");
  // Filling the page from stored settings is not a new choice, so results read earlier are kept.
  EXPECT_EQ(mPage.Clears, 0);
  // Empty settings reset the label and send nothing, which is why the request count below stays at
  // 1.
  mPage->SetDatasourceSettings({});
  EXPECT_EQ(mPage->Label_FileName->text(), T("No file selected"));
  EXPECT_EQ(mPage.Wizard.InfoRequests.size(), 1u);
}

TEST_F(ExcelPage, TheTestIsCheckedBelowTheListAndReadsAsAFile) {
  ListSheets(QStringLiteral("[\"Contacts$\"]"));
  mPage->ComboBox_Sheets->setCurrentIndex(0);
  // Returns false because the outcome is still open: the page has only sent a request for 50 rows.
  // The wizard gets its command to go on when the rows arrive.
  EXPECT_FALSE(mPage->FinishConfiguration());
  ASSERT_EQ(mPage.Wizard.DataRequests.size(), 1u);
  EXPECT_EQ(mPage.Wizard.DataRequests[0].Count, 50);
  EXPECT_EQ(mPage.Wizard.DataRequests[0].Settings, (TSettings{{"File", LocalFile()}, {"Sheet", "Contacts$"}}));
  EXPECT_EQ(mPage->StateText(), T("Checking file"));
  EXPECT_EQ(mPage->StateLabelDots(), 0);
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 125));
  mPage.AnswerData({}, R"({"DatasourceFields":[{"FieldLabel":"Name","Identifier":"Name","FieldType":"text"}],"DatasourceRows":[["Anna"]]})");
  EXPECT_EQ(mPage->StateText(), T("File read successfully"));
  EXPECT_EQ(mPage.Wizard.CommandNext, std::vector<bool>{true});
}

// ---- the text file ----------------------------------------------------------------

class TextFilePage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mPage.Built()); }
  // As on the spreadsheet page, the file is never written, so only its name matters here.
  QString LocalFile() const { return mFolder.filePath(QStringLiteral("contacts.csv")); }

  QTemporaryDir mFolder;
  TLocalPageHarness<TWizardStepDataSourceSettingsTextFileFrame> mPage{"csv/text file"};
};

TEST_F(TextFilePage, ShowsItsControlsWhereTheyBelong) {
  EXPECT_EQ(mPage->Label_Header->text(), T("Choose the import file containing the contact information"));
  EXPECT_EQ(mPage->Button_ChooseFile->geometry(), QRect(12, 46, 128, 25));
  EXPECT_EQ(mPage->Button_ChooseFile->text(), T("Choose file"));
  EXPECT_EQ(mPage->Label_FileName->pos(), QPoint(146, 51));
  EXPECT_EQ(mPage->Label_FileName->text(), T("No file selected"));
  EXPECT_FALSE(mPage->Label_FileName->isEnabled());
  EXPECT_EQ(mPage->OpenDialog_TextFile.Filter(), "Export files|*.csv;*.txt|All files|*.*");
  EXPECT_EQ(mPage->HelpPdf(), "");
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(TextFilePage, ALocalFileStartsTheTestByItself) {
  mPage.ChooseFile(LocalFile());
  mPage->Button_ChooseFile->click();
  EXPECT_EQ(mPage.ShownFilters, "Export files (*.csv *.txt);;All files (*)");
  EXPECT_EQ(mPage.Clears, 1);
  EXPECT_EQ(mPage->Label_FileName->text(), LocalFile());
  // The label sits at 77 after the choice and moves to 75 once the check runs.
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 77));
  EXPECT_TRUE(mPage->ReadyToProceed());
  // Choosing the file sends one command with false. The command that follows a successful read
  // carries true, as in the spreadsheet test above.
  EXPECT_EQ(mPage.Wizard.CommandNext, std::vector<bool>{false});
  EXPECT_TRUE(mPage.Wizard.InfoRequests.empty());
  mPage->FinishConfiguration();
  EXPECT_EQ(mPage->StateText(), T("Checking file"));
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 75));
  // An answer with no fields and no rows still counts as a successful read.
  mPage.AnswerData({}, R"({"DatasourceFields":[],"DatasourceRows":[]})");
  EXPECT_EQ(mPage->StateText(), T("File read successfully"));
}

TEST_F(TextFilePage, AFileOnTheNetworkIsRefusedAndNotTested) {
  // After C++ escaping the path reads \\fileserver\contacts\customers.csv.
  mPage.ChooseFile(QStringLiteral("\\\\fileserver\\contacts\\customers.csv"));
  mPage->Button_ChooseFile->click();
  EXPECT_EQ(mPage.Clears, 1);
  EXPECT_EQ(mPage->FileName(), "");
  EXPECT_EQ(mPage->StateText(), T("Unable to read files from the network"));
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 77));
  // The command that would start the test is withheld, in contrast to the local file above.
  EXPECT_TRUE(mPage.Wizard.CommandNext.empty());
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(TextFilePage, ACancelledChoiceChangesNothing) {
  // This page's key is "filename" in lower case, where the spreadsheet page uses "File".
  mPage->SetDatasourceSettings({{"filename", LocalFile()}});
  mPage.ChooseFile(QString());
  mPage->Button_ChooseFile->click();
  EXPECT_EQ(mPage.Clears, 0);
  EXPECT_TRUE(mPage.Wizard.CommandNext.empty());
  EXPECT_EQ(mPage.Setting("filename"), LocalFile());
}

struct TTextSettingsCase {
  const char* Name;
  TSettings Given;
  TSettings Returned;
};

class TextFileSettings : public TextFilePage, public ::testing::WithParamInterface<TTextSettingsCase> {};

TEST_P(TextFileSettings, CarriesTheSeparatorAndDelimiterThrough) {
  mPage->SetDatasourceSettings(GetParam().Given);
  EXPECT_EQ(mPage->DatasourceSettings(), GetParam().Returned);
}

// The page returns a fixed order of filename, FieldSeparator, TextDelimiter, whatever the order
// given: the third case passes them reversed. An empty separator or delimiter is dropped, but
// filename stays in the list even when it is empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, TextFileSettings,
    ::testing::Values(
        TTextSettingsCase{"FileOnly", {{"filename", "/data/a.csv"}}, {{"filename", "/data/a.csv"}}},
        TTextSettingsCase{"Semicolon",
                          {{"filename", "/data/a.csv"}, {"FieldSeparator", ";"}},
                          {{"filename", "/data/a.csv"}, {"FieldSeparator", ";"}}},
        TTextSettingsCase{"BothInTheirOrder",
                          {{"TextDelimiter", "'"}, {"FieldSeparator", "\t"}, {"filename", "/data/a.txt"}},
                          {{"filename", "/data/a.txt"}, {"FieldSeparator", "\t"}, {"TextDelimiter", "'"}}},
        TTextSettingsCase{"EmptyValuesAreLeftOut",
                          {{"filename", "/data/a.csv"}, {"FieldSeparator", ""}, {"TextDelimiter", ""}},
                          {{"filename", "/data/a.csv"}}},
        TTextSettingsCase{"NothingGiven", {}, {{"filename", ""}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
