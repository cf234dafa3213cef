/*
 * Drives single settings pages, made by the pool, through the behaviour that sets one kind of page
 * apart from another. Each test opens a page, types into its controls or writes settings to it,
 * and then compares the settings it sends, its readiness for the next step and its state text. A
 * recorder stands where the wizard would be and collects requests, state changes and commands. No
 * request is really answered: the tests pass error texts or JSON to the page themselves. Because
 * the page stays the same between steps, later expectations often rest on what earlier steps left
 * in it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "datasources/SignedInTenant.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/pages/WizardStepDataSourceSettingsLocationFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsNoSettingsFrame.h"
#include "platform/SystemSettings.h"
#include "tests/datasources/PageRecorder.h"

// The behaviour of each kind of page, on the pages that show it.

namespace {

using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;

// Holds one page at a time together with the recorder it reports to. Calling Open again within a
// test replaces the page, so references and control pointers taken from the earlier one are then
// dead.
class PageKind : public ::testing::Test {
 protected:
  TWizardStepDataSourceSettingsFrame& Open(const char* aType) {
    mPage.reset(mPool.CreateWizardStepFrame(QString::fromUtf8(aType), &mOwner));
    EXPECT_NE(mPage, nullptr);
    // The recorder has to listen before Initialize runs: the Brightpearl and Outlook pages have
    // already asked for a list by the time Open returns.
    mWizard.Attach(*mPage);
    mPage->Initialize();
    return *mPage;
  }
  template <class TControl>
  TControl* Find(const char* aName) const {
    // Looks up by object name and control type together, so renaming a control in a page, or
    // changing its class, breaks the tests that use it.
    auto* control = mPage->findChild<TControl*>(QString::fromUtf8(aName));
    EXPECT_NE(control, nullptr) << aName;
    return control;
  }
  void Type(const char* aEdit, const QString& aText) const { Find<QLineEdit>(aEdit)->setText(aText); }
  // An empty result does not prove that the entry is missing, since an entry may hold an empty
  // text. Use Has where that difference matters.
  QString Setting(const char* aIdentifier) const {
    return ValueText(GetIdentifierValue(mPage->DatasourceSettings(), QString::fromUtf8(aIdentifier)));
  }
  // Turns booleans into the words true and false so that they can be compared as strings. Where
  // the kind of value matters, tests compare with TVantiro2014CommunicationValue directly.
  static QString ValueText(const TVantiro2014CommunicationValue& aValue) {
    return aValue.Kind() == TVantiro2014CommunicationValue::eKindBoolean ? (aValue.Boolean() ? "true" : "false")
                                                                         : aValue.Text();
  }
  // Goes through the entries by name and ignores their values, so an entry with an empty value
  // still counts as present.
  bool Has(const char* aIdentifier) const {
    for (const auto& entry : mPage->DatasourceSettings())
      if (entry.Identifier == QLatin1String(aIdentifier)) return true;
    return false;
  }

  // Makes text values only. Tests that have to write booleans build the TSettings list themselves,
  // as the Workbooks test does.
  TVantiro2014CommunicationIdentifierValueRecordArray Written(std::initializer_list<std::pair<const char*, const char*>> aList) {
    TSettings settings;
    for (const auto& [identifier, value] : aList)
      settings.append({QString::fromUtf8(identifier), TVantiro2014CommunicationValue(QString::fromUtf8(value))});
    return settings;
  }

  TVantiroConfiguration2014DatasourcePool mPool;
  QWidget mOwner;
  // Declared after mOwner so that it is destroyed first: a QWidget deletes its children, and a
  // page still held here would then be deleted a second time.
  std::unique_ptr<TWizardStepDataSourceSettingsFrame> mPage;
  TPageRecorder mWizard;
};

TEST_F(PageKind, ActCustomRegionNeedsASiteAndOtherRegionsSendNone) {
  Open("Act");
  Type("Edit_Username", "u");
  Type("Edit_Password", "p");
  Type("Edit_Database", "d");
  // The three texts are filled in, so the region alone holds the page back.
  EXPECT_FALSE(mPage->ReadyToProceed());  // no region chosen
  EXPECT_EQ(Setting("Region"), QString());
  auto* region = Find<QComboBox>("ComboBox_Region");
  // Index 4 is the custom region. Choosing it shows the site input and makes it required, which is
  // why the page is still not ready.
  region->setCurrentIndex(4);
  EXPECT_FALSE(Find<QLineEdit>("Edit_CustomSite")->isHidden());
  EXPECT_FALSE(mPage->ReadyToProceed());
  Type("Edit_CustomSite", "https://site/db-api");
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(Setting("Region"), QStringLiteral("custom"));
  EXPECT_EQ(Setting("CustomSite"), QStringLiteral("https://site/db-api"));
  // Back on a listed region the site input is hidden, and the address typed above is no longer
  // sent although nobody cleared it.
  region->setCurrentIndex(0);
  EXPECT_TRUE(Find<QLineEdit>("Edit_CustomSite")->isHidden());
  EXPECT_EQ(Setting("Region"), QStringLiteral("us"));
  EXPECT_EQ(Setting("CustomSite"), QString());
  // Only the word Custom goes through translation; the braces in the address pattern are literal
  // text.
  EXPECT_TRUE(region->itemText(4).startsWith(TPageRecorder::Translated("Custom") + " (https://{SiteName}/{DatabaseId}-api)"));
}

TEST_F(PageKind, ActWrittenWithAnUnknownRegionChoosesNone) {
  Open("Act");
  mPage->SetDatasourceSettings(Written({{"Region", "mars"}}));
  // An unknown code leaves the list without a choice instead of falling back to an entry, unlike
  // the lists in cWriteBackCases.
  EXPECT_EQ(Find<QComboBox>("ComboBox_Region")->currentIndex(), -1);
  // The same page accepts a second write, and now that the region is custom the site is sent.
  mPage->SetDatasourceSettings(Written({{"Region", "custom"}, {"CustomSite", "s"}}));
  EXPECT_EQ(Setting("CustomSite"), QStringLiteral("s"));
}

// One value written to a page and the value it should send afterwards. Name serves as the test's
// name suffix and Type is the identifier given to the pool.
struct TWriteBackCase {
  const char* Name;
  const char* Type;
  const char* Identifier;
  const char* Written;
  const char* Sent;
};

// PageKind already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ChoiceWriteBack : public PageKind, public ::testing::WithParamInterface<TWriteBackCase> {};

TEST_P(ChoiceWriteBack, MapsAWrittenValueToAnEntryAndSendsItsCode) {
  Open(GetParam().Type);
  mPage->SetDatasourceSettings(Written({{GetParam().Identifier, GetParam().Written}}));
  EXPECT_EQ(Setting(GetParam().Identifier), QString::fromUtf8(GetParam().Sent));
}

// Values a list does not know are not passed on but replaced by a fixed choice: XX is sent as US,
// de as en, asia as eu and Mexico as Canada. The rows with known values show that these are kept,
// so the fallback is not simply what the page sends regardless.
const TWriteBackCase cWriteBackCases[] = {
    {"ITGlueUnknownIsUnitedStates", "ITGlue", "Domain", "XX", "US"},
    {"ITGlueEurope", "ITGlue", "Domain", "EU", "EU"},
    {"ITGlueAustralia", "ITGlue", "Domain", "AU", "AU"},
    {"LightspeedDutch", "Lightspeed", "Language", "nl", "nl"},
    {"LightspeedOtherLanguageIsEnglish", "Lightspeed", "Language", "de", "en"},
    {"LightspeedUnitedStates", "Lightspeed", "Cluster", "us", "us"},
    {"LightspeedOtherClusterIsEurope", "Lightspeed", "Cluster", "asia", "eu"},
    {"FileVineUnitedStates", "FileVine", "Country", "United States", "United States"},
    {"FileVineAnythingElseIsCanada", "FileVine", "Country", "Mexico", "Canada"},
    {"SandayMatchingCaption", "Sanday LIVE", "Application", "Sanday apotheek", "Sanday apotheek"},
    {"SandayOtherIsTheFirst", "Sanday LIVE", "Application", "x", "Sanday huisarts"},
};

INSTANTIATE_TEST_SUITE_P(Lists, ChoiceWriteBack, ::testing::ValuesIn(cWriteBackCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(PageKind, ITGlueWithNothingChosenSendsUnitedStates) {
  Open("ITGlue");
  // The same default as for an unknown code, here without any settings having been written.
  EXPECT_EQ(Setting("Domain"), QStringLiteral("US"));
}

TEST_F(PageKind, CarerixNeedsOneBoxAndSendsBooleans) {
  Open("carerix");
  Type("Edit_SystemName", "s");
  Type("Edit_AccessToken", "t");
  // Ready with the boxes untouched, because some are checked from the start: contacts is sent as
  // true and employees as false.
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(GetIdentifierValue(mPage->DatasourceSettings(), "IncludeContacts"), TVantiro2014CommunicationValue(true));
  EXPECT_EQ(GetIdentifierValue(mPage->DatasourceSettings(), "IncludeEmployees"), TVantiro2014CommunicationValue(false));
  // A click toggles, so these two clicks uncheck the boxes that started checked. With none left
  // the page is no longer ready.
  for (const char* box : {"CheckBox_IncludeContacts", "CheckBox_IncludeCompanies"}) Find<QCheckBox>(box)->click();
  EXPECT_FALSE(mPage->ReadyToProceed());
  // A lower bound, because the counter also holds changes reported before the clicks, for example
  // while typing.
  EXPECT_GE(mWizard.StateChanges, 2);  // each click
  // The version is the text 2, not the number, and it is sent even while the page is not ready.
  EXPECT_EQ(GetIdentifierValue(mPage->DatasourceSettings(), "DatasourceVersion"), TVantiro2014CommunicationValue("2"));
}

TEST_F(PageKind, WorkbooksChecksABoxWhoseEntryIsMissing) {
  Open("Workbooks");
  // People is left out on purpose. A missing entry checks its box, while an explicit false
  // unchecks it, so settings without the entry read as true.
  mPage->SetDatasourceSettings(TSettings{{"Api_Key", "k"}, {"Organisations", false}});
  EXPECT_EQ(Setting("Organisations"), QStringLiteral("false"));
  EXPECT_EQ(Setting("People"), QStringLiteral("true"));
}

TEST_F(PageKind, AutoflexTestEnvironmentIsNotRequired) {
  Open("Autoflex");
  Type("Edit_Username", "u");
  Type("Edit_Password", "p");
  // The test environment box was not touched, and unlike the Carerix boxes it does not hold the
  // page back.
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(Find<QLineEdit>("Edit_Password")->echoMode(), QLineEdit::Password);
}

TEST_F(PageKind, HaloPsaChoosesItsModeFromWrittenSettings) {
  Open("HaloPSA");
  // A client secret alone is enough to choose the secret mode, which disables the inputs of the
  // other mode.
  mPage->SetDatasourceSettings(Written({{"ClientSecret", "s"}}));
  EXPECT_TRUE(Find<QRadioButton>("RadioButton_AuthenticateClientSecret")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>("Edit_Username")->isEnabled());
  // Domain and ClientID belong to both modes, so the user name decides here. The shared values
  // then go into the inputs of the chosen mode: d lands in Edit_UserPasswordDomain, not in
  // Edit_SecretDomain.
  mPage->SetDatasourceSettings(Written({{"Domain", "d"}, {"ClientID", "c"}, {"Username", "u"}}));
  EXPECT_TRUE(Find<QRadioButton>("RadioButton_AuthenticateUsernamePassword")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("Edit_UserPasswordDomain")->text(), QStringLiteral("d"));
  EXPECT_FALSE(Find<QLineEdit>("Edit_SecretDomain")->isEnabled());
  EXPECT_FALSE(mPage->ReadyToProceed());  // the password is missing
  Type("Edit_Password", "p");
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_EQ(mPage->DatasourceSettings(), (TSettings{{"Domain", "d"}, {"ClientID", "c"}, {"Username", "u"}, {"Password", "p"}}));
  // The other set keeps what it held; only the chosen set is sent.
  Find<QRadioButton>("RadioButton_AuthenticateClientSecret")->click();
  // Each mode has its own domain and client inputs, so d and c do not carry over and both are sent
  // empty. The secret s comes from the first write, which the second write did not clear.
  EXPECT_EQ(mPage->DatasourceSettings(), (TSettings{{"Domain", ""}, {"ClientID", ""}, {"ClientSecret", "s"}}));
}

TEST_F(PageKind, FlexkidsChoosesCompanyThenUserThenCompany) {
  Open("Flexkids LIVE");
  mPage->SetDatasourceSettings(Written({{"PersonDomain", "d"}}));
  EXPECT_TRUE(Find<QRadioButton>("RadioButton_PersonLogin")->isChecked());
  // With entries for both logins present, the connector token wins over the person's domain.
  mPage->SetDatasourceSettings(Written({{"PersonDomain", "d"}, {"ConnectorApiToken", "t"}}));
  EXPECT_TRUE(Find<QRadioButton>("RadioButton_ConnectorLogin")->isChecked());
  // Empty settings also switch back to the connector login, so it is the default as well as the
  // first choice.
  mPage->SetDatasourceSettings({});
  EXPECT_TRUE(Find<QRadioButton>("RadioButton_ConnectorLogin")->isChecked());
}

TEST_F(PageKind, VtigerSendsRequestsPerMinuteOnlyAsAWholeNumberAboveZero) {
  Open("vtiger simple");
  // For these texts the entry is left out altogether rather than sent as zero or as text. 2.5 is
  // not cut down to 2, and the minus in -3 is not ignored.
  for (const char* text : {"", "0", "-3", "x", "2.5"}) {
    Type("Edit_RequestsPerMinute", text);
    EXPECT_FALSE(Has("RequestsPerMinute")) << text;
  }
  Type("Edit_RequestsPerMinute", "60");
  // Compared as a value, not through Setting, to show that a number is sent and not the text 60.
  EXPECT_EQ(GetIdentifierValue(mPage->DatasourceSettings(), "RequestsPerMinute"), TVantiro2014CommunicationValue(60));
}

TEST_F(PageKind, VozeSendsTheSignedInTenantAndOpenDentalTheDeveloperKey) {
  // Published before the page opens and cleared again below, since this state lies outside the
  // fixture and would otherwise reach later tests.
  PublishSignedInTenantGuid(QStringLiteral("{T-1}"));
  Open("Voze");
  EXPECT_EQ(Setting("TenantGuid"), QStringLiteral("{T-1}"));
  PublishSignedInTenantGuid(QString());
  Open("OpenDental");
  EXPECT_EQ(Setting("DeveloperAPIKey"), TSystemSettings::Value("OpenDentalDeveloperKey"));
  // Keeps the comparison above from passing on two empty values when the key is not configured.
  EXPECT_FALSE(TSystemSettings::Value("OpenDentalDeveloperKey").isEmpty());
  EXPECT_EQ(mPage->findChildren<QLineEdit*>().size(), 1);  // the key is never shown
}

TEST_F(PageKind, KolibriAndFileVineRestoreWhatWasTyped) {
  Open("Kolibri LIVE");
  mPage->SetDatasourceSettings(Written({{"RealEstateAgencyId", "42"}}));
  EXPECT_EQ(Setting("RealEstateAgencyId"), QStringLiteral("42"));
  // Replaces the Kolibri page; both pages must hand a written text back unchanged.
  Open("FileVine");
  mPage->SetDatasourceSettings(Written({{"Token", "tk"}}));
  EXPECT_EQ(Setting("Token"), QStringLiteral("tk"));
}

TEST_F(PageKind, MaskedPasswordsWhereTheyWereOpen) {
  for (const char* type : {"Autoflex", "Legalsense", "MYOBAcumatica"}) {
    Open(type);
    EXPECT_EQ(Find<QLineEdit>("Edit_Password")->echoMode(), QLineEdit::Password) << type;
  }
}

TEST_F(PageKind, MondayFetchesBoardsAndSendsTheChosenBoardsId) {
  Open("Monday");
  // Board 9 is not taken over, because the page has no list yet in which to find it. Token and
  // domain are, so the boards can be requested.
  mPage->SetDatasourceSettings(Written({{"ApiToken", "t"}, {"Domain", "d"}, {"BoardId", "9"}}));
  EXPECT_FALSE(mPage->ReadyToProceed());  // the board is fetched and chosen again
  auto* button = Find<QPushButton>("Button_GetBoards");
  EXPECT_TRUE(button->isEnabled());
  // Two spaces count as an empty domain, so the button is disabled just as it would be without any
  // text.
  Type("Edit_Domain", "  ");
  EXPECT_FALSE(button->isEnabled());
  Type("Edit_Domain", "d");
  // The click only records a request. The page then shows its waiting text until the test supplies
  // the answer.
  button->click();
  ASSERT_EQ(mWizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mWizard.InfoRequests[0].Info, QStringLiteral("Boards"));
  EXPECT_EQ(mPage->StateText(), TPageRecorder::Translated("Requesting boards"));
  // The first argument is the error text, empty on success. The boards arrive as an object from id
  // to caption; the first one is chosen at once, so the page becomes ready without a further
  // choice, and the id is sent, not the caption.
  mPage->DatasourceRequestInfoResponse({}, QStringLiteral(R"({"Boards":{"11":"Sales","12":"Support"}})"));
  auto* boards = Find<QComboBox>("ComboBox_Boards");
  EXPECT_EQ(boards->count(), 2);
  EXPECT_EQ(boards->currentText(), QStringLiteral("Sales"));
  EXPECT_EQ(Setting("BoardId"), QStringLiteral("11"));
  EXPECT_TRUE(mPage->ReadyToProceed());
  boards->setCurrentIndex(1);
  EXPECT_EQ(Setting("BoardId"), QStringLiteral("12"));
  // The answer has also cleared the text that announced the request.
  EXPECT_EQ(mPage->StateText(), QString());
}

TEST_F(PageKind, AFailedListFetchShowsWhyAndLeavesTheListEmpty) {
  Open("Monday");
  // Every answer below follows a request of its own, so each failure is met by a page that is
  // waiting for boards.
  mPage->StartInfoRequest(QStringLiteral("Boards"));
  mPage->DatasourceRequestInfoResponse(QStringLiteral("Invalid token"), {});
  EXPECT_EQ(mPage->StateText(), QStringLiteral("Invalid token"));
  mPage->StartInfoRequest(QStringLiteral("Boards"));
  // With neither an error text nor a body there is nothing specific to show, so a general message
  // appears.
  mPage->DatasourceRequestInfoResponse({}, {});
  EXPECT_EQ(mPage->StateText(), TPageRecorder::Translated("An error occurred while executing this request"));
  mPage->StartInfoRequest(QStringLiteral("Boards"));
  // The body is valid JSON, but the boards must be an object; an array, even an empty one, is
  // reported as a response error.
  mPage->DatasourceRequestInfoResponse({}, QStringLiteral(R"({"Boards":[]})"));
  EXPECT_TRUE(mPage->StateText().startsWith(TPageRecorder::Translated("Response error: ")));
  EXPECT_EQ(Find<QComboBox>("ComboBox_Boards")->count(), 0);
  // A failure must not leave the page waiting: after the last one it is idle again.
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateIdle);
}

TEST_F(PageKind, KinabaseShowsCountsOnlyWhenGiven) {
  Open("Kinabase");
  // The three entries cover a missing count, a count of zero and a positive count.
  mPage->DatasourceRequestInfoResponse(
      {}, QStringLiteral(R"({"Result":[{"Slug":"a","Caption":"Alpha"},{"Slug":"b","Caption":"Beta","Count":0},)"
                         R"({"Slug":"c","Caption":"Gamma","Count":12}]})"));
  auto* list = Find<QComboBox>("ComboBox_Collections");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), QStringLiteral("Alpha"));
  // Zero is a known count and is shown; only an entry without Count keeps its bare caption.
  EXPECT_EQ(list->itemText(1), "Beta (0" + TPageRecorder::Translated(" items)"));
  list->setCurrentIndex(2);
  // The slug identifies the collection in the settings. The caption, with or without a count, is
  // for display only.
  EXPECT_EQ(Setting("SelectedCollection"), QStringLiteral("c"));
}

TEST_F(PageKind, BrightpearlAsksForDomainsAtOnceAndChoosesTheStoredOne) {
  Open("Brightpearl");
  // No button was clicked: opening the page is enough to request the domains.
  ASSERT_EQ(mWizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mWizard.InfoRequests[0].Info, QStringLiteral("Domains"));
  // The stored domain is written before the list has arrived, so the page must remember eu2 and
  // choose it when the answer fills the list.
  mPage->SetDatasourceSettings(Written({{"AppReference", "r"}, {"AppToken", "t"}, {"Account", "a"}, {"Domain", "eu2"}}));
  mPage->DatasourceRequestInfoResponse({}, QStringLiteral(R"({"Result":["use1","eu2"]})"));
  EXPECT_EQ(Setting("Domain"), QStringLiteral("eu2"));
  EXPECT_TRUE(mPage->ReadyToProceed());
  mPage->SetDatasourceSettings(Written({{"Domain", "gone"}}));
  mPage->DatasourceRequestInfoResponse({}, QStringLiteral(R"({"Result":["use1","eu2"]})"));
  // A stored domain that is not in the list gives way to the first entry, here use1, so the page
  // does not end up without a choice.
  EXPECT_EQ(Setting("Domain"), QStringLiteral("use1"));
}

TEST_F(PageKind, TheOfficeManagerDetectsItsPhoneFields) {
  Open("TheOfficeManager");
  auto* button = Find<QPushButton>("Button_GetDefaultCustomPhoneFields");
  // The button waits for both keys and the domain, which the write below provides together.
  EXPECT_FALSE(button->isEnabled());
  mPage->SetDatasourceSettings(Written({{"TenantApiGuid", "t"}, {"UserApiGuid", "u"}, {"Domain", "d"}}));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(Find<QLineEdit>("Edit_CustomPhoneFields")->placeholderText(), QStringLiteral("eg: f200,f812"));
  button->click();
  ASSERT_EQ(mWizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mWizard.InfoRequests[0].Info, QStringLiteral("PhoneFields"));
  // Here Result is one text instead of a list, and it goes into the input as it stands.
  mPage->DatasourceRequestInfoResponse({}, QStringLiteral(R"({"Result":"f200,f812"})"));
  EXPECT_EQ(Setting("CustomPhoneFields"), QStringLiteral("f200,f812"));
}

TEST_F(PageKind, OutlookSendsTheCheckedAddressBooksInRowOrder) {
  Open("outlook exporter");
  // Opening the page already requests the address books, and it is not ready until they arrive.
  ASSERT_EQ(mWizard.InfoRequests.size(), 1u);
  EXPECT_EQ(mWizard.InfoRequests[0].Info, QStringLiteral("AddressBooks"));
  EXPECT_EQ(mPage->StateText(), TPageRecorder::Translated("Retrieving address book information"));
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 55));
  EXPECT_FALSE(mPage->ReadyToProceed());
  mPage->DatasourceRequestInfoResponse(
      {}, QStringLiteral(R"({"Result":[{"EntryId":"A","Name":"Contacts","Count":3},{"EntryId":"B","Name":"Empty","Count":0},)"
                         R"({"EntryId":"C","Name":"Sales","Count":1}]})"));
  EXPECT_TRUE(mPage->ReadyToProceed());
  // Books with contacts start checked and empty ones do not: A has 3 and C has 1, while B has 0.
  // The ids are joined by a tab.
  EXPECT_EQ(Setting("AddressBookEntryIdsDelimited"), QStringLiteral("A\tC"));
  auto* list = Find<QTreeWidget>("ListView_AddressBooksSettings");
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("3"));
  list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(Setting("AddressBookEntryIdsDelimited"), QStringLiteral("C"));
  // Writing replaces the current checks, so C is unchecked and B is checked although it is empty.
  // Written as B then A, the ids are sent as A then B, because the rows set the order.
  mPage->SetDatasourceSettings(Written({{"AddressBookEntryIdsDelimited", "B\tA"}}));
  EXPECT_EQ(Setting("AddressBookEntryIdsDelimited"), QStringLiteral("A\tB"));
}

TEST_F(PageKind, PagesWithoutSettingsSendNothing) {
  Open("GoogleMaps LIVE");
  EXPECT_TRUE(mPage->ReadyToProceed());
  EXPECT_TRUE(mPage->DatasourceSettings().isEmpty());
  // The call returns false and sends a data request instead; having no settings does not let the
  // page skip that step.
  EXPECT_FALSE(mPage->FinishConfiguration());
  ASSERT_EQ(mWizard.DataRequests.size(), 1u);
  EXPECT_TRUE(mWizard.DataRequests[0].Settings.isEmpty());
  // The placeholder is filled in after translation, so a translated text has to keep $Application
  // unchanged.
  EXPECT_EQ(mPage->StateText(), TPageRecorder::Translated("Checking $Application").replace("$Application", "Google Maps"));
  EXPECT_EQ(mPage->StateLabelDots(), 0);
  Open("Datev");
  EXPECT_TRUE(mPage->ReadyToProceed());
  auto* button = mPage->findChild<QPushButton*>("Button_OpenServices");
  ASSERT_NE(button, nullptr);
  // The steps come with a picture of where they lead, between the last step and the button.
  auto* screenshot = mPage->findChild<QLabel*>("Image_Screenshot");
  ASSERT_NE(screenshot, nullptr);
  EXPECT_FALSE(screenshot->pixmap().isNull());
  // Compares positions in the layout: the picture starts below the last step, and the button
  // starts below the picture.
  EXPECT_GT(screenshot->y(), mPage->findChild<QLabel*>("Label_Message6")->geometry().bottom());
  EXPECT_GT(button->y(), screenshot->geometry().bottom());
  // Saves a picture of the page only when the environment variable names a folder that exists or
  // can be made. No expectation depends on it.
  if (const QString folder = qEnvironmentVariable("RCT_SCREENSHOT_DIR"); !folder.isEmpty() && QDir().mkpath(folder)) {
    mPage->resize(758, 498);
    mPage->grab().save(QDir(folder).filePath(QStringLiteral("datev-page.png")));
  }
  Open("GoogleMaps LIVE");
  // A page without steps must not get the picture, even when it is opened right after one that has
  // it.
  EXPECT_EQ(mPage->findChild<QLabel*>("Image_Screenshot"), nullptr);
}

TEST_F(PageKind, TheWebConfiguratorPageIsADeadEndThatPointsThere) {
  // The cast is not checked at run time; it relies on the pool making this class for the type. The
  // subclass is needed for the callback setter.
  auto& page = static_cast<TWizardStepDataSourceSettingsNoSettingsFrame&>(Open("WebConfiguratorOnly"));
  int opened = 0;
  page.SetOnOpenWebconfigurator([&] { ++opened; });
  EXPECT_FALSE(page.ReadyToProceed());
  // Set to zero so that the count below covers the write alone.
  mWizard.StateChanges = 0;
  page.SetDatasourceSettings(Written({{"x", "y"}}));
  // The page keeps nothing of what is written, yet it still reports the change exactly once.
  EXPECT_EQ(mWizard.StateChanges, 1);
  EXPECT_TRUE(page.DatasourceSettings().isEmpty());
  auto* button = Find<QPushButton>("Button_OpenWebconfigurator");
  EXPECT_EQ(button->geometry(), QRect(12, 70, 229, 25));
  EXPECT_EQ(Find<QLabel>("Label_Message")->pos(), QPoint(12, 51));
  button->click();
  EXPECT_EQ(opened, 1);
}

TEST_F(PageKind, ExquiseTakesALocalFolderAndStartsTheTest) {
  auto& page = static_cast<TWizardStepDataSourceSettingsLocationFrame&>(Open("exquise exporter"));
  EXPECT_FALSE(page.ReadyToProceed());
  EXPECT_EQ(page.Label_Location->text(), TPageRecorder::Translated("No location selected"));
  QTemporaryDir folder;
  // Stands in for the folder dialog, so the button can be clicked without anyone there to answer
  // it.
  page.SetPicker([&](QWidget*) { return folder.path(); });
  page.Button_Choose->click();
  EXPECT_EQ(Setting("ExquiseFolder"), folder.path());
  // Choosing a folder issues the next command by itself, once, with false as its argument.
  EXPECT_EQ(mWizard.CommandNext, std::vector<bool>{false});
  EXPECT_TRUE(page.ReadyToProceed());
  // A refused network folder leaves no earlier folder behind, as the file pages do.
  mWizard.StateChanges = 0;
  // Called directly, without the picker. The folder from the first choice is still set at this
  // point, which is what makes the following checks meaningful.
  page.LocationChosen(QStringLiteral("//server/share"));
  EXPECT_EQ(page.StateText(), TPageRecorder::Translated("Unable to read files from the network"));
  EXPECT_EQ(Setting("ExquiseFolder"), QString());
  EXPECT_EQ(page.Label_Location->text(), TPageRecorder::Translated("No location selected"));
  EXPECT_FALSE(page.ReadyToProceed());
  EXPECT_GE(mWizard.StateChanges, 1);
  // The one entry is still that of the first choice; the refused folder added none.
  EXPECT_EQ(mWizard.CommandNext, std::vector<bool>{false}) << "no test of the refused folder";
}

// Adds a temporary folder for credential files, which is removed together with the fixture.
class PerfectViewFile : public PageKind {
 protected:
  QString Write(const char* aXml) {
    // The name is the same on every call and the file is truncated, so a later Write replaces the
    // earlier content.
    const QString path = mFolder.filePath(QStringLiteral("credentials.xml"));
    // Closes when it goes out of scope, so the text has been written out before the caller gives
    // the path to a page.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(aXml);
    return path;
  }
  QTemporaryDir mFolder;
};

TEST_F(PerfectViewFile, ReadsTheCredentialsAndStartsTheTest) {
  auto& page = static_cast<TWizardStepDataSourceSettingsLocationFrame&>(Open("perfectviewonline simple"));
  // ApiUrl is left out on purpose: the page accepts the file and sends that entry as an empty
  // text.
  const QString path = Write("<Credentials><ApiKey>k</ApiKey><DatabaseId>d</DatabaseId><UserId>u</UserId>"
                             "<ApplicationUrl>https://app</ApplicationUrl></Credentials>");
  page.LocationChosen(path);
  EXPECT_EQ(mWizard.CommandNext, std::vector<bool>{false});
  EXPECT_EQ(page.DatasourceSettings(), (TSettings{{"filename", path}, {"apikey", "k"}, {"databaseid", "d"}, {"userid", "u"},
                                                  {"ApplicationUrl", "https://app"}, {"ApiUrl", ""}}));
  // The second page gets nothing but the file name, so equal settings show that it reads the
  // credentials from the file again. It is neither initialized nor attached to the recorder.
  std::unique_ptr<TWizardStepDataSourceSettingsFrame> again(mPool.CreateWizardStepFrame("perfectviewonline simple", &mOwner));
  again->SetDatasourceSettings(TSettings{{"filename", path}});
  EXPECT_EQ(again->DatasourceSettings(), page.DatasourceSettings());
}

TEST_F(PerfectViewFile, SaysWhyAFileCannotBeUsed) {
  auto& page = static_cast<TWizardStepDataSourceSettingsLocationFrame&>(Open("perfectviewonline simple"));
  // An API key alone is not enough. A readable file that lacks the other credentials gets a
  // different message from a file that does not exist.
  page.LocationChosen(Write("<Credentials><ApiKey>k</ApiKey></Credentials>"));
  EXPECT_EQ(page.StateText(), TPageRecorder::Translated("Selected file is not a valid PerfectView Online xml file"));
  EXPECT_FALSE(page.ReadyToProceed());
  page.LocationChosen(mFolder.filePath(QStringLiteral("missing.xml")));
  EXPECT_EQ(page.StateText(), TPageRecorder::Translated("Unable to find the selected file"));
  // Neither failure may start the test that a usable file starts by itself.
  EXPECT_TRUE(mWizard.CommandNext.empty());
}

}  // namespace
