/*
 * Runs every page named in a tab-separated table through the same checks: the order and kind of
 * its settings, reading them back into a fresh page, and which inputs are required. The table is
 * read once and turned into test parameters, so a new row brings its own tests. Types marked with
 * a dash are left out of those checks, and a separate test makes sure that they get a page too.
 * Filling in a page comes first in each check, since the expectations assume typed values rather
 * than defaults.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <ostream>

#include "datasources/SignedInTenant.h"
#include "datasources/VantiroConfiguration2014Datasource.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "datasources/oauth/OAuthPageRow.h"
#include "platform/SystemSettings.h"

// Every type through the pool against a table of the settings each page
// sends, written down apart from the page rows it checks.

namespace {

using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;

struct TTableRow {
  int Position = 0;
  QString Identifier;
  QString Page;               // "-": built elsewhere
  // There is always at least one set, possibly empty, so first() may be called without a check.
  QList<QStringList> Sets;    // settings in order, per alternative set
  // Identifiers marked with a question mark in the table; the mark itself is removed.
  QSet<QString> Optional;
};

// GoogleTest finds this by argument type and prints the identifier instead of the raw bytes of the
// row.
void PrintTo(const TTableRow& aRow, std::ostream* aOut) { *aOut << aRow.Identifier.toStdString(); }

std::vector<TTableRow> ReadTable() {
  QFile file(QStringLiteral(RCT_SOURCE_DIR "/tests/datasources/ConnectorSettingsTable.tsv"));
  std::vector<TTableRow> rows;
  // An unreadable file gives an empty table and so no page tests at all; the count comparison with
  // the pool then fails.
  if (!file.open(QIODevice::ReadOnly)) return rows;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList cells = line.split(QLatin1Char('\t'));
    TTableRow row{cells[0].toInt(), cells[1], cells[2]};
    // Semicolons separate sets and commas separate settings: A,B?;C gives the sets A,B and C, with
    // B optional. A missing fourth cell reads as empty text and still gives one empty set, which
    // is how a page without settings is described.
    for (const QString& set : cells.value(3).split(QLatin1Char(';'))) {
      QStringList identifiers;
      for (QString identifier : set.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (identifier.endsWith(QLatin1Char('?'))) {
          identifier.chop(1);
          row.Optional.insert(identifier);
        }
        identifiers.append(identifier);
      }
      row.Sets.append(identifiers);
    }
    rows.push_back(row);
  }
  return rows;
}

const std::vector<TTableRow>& Table() {
  // Filled on first use, because the parameters are built from it before any test body runs.
  static const std::vector<TTableRow> table = ReadTable();
  return table;
}

std::vector<TTableRow> PagesBuiltHere() {
  std::vector<TTableRow> rows;
  for (const TTableRow& row : Table())
    if (row.Page != QLatin1String("-")) rows.push_back(row);
  return rows;
}

QStringList Identifiers(const TSettings& aSettings) {
  QStringList identifiers;
  for (const auto& entry : aSettings) identifiers.append(entry.Identifier);
  return identifiers;
}

// Asks isHidden and not isVisible: the owner widget is never shown, so isVisible would be false
// for every control.
bool Shown(const QWidget* aWidget) { return !aWidget->isHidden() && aWidget->isEnabled(); }

// Chooses each list's last entry (it may show an input), then types into every input shown.
void FillEveryInput(TWizardStepDataSourceSettingsFrame& aPage) {
  for (QComboBox* list : aPage.findChildren<QComboBox*>())
    if (Shown(list) && list->count() > 0) list->setCurrentIndex(list->count() - 1);
  for (QLineEdit* edit : aPage.findChildren<QLineEdit*>()) {
    if (!Shown(edit)) continue;
    // This input sends nothing unless it holds a whole number, so the usual typed text would make
    // its setting disappear.
    const bool number = edit->objectName() == QLatin1String("Edit_RequestsPerMinute");
    edit->setText(number ? QStringLiteral("7") : QStringLiteral("typed ") + edit->objectName());
  }
  // Toggling moves the boxes away from their defaults, so a page that ignored written values would
  // be noticed.
  for (QCheckBox* box : aPage.findChildren<QCheckBox*>()) box->setChecked(!box->isChecked());
  // At least one box of a group stays checked.
  if (auto boxes = aPage.findChildren<QCheckBox*>(); !boxes.isEmpty()) boxes.first()->setChecked(true);
}

class ConnectorPage : public ::testing::TestWithParam<TTableRow> {
 protected:
  void SetUp() override {
    // Pages that send the tenant need a value to send. It lives outside the fixture, hence the
    // clearing in TearDown.
    PublishSignedInTenantGuid(QStringLiteral("{7E1C4B52-0D0A-4C1B-9D43-2F61A8B0C901}"));
    mOwner = std::make_unique<QWidget>();
  }
  void TearDown() override { PublishSignedInTenantGuid(QString()); }

  // The pages belong to mOwner and may not be deleted by the caller. A second call adds a page and
  // leaves the first one alive, which the read-back test uses.
  TWizardStepDataSourceSettingsFrame* NewPage() {
    TWizardStepDataSourceSettingsFrame* page = mPool.CreateWizardStepFrame(GetParam().Identifier, mOwner.get());
    if (page) page->Initialize();
    return page;
  }

  TVantiroConfiguration2014DatasourcePool mPool;
  std::unique_ptr<QWidget> mOwner;
};

TEST_P(ConnectorPage, SendsItsSettingsInOrder) {
  TWizardStepDataSourceSettingsFrame* page = NewPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->DatasourceIdentifier(), GetParam().Identifier);
  EXPECT_EQ(page->StepType(), eVantiro2014ConfigurationStepDatasourceSettings);
  FillEveryInput(*page);
  // Only the first set is compared, the one for the mode in which a page opens. Order counts as
  // well as presence.
  EXPECT_EQ(Identifiers(page->DatasourceSettings()), GetParam().Sets.first());
}

TEST_P(ConnectorPage, FixedValuesAreTextsNumbersAreNumbersBoxesAreBooleans) {
  TWizardStepDataSourceSettingsFrame* page = NewPage();
  ASSERT_NE(page, nullptr);
  FillEveryInput(*page);
  // Entries with other names pass without a check, so a new number or boolean setting has to be
  // added here by name.
  for (const auto& entry : page->DatasourceSettings()) {
    SCOPED_TRACE(entry.Identifier.toStdString());
    if (entry.Identifier == QLatin1String("DatasourceVersion")) {
      EXPECT_EQ(entry.Value.Kind(), TVantiro2014CommunicationValue::eKindText);
    } else if (entry.Identifier == QLatin1String("RequestsPerMinute")) {
      EXPECT_EQ(entry.Value, TVantiro2014CommunicationValue(7));
    } else if (entry.Identifier.startsWith(QLatin1String("Include")) ||
               entry.Identifier == QLatin1String("TestEnvironment") ||
               entry.Identifier == QLatin1String("Organisations") || entry.Identifier == QLatin1String("People")) {
      EXPECT_EQ(entry.Value.Kind(), TVantiro2014CommunicationValue::eKindBoolean);
    }
  }
}

TEST_P(ConnectorPage, WrittenSettingsReadBackInAFreshPage) {
  TWizardStepDataSourceSettingsFrame* page = NewPage();
  ASSERT_NE(page, nullptr);
  FillEveryInput(*page);
  const TSettings typed = page->DatasourceSettings();
  TWizardStepDataSourceSettingsFrame* fresh = NewPage();
  int stateChanges = 0;
  // Attached after Initialize, so only changes reported from here on are counted.
  fresh->Events().mStateChangedEvent.Set([&] { ++stateChanges; });
  fresh->SetDatasourceSettings(typed);
  EXPECT_GE(stateChanges, 1);
  TSettings expected = typed;
  // What a page does not restore: a sign-in's result and a list that is fetched again.
  for (auto& entry : expected)
    if (GetParam().Page == QLatin1String("Redtail") || entry.Identifier == QLatin1String("BoardId"))
      entry.Value = QString();
  EXPECT_EQ(fresh->DatasourceSettings(), expected);
}

TEST_P(ConnectorPage, EveryRequiredInputIsNeededForNext) {
  TWizardStepDataSourceSettingsFrame* page = NewPage();
  ASSERT_NE(page, nullptr);
  FillEveryInput(*page);
  // These need a fetched list, a chosen file or folder, or the web configurator, besides typed inputs.
  static const QStringList kReadyOnlyAfterAChoice{"Brightpearl",     "exquise exporter",        "Kinabase", "Monday",
                                                  "outlook exporter", "perfectviewonline simple", "WebConfiguratorOnly"};
  if (kReadyOnlyAfterAChoice.contains(GetParam().Identifier)) {
    // For these types the test ends here: typed text alone must not make them ready, and clearing
    // inputs would prove nothing more.
    EXPECT_FALSE(page->ReadyToProceed());
    return;
  }
  ASSERT_TRUE(page->ReadyToProceed());
  for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
    if (!Shown(edit)) continue;
    // Ties the control to the table by name: Edit_Password is looked up as Password. An input
    // whose name does not match its setting would count as required.
    const QString identifier = edit->objectName().mid(int(qstrlen("Edit_")));
    SCOPED_TRACE(identifier.toStdString());
    const QString typed = edit->text();
    edit->clear();
    EXPECT_EQ(page->ReadyToProceed(), GetParam().Optional.contains(identifier));
    // Put back before the next input is cleared, so each check depends on one empty input only.
    edit->setText(typed);
  }
}

// Test names may hold only letters, digits and underscores, so vtiger simple becomes
// vtiger_simple. The position in front keeps names apart that this would make equal.
std::string RowName(const ::testing::TestParamInfo<TTableRow>& aInfo) {
  std::string name = QString::number(aInfo.param.Position).toStdString() + "_";
  for (QChar c : aInfo.param.Identifier)
    name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllPagesBuiltHere, ConnectorPage, ::testing::ValuesIn(PagesBuiltHere()), RowName);

TEST(ConnectorPages, TheTableListsEveryTypeInPoolOrder) {
  TVantiroConfiguration2014DatasourcePool pool;
  ASSERT_EQ(int(Table().size()), pool.DatasourceTypeCount());
  // Asks the pool by the row's stated position, so a type inserted in the middle requires
  // renumbering the rows after it.
  for (const TTableRow& row : Table()) EXPECT_EQ(pool.GetDatasourceTypeIdentifier(row.Position), row.Identifier);
}

// Pages built elsewhere are no business of the page rows: they come from
// the connectors with logic of their own or from their sign-in, and every one comes.
TEST(ConnectorPages, TypesWithoutARowGetAPageFromTheirOwnLogicOrTheirSignIn) {
  const QStringList ownLogic{"Clio",       "exactonline simple", "ExactOnline", "Intercom", "msdcrmonline odata simple",
                             "salesforce simple", "ServiceNow"};
  TVantiroConfiguration2014DatasourcePool pool;
  QWidget owner;
  for (const TTableRow& row : Table()) {
    if (row.Page != QLatin1String("-")) continue;
    if (pool.GetDatasourceTypeBaseMethod(row.Identifier)) continue;  // the local pages
    const TVantiroConfiguration2014DatasourceFrameInfo info = pool.FindDatasource(row.Identifier).WizardStepFrameInfo();
    // A sign-in page is recognised either by the flag in its frame information or by a sign-in row
    // for its page name.
    const bool signIn = info.OAuth || FindOAuthPageRow(info.Page.toUtf8().constData());
    // Only creation is tested; the page is not initialized, and it is released before the owner at
    // the end of each round.
    std::unique_ptr<TWizardStepDataSourceSettingsFrame> page(pool.CreateWizardStepFrame(row.Identifier, &owner));
    EXPECT_TRUE(ownLogic.contains(row.Identifier) || signIn) << row.Identifier.toStdString();
    EXPECT_NE(page, nullptr) << row.Identifier.toStdString();
  }
}

}  // namespace
