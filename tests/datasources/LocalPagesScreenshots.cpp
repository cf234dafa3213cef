// Writes pictures of the spreadsheet, ODBC and text-file pages in their main
// states into the folder named on the command line, for a person to look at,
// and fails when a control's text does not fit or controls overlap. Run at
// both scales.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QTreeWidget>

#include "datasources/local/WizardStepDataSourceSettingsExcelFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsOdbcFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsTextFileFrame.h"
#include "tests/datasources/LocalPageHarness.h"
#include "tests/ui/LayoutCheck.h"

namespace {

// The default database is the second key, so the picture shows one collapsed and one expanded
// branch.
const QString kTables = QStringLiteral(
    R"({"DefaultDatabase":"crm","Schema":{"archive":["old contacts","calls"],"crm":["contacts","companies","invoices"]}})");

// The pictures show the English texts, not the test harness's marked ones.
template <class TPage>
void Untranslated(TLocalPageHarness<TPage>& aPage) {
  // The harness has already filled the page with marked texts by now, so replacing the handler is
  // not enough. TranslateTexts has to run after it to set every caption again.
  aPage->Events().mTranslateEvent.Set([](const QString& aText) { return aText; });
  aPage->TranslateTexts();
}

// Collects the layout problems of all pictures in one counter, so a single instance has to be
// passed through all page functions for the exit code to cover them.
class TScreenshots {
 public:
  // mkpath also creates missing parent folders and succeeds when the folder already exists.
  explicit TScreenshots(const QString& aFolder) : mFolder(aFolder) { QDir().mkpath(aFolder); }

  template <class TPage>
  void Save(const QString& aName, TLocalPageHarness<TPage>& aPage) {
    // The page is a child of the harness's owner widget, so it is the owner that is shown. Pending
    // events are then handled before the grab, so the picture and the layout check see the final
    // geometry.
    aPage.Show();
    QApplication::processEvents();
    aPage->grab().save(mFolder + QLatin1Char('/') + aName + QStringLiteral(".png"));
    QTextStream out(stdout);
    QStringList problems = LayoutProblems(aPage.Page());
    // The base page's help icon is a 16-pixel tool button without text; the
    // check measures it as if it had a caption beside its icon.
    problems.removeAll(QStringLiteral("Image_HelpPdf: text \"\" does not fit"));
    for (const QString& problem : problems) out << aName << ": " << problem << Qt::endl;
    mProblems += int(problems.size());
  }
  int Problems() const { return mProblems; }

 private:
  QString mFolder;
  int mProblems = 0;
};

// The calls build on each other: each picture shows the state left by the steps before it, so
// moving a step changes the later pictures.
void Excel(TScreenshots& aShots) {
  TLocalPageHarness<TWizardStepDataSourceSettingsExcelFrame> page("excel");
  Untranslated(page);
  aShots.Save(QStringLiteral("excel-no-file"), page);
  page.ChooseFile(QStringLiteral("/home/anna/Documents/customers 2024.xlsx"));
  page->Button_ChooseFile->click();
  // Taken before AnswerInfo, while the request is still open, which is the only moment the reading
  // message is visible.
  aShots.Save(QStringLiteral("excel-reading-sheets"), page);
  page.AnswerInfo({}, QStringLiteral(R"({"Sheets":["Contacts$","Notes 2024$","Old contacts$"]})"));
  page->ComboBox_Sheets->setCurrentIndex(0);
  aShots.Save(QStringLiteral("excel-sheets"), page);
  page.ChooseFile(QStringLiteral("//fileserver/shared/customers.xlsx"));
  page->Button_ChooseFile->click();
  aShots.Save(QStringLiteral("excel-network-refused"), page);
}

void Odbc(TScreenshots& aShots) {
  TLocalPageHarness<TWizardStepDataSourceSettingsOdbcFrame> page("adodb");
  Untranslated(page);
  aShots.Save(QStringLiteral("odbc-no-connection"), page);
  // A connection string in the settings makes the page ask for its tables by itself; the named
  // table can only be selected once the answer comes.
  page->SetDatasourceSettings({{"connectionstring", "Driver=SQLite3;Database=/home/anna/crm.db;UID=anna;PWD=geheim"},
                               {"databasename", "crm"},
                               {"tablename", "companies"}});
  aShots.Save(QStringLiteral("odbc-checking"), page);
  page.AnswerInfo({}, kTables);
  aShots.Save(QStringLiteral("odbc-tables"), page);
  page->RadioButton_UseACustomODBCQuery->click();
  page->Memo_ODBCQuery->setPlainText(QStringLiteral("SELECT name, phone FROM contacts WHERE phone IS NOT NULL"));
  // Calls the link's handler directly. It acts only in query mode, so the radio button has to be
  // clicked first.
  page->Label_TestQueryClick();
  page.AnswerData({}, QStringLiteral(R"({"DatasourceFields":[],"DatasourceRows":[],"TotalRecords":3})"));
  aShots.Save(QStringLiteral("odbc-query-tested"), page);
  // Left unanswered on purpose, so that the page stays in its checking state for the last picture.
  page->FinishConfiguration();
  aShots.Save(QStringLiteral("odbc-checking-connection"), page);
}

void TextFile(TScreenshots& aShots) {
  TLocalPageHarness<TWizardStepDataSourceSettingsTextFileFrame> page("csv/text file");
  Untranslated(page);
  aShots.Save(QStringLiteral("textfile-no-file"), page);
  // Stored settings are used here instead of the dialog, so the check can be started without a
  // click.
  page->SetDatasourceSettings({{"filename", "/home/anna/Documents/export.csv"}});
  page->FinishConfiguration();
  aShots.Save(QStringLiteral("textfile-checking"), page);
  page.ChooseFile(QStringLiteral("\\\\fileserver\\shared\\export.csv"));
  page->Button_ChooseFile->click();
  aShots.Save(QStringLiteral("textfile-network-refused"), page);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable when the application object is built, so it must be set before that. A
  // platform already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  TScreenshots shots(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("local-pages-screenshots"));
  Excel(shots);
  Odbc(shots);
  TextFile(shots);
  // Reduced to 0 or 1 because many systems keep only the low eight bits of an exit code: 256
  // problems would otherwise read as success.
  return shots.Problems() == 0 ? 0 : 1;
}
