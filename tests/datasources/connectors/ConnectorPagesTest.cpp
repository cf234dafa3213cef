/*
 * Drives six connector settings pages as widgets without any server. Settings and info answers go
 * in through the pages' own methods, and the checks read back the settings they return, the state
 * of their controls and the sign-in address they ask to open. A shared fixture puts its own
 * settings file in force, replaces the browser opener with one that fills a list, and records the
 * requests the pages send. Nothing replies to those requests by itself, so a test that needs
 * servers or divisions has to hand the answer over. Parameterised suites run one body over several
 * written values, and the last two tests put all six pages through the same checks and a drawing.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/connectors/WizardStepDataSourceSettingsClioFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsExactOnlineFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsIntercomFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsSalesforceFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsServiceNowFrame.h"
#include "platform/SystemSettings.h"
#include "tests/datasources/PageRecorder.h"

namespace {

using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;

// Shared by the settings file and the expected addresses, so the two cannot drift apart. The
// Dynamics test spells out its percent-encoded form by hand and has to change along with it.
const QString kRelay = QStringLiteral("https://relay.test/webapi/oauth2");

// Gives only the text of an entry. Whether the entry is there at all is asked with Has.
QString Value(const TSettings& aSettings, const char* aIdentifier) {
  return GetIdentifierValue(aSettings, QString::fromUtf8(aIdentifier)).Text();
}

// Compares exactly, upper and lower case included.
bool Has(const TSettings& aSettings, const char* aIdentifier) {
  for (const auto& entry : aSettings)
    if (entry.Identifier == QLatin1String(aIdentifier)) return true;
  return false;
}

// Keeps order and duplicates, so comparing the result with a list pins the sequence of the entries
// as well as their presence.
QStringList Identifiers(const TSettings& aSettings) {
  QStringList identifiers;
  for (const auto& entry : aSettings) identifiers.append(entry.Identifier);
  return identifiers;
}

// A relay nobody answers, the built-in vendor addresses, and a browser that
// only writes down what it was asked to open.
class ConnectorPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no page is tried against
    // settings that were never written.
    ASSERT_TRUE(mFolder.isValid());
    const QString path = mFolder.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The poll address names a port on the local machine where no relay listens. A started sign-in
    // therefore gets no code, and the tests look at the opened address and the waiting controls
    // only.
    file.write("OAuthRelayRedirectUrl=" + kRelay.toUtf8() +
               "\nOAuthRelayPollUrl=https://127.0.0.1:1/api/oauth/getcodeClient\n");
    // Closing writes out the buffered bytes. The reload below opens the file by its path and could
    // otherwise find it incomplete.
    file.close();
    // Has to be read before the variable is overwritten, as TearDown puts this value back.
    mSavedSettings = qgetenv("RCT_SETTINGS_FILE");
    qputenv("RCT_SETTINGS_FILE", path.toUtf8());
    // Comes after the variable names the new file; the other way round, the pages would build
    // their addresses from the earlier settings.
    TSystemSettings::Reload();
    // The opener is set for the whole class, not for one page, and captures this fixture. TearDown
    // must take it out again before mOpened is gone.
    TConnectorRelaySignIn::SetBrowserOpener([this](const QString& aUrl) {
      mOpened.append(aUrl);
      return QString();
    });
  }
  // Goes back in the same order: the opener that points into this fixture is dropped first, and
  // the variable is restored before the reload that depends on it.
  void TearDown() override {
    TConnectorRelaySignIn::SetBrowserOpener({});
    qputenv("RCT_SETTINGS_FILE", mSavedSettings);
    TSystemSettings::Reload();
  }

  // The recorder is attached before Initialize because some pages send a request from there: the
  // Exact Online and Intercom tests find one "Servers" request right after this call. The page
  // gets no parent, so the returned pointer is its only owner.
  template <class TPage>
  std::unique_ptr<TPage> Make(const char* aIdentifier, const char* aHeader) {
    auto page = std::make_unique<TPage>(nullptr, QString::fromUtf8(aIdentifier), QString::fromUtf8(aHeader));
    mRecorder.Attach(*page);
    page->Initialize();
    return page;
  }
  // Searches the whole tree of children by object name and type. A child that is missing or of
  // another type is reported by its name, but the test itself is not ended here.
  template <class T>
  static T* Find(QWidget& aPage, const char* aName) {
    T* child = aPage.findChild<T*>(QString::fromUtf8(aName));
    EXPECT_NE(child, nullptr) << aName;
    return child;
  }
  // Qt's click() does nothing on a disabled button, so a test that expects an effect must fill the
  // inputs first. It works on a page that was never shown.
  static void Click(QWidget& aPage, const char* aButton) { Find<QPushButton>(aPage, aButton)->click(); }

  // Deletes the folder and the settings file when the fixture is destroyed, which is after
  // TearDown has gone back to the earlier settings.
  QTemporaryDir mFolder;
  QByteArray mSavedSettings;
  // Sits in the base fixture so that it outlives the pages attached to it: those local to a test
  // body, and the page member of ExactOnlineTest, which is destroyed before the base.
  TPageRecorder mRecorder;
  QStringList mOpened;
};

// ---- Clio --------------------------------------------------------------------------

struct TClioDomainCase {
  const char* Name;
  const char* Written;  // nullptr: no "Domain" at all
  // The code expected back. It differs from Written where that is not one of the known codes.
  const char* Read;
  // Only the beginning of the selected entry is compared, so most cases leave the address in the
  // parentheses open.
  const char* Entry;
};

class ClioDomainTest : public ConnectorPageTest, public ::testing::WithParamInterface<TClioDomainCase> {};

// The page fixes the order of what it returns: ClientID is written first here, yet Domain comes
// back first. ClientSecret and RefreshToken are listed although they were never written.
TEST_P(ClioDomainTest, IsWrittenAndReadAsItsRegion) {
  auto page = Make<TWizardStepDataSourceSettingsClioFrame>("Clio", "Clio");
  TSettings written{{QStringLiteral("ClientID"), QStringLiteral("id")}};
  if (GetParam().Written) written.append({QStringLiteral("Domain"), QString::fromUtf8(GetParam().Written)});
  page->SetDatasourceSettings(written);
  const TSettings read = page->DatasourceSettings();
  EXPECT_EQ(Identifiers(read), QStringList({"Domain", "ClientID", "ClientSecret", "RefreshToken"}));
  EXPECT_EQ(Value(read, "Domain").toStdString(), GetParam().Read);
  EXPECT_TRUE(Find<QComboBox>(*page, "ComboBox_Domain")->currentText().startsWith(GetParam().Entry));
}

// The codes are matched with their case: "CA" selects Canada, while "ca" is unknown and falls back
// to "US", just as a missing Domain does.
INSTANTIATE_TEST_SUITE_P(Clio, ClioDomainTest,
                         ::testing::Values(TClioDomainCase{"Canada", "CA", "CA", "Canada (https://ca.app.clio.com)"},
                                           TClioDomainCase{"Europe", "EU", "EU", "Europe ("},
                                           TClioDomainCase{"Australia", "AU", "AU", "Australia ("},
                                           TClioDomainCase{"LowerCase", "ca", "US", "United States ("},
                                           TClioDomainCase{"Missing", nullptr, "US", "United States ("}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ConnectorPageTest, ClioConnectNeedsBothInputsAndOpensTheRegionsSignIn) {
  auto page = Make<TWizardStepDataSourceSettingsClioFrame>("Clio", "Clio");
  auto* connect = Find<QPushButton>(*page, "Button_Connect");
  EXPECT_FALSE(connect->isEnabled());
  page->Edit_ClientId->setText(QStringLiteral("my id"));
  EXPECT_FALSE(connect->isEnabled());
  page->Edit_ClientSecret->setText(QStringLiteral("s"));
  EXPECT_TRUE(connect->isEnabled());
  // Both inputs are filled, but there is no token yet, so Connect is possible while going on is
  // not.
  EXPECT_FALSE(page->ReadyToProceed());
  // Entry 1 is Europe, which is why the address below starts at the eu host.
  page->ComboBox_Domain->setCurrentIndex(1);
  Click(*page, "Button_Connect");
  ASSERT_EQ(mOpened.size(), 1);
  // The client id and the redirect address go in as they are, with the space in "my id" kept. The
  // Exact Online page encodes both, so the two expectations must not be made alike.
  EXPECT_TRUE(mOpened[0].startsWith("https://eu.app.clio.com/oauth/authorize?response_type=code&client_id=my id"
                                    "&redirect_uri=" + kRelay + "&state=client2020"))
      << mOpened[0].toStdString();
  // The page is never shown, so isVisible() would be false for both buttons. isVisibleTo asks
  // whether the button would appear if the page did.
  EXPECT_TRUE(page->findChild<QPushButton*>("Button_StopWaiting")->isVisibleTo(page.get()));
  EXPECT_FALSE(connect->isVisibleTo(page.get()));
  // Stopping the wait swaps the two buttons back, which makes another attempt possible.
  Click(*page, "Button_StopWaiting");
  EXPECT_TRUE(connect->isVisibleTo(page.get()));
}

// ---- Exact Online ------------------------------------------------------------------

const QString kServers = QStringLiteral(
    R"({"Result":[{"Country":"Nederland","ServerUrl":"https://nl.test","ClientId":"id nl","ClientSecret":"s1","RedirectUri":"https://relay.test/r"},)"
    R"({"Country":"Belgie","ClientId":"id be"},)"
    R"({"ServerUrl":"https://uk.test","ClientId":"id/uk","RedirectUri":"https://relay.test/r"}]})");

// Builds a division list of any length; a count of 0 gives an empty "Result" array.
QString DivisionAnswer(int aCount) {
  QString elements;
  // The first arg fills %1 with the separator, which is empty for the first element, and the
  // second fills both %2. For i = 2 the element is a comma followed by the name "Division 2" and
  // the code "1002".
  for (int i = 1; i <= aCount; ++i)
    elements += QStringLiteral(R"(%1{"Name":"Division %2","Division":"100%2"})").arg(i > 1 ? "," : "").arg(i);
  return QStringLiteral(R"({"Result":[)") + elements + QStringLiteral("]}");
}

class ExactOnlineTest : public ConnectorPageTest {
 protected:
  void SetUp() override {
    // Has to run first, so that the test's settings and opener are in force when the page is made.
    ConnectorPageTest::SetUp();
    mPage = Make<TWizardStepDataSourceSettingsExactOnlineFrame>("ExactOnline", "Exact Online");
  }
  // Needs no request of its own, because making the page already sent the one for "Servers". The
  // first argument is the failure text and stays empty for a good answer.
  void AnswerServers(const QString& aFail, const QString& aAnswer) { mPage->DatasourceRequestInfoResponse(aFail, aAnswer); }
  // An answer does not say what it is for, so the page goes by the request it started last.
  // Without the "Divisions" request it would take the text for a server list.
  void AnswerDivisions(const QString& aFail, const QString& aAnswer) {
    mPage->StartInfoRequest(QStringLiteral("Divisions"));
    mPage->DatasourceRequestInfoResponse(aFail, aAnswer);
  }
  void Check(int aRow, bool aChecked) {
    mPage->CheckListBox_Divisions->item(aRow)->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
  }
  // Gives one value per row in row order, so a comparison also pins the number of rows.
  QList<bool> Checks() const {
    QList<bool> checks;
    for (int i = 0; i < mPage->CheckListBox_Divisions->count(); ++i)
      checks.append(mPage->CheckListBox_Divisions->item(i)->checkState() == Qt::Checked);
    return checks;
  }

  std::unique_ptr<TWizardStepDataSourceSettingsExactOnlineFrame> mPage;
};

TEST_F(ExactOnlineTest, AsksForTheServersWhenAddedAndListsThoseWithAnAddress) {
  ASSERT_EQ(mRecorder.InfoRequests.size(), 1u);
  EXPECT_EQ(mRecorder.InfoRequests[0].Info, "Servers");
  EXPECT_EQ(mRecorder.InfoRequests[0].Type, "ExactOnline");
  AnswerServers({}, kServers);
  // The second record of kServers has no ServerUrl and gets no entry, although Servers() below
  // still holds all three. The third has no Country, so its entry shows the bare address.
  ASSERT_EQ(mPage->ComboBox_Server->count(), 2);
  EXPECT_EQ(mPage->ComboBox_Server->itemText(0), "Nederland [https://nl.test]");
  EXPECT_EQ(mPage->ComboBox_Server->itemText(1), "https://uk.test");
  EXPECT_EQ(Value(mPage->DatasourceSettings(), "ServerUrl"), "https://nl.test");
  EXPECT_EQ(mPage->Servers().size(), 3);
}

// The record without an address has no entry: the entries after it still
// sign in at their own server with their own client.
TEST_F(ExactOnlineTest, AnEntryAfterARecordWithoutAddressUsesItsOwnServer) {
  AnswerServers({}, kServers);
  // Entry 1 stands for record 2. Using the entry's index directly on Servers() would reach the
  // Belgian record, which has no address.
  mPage->ComboBox_Server->setCurrentIndex(1);
  EXPECT_EQ(Value(mPage->DatasourceSettings(), "ServerUrl"), "https://uk.test");
  Click(*mPage, "Button_Connect");
  ASSERT_EQ(mOpened.size(), 1);
  // The slash in "id/uk" and the whole redirect address are percent-encoded, so neither can be
  // read as part of the address around it.
  EXPECT_EQ(mOpened[0], "https://uk.test/api/oauth2/auth?client_id=id%2Fuk&redirect_uri=https%3A%2F%2Frelay.test%2Fr"
                        "&scope=&response_type=code");
}

TEST_F(ExactOnlineTest, ARefusedServerListShowsNothingAndConnectOnlyReportsTheState) {
  AnswerServers(QStringLiteral("Service down"), {});
  EXPECT_EQ(mPage->ComboBox_Server->count(), 0);
  EXPECT_EQ(mPage->StateText(), "");
  // Taken after the refused answer, so that only the report caused by the click is counted.
  const int changes = mRecorder.StateChanges;
  Click(*mPage, "Button_Connect");
  EXPECT_TRUE(mOpened.isEmpty());
  EXPECT_EQ(mRecorder.StateChanges, changes + 1);
  // Still the request from Initialize alone: Connect does not ask for the servers again.
  EXPECT_EQ(mRecorder.InfoRequests.size(), 1u);
}

TEST_F(ExactOnlineTest, AnAnswerWithoutResultKeepsTheListEmpty) {
  // Readable JSON, but the page looks for "Result", so the empty list under another name counts as
  // no answer.
  AnswerServers({}, QStringLiteral(R"({"Servers":[]})"));
  EXPECT_EQ(mPage->ComboBox_Server->count(), 0);
}

TEST_F(ExactOnlineTest, DivisionsStartCheckedAndGoOutAsCommaText) {
  // isHidden() tells whether the list itself was hidden, and so gives a useful answer on a page
  // that is not shown.
  EXPECT_TRUE(mPage->CheckListBox_Divisions->isHidden());
  AnswerDivisions({}, DivisionAnswer(3));
  EXPECT_FALSE(mPage->CheckListBox_Divisions->isHidden());
  EXPECT_EQ(Checks(), QList<bool>({true, true, true}));
  EXPECT_EQ(Value(mPage->DatasourceSettings(), "Divisions"), "1001,1002,1003");
  Check(2, false);
  EXPECT_EQ(Value(mPage->DatasourceSettings(), "Divisions"), "1001,1002");
  Check(0, false);
  Check(1, false);
  // With no division checked the entry is left out instead of being sent with an empty text, and
  // the page does not let the user go on.
  EXPECT_FALSE(Has(mPage->DatasourceSettings(), "Divisions"));
  EXPECT_FALSE(mPage->ReadyToProceed());
}

// The old checks are carried over by row when the number of rows is equal: 3 after 3 keeps true,
// false, true. With 2 after 3 the rows cannot be matched, and all start checked.
TEST_F(ExactOnlineTest, ASecondListOfTheSameLengthKeepsTheChecksAnotherLengthStartsAllChecked) {
  AnswerDivisions({}, DivisionAnswer(3));
  Check(1, false);
  AnswerDivisions({}, DivisionAnswer(3));
  EXPECT_EQ(Checks(), QList<bool>({true, false, true}));
  // Shows that the second answer replaced the rows and did not add to them.
  EXPECT_EQ(mPage->CheckListBox_Divisions->count(), 3);
  AnswerDivisions({}, DivisionAnswer(2));
  EXPECT_EQ(Checks(), QList<bool>({true, true}));
}

TEST_F(ExactOnlineTest, RefusedOrUnreadableDivisionsKeepTheListHidden) {
  AnswerDivisions(QStringLiteral("Exact Online refused the access token"), {});
  EXPECT_TRUE(mPage->CheckListBox_Divisions->isHidden());
  EXPECT_EQ(mPage->StateText(), "");
  // Parses as JSON but holds no "Result", and is treated like the refusal before it.
  AnswerDivisions({}, QStringLiteral("{}"));
  EXPECT_TRUE(mPage->CheckListBox_Divisions->isHidden());
  EXPECT_FALSE(mPage->ReadyToProceed());
}

TEST_F(ExactOnlineTest, SignsInWithoutAStateOfItsOwn) {
  AnswerServers({}, kServers);
  Click(*mPage, "Button_Connect");
  ASSERT_EQ(mOpened.size(), 1);
  // The other pages that open an address in these tests send "state=client2020"; this one must
  // send none.
  EXPECT_FALSE(mOpened[0].contains("state="));
  EXPECT_TRUE(mOpened[0].startsWith("https://nl.test/api/oauth2/auth?client_id=id%20nl&"));
}

// A server address that is not a plain host would carry the client secret and
// the code elsewhere: no sign-in starts.
TEST_F(ExactOnlineTest, AServerAddressThatIsNoHostSignsNothingIn) {
  // The page appends its sign-in path to this address. After a path and a question mark, that
  // addition would become part of a query instead of the path.
  AnswerServers({}, QStringLiteral(R"({"Result":[{"Country":"Nederland","ServerUrl":"https://evil.test/x?",)"
                                   R"("ClientId":"id","ClientSecret":"s","RedirectUri":"https://relay.test/r"}]})"));
  Click(*mPage, "Button_Connect");
  EXPECT_TRUE(mOpened.isEmpty());
  // The reason stays readable on the page, so the user learns why no browser opened.
  EXPECT_TRUE(mPage->StateText().contains("is not a host name")) << mPage->StateText().toStdString();
}

// ---- Intercom ----------------------------------------------------------------------

TEST_F(ConnectorPageTest, IntercomListsRegionsAndSignsInOnThePrefixedHost) {
  auto page = Make<TWizardStepDataSourceSettingsIntercomFrame>("Intercom", "Intercom");
  ASSERT_EQ(mRecorder.InfoRequests.size(), 1u);
  EXPECT_EQ(mRecorder.InfoRequests[0].Info, "Servers");
  page->DatasourceRequestInfoResponse(
      {}, QStringLiteral(R"({"Result":[{"Country":"United States","BaseUrlPrefix":""},{"Country":"Europe","BaseUrlPrefix":".eu"}]})"));
  ASSERT_EQ(page->ComboBox_Server->count(), 2);
  // An empty prefix is a valid region and is listed, with nothing between the parentheses. This
  // differs from Exact Online, where a record without an address is left out.
  EXPECT_EQ(page->ComboBox_Server->itemText(0), "United States ()");
  EXPECT_EQ(page->ComboBox_Server->itemText(1), "Europe (.eu)");
  page->ComboBox_Server->setCurrentIndex(1);
  Click(*page, "Button_Connect");
  ASSERT_EQ(mOpened.size(), 1);
  // The prefix goes between "app" and the rest of the host: ".eu" gives app.eu.intercom.com. The
  // client id is read from the settings in force, so the test does not depend on its value.
  EXPECT_TRUE(mOpened[0].startsWith("https://app.eu.intercom.com/oauth?client_id=" +
                                    TSystemSettings::Value("IntercomClientId") + "&state=client2020"));
  EXPECT_EQ(Value(page->DatasourceSettings(), "BaseUrlPrefix"), ".eu");
  // A region is chosen, but no token has arrived.
  EXPECT_FALSE(page->ReadyToProceed());
}

TEST_F(ConnectorPageTest, IntercomRefusesAPrefixThatWouldMoveTheHost) {
  auto page = Make<TWizardStepDataSourceSettingsIntercomFrame>("Intercom", "Intercom");
  // Set in after "app", this prefix would end the host name at the slash and push the remainder of
  // the intended host into the query. The page reports it and opens nothing.
  page->DatasourceRequestInfoResponse({}, QStringLiteral(R"({"Result":[{"Country":"X","BaseUrlPrefix":".evil.test/x?"}]})"));
  page->ComboBox_Server->setCurrentIndex(0);
  Click(*page, "Button_Connect");
  EXPECT_TRUE(mOpened.isEmpty());
  EXPECT_TRUE(page->StateText().contains("is not a host name")) << page->StateText().toStdString();
}

TEST_F(ConnectorPageTest, IntercomWithoutServersDoesNothingOnConnect) {
  auto page = Make<TWizardStepDataSourceSettingsIntercomFrame>("Intercom", "Intercom");
  // A refused list leaves no entry to select, so Connect has no server to work with and returns
  // without a message.
  page->DatasourceRequestInfoResponse(QStringLiteral("refused"), {});
  Click(*page, "Button_Connect");
  EXPECT_TRUE(mOpened.isEmpty());
  EXPECT_EQ(page->StateText(), "");
}

// ---- Microsoft Dynamics Online -----------------------------------------------------

TEST_F(ConnectorPageTest, DynamicsBuildsItsScopeFromTheNormalisedAddress) {
  auto page = Make<TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame>("msdcrmonline odata simple",
                                                                             "Microsoft Dynamics Online");
  auto* connect = Find<QPushButton>(*page, "Button_Connect");
  EXPECT_FALSE(connect->isEnabled());
  // Blanks alone count as an empty address.
  page->Edit_ServiceUrl->setText(QStringLiteral("   "));
  EXPECT_FALSE(connect->isEnabled());
  page->Edit_ServiceUrl->setText(QStringLiteral(" Contoso.crm4.dynamics.com/main.aspx "));
  EXPECT_TRUE(connect->isEnabled());
  // Blanks around the text are cut, the host is put in lower case, "main.aspx" is dropped, and the
  // scheme and a closing slash are added.
  EXPECT_EQ(Value(page->DatasourceSettings(), "ServiceUrl"), "https://contoso.crm4.dynamics.com/");
  Click(*page, "Button_Connect");
  ASSERT_EQ(mOpened.size(), 1);
  // The scope is the normalised address followed by "/user_impersonation". As that address already
  // ends in a slash, two slashes in a row are expected here. The redirect address is encoded, the
  // scope is not.
  EXPECT_TRUE(mOpened[0].startsWith("https://login.microsoftonline.com/common/oauth2/v2.0/authorize?client_id=" +
                                    TSystemSettings::Value("DynamicsClientId") +
                                    "&redirect_uri=https%3A%2F%2Frelay.test%2Fwebapi%2Foauth2"
                                    "&scope=offline_access+https://contoso.crm4.dynamics.com//user_impersonation"
                                    "&state=client2020"))
      << mOpened[0].toStdString();
  EXPECT_TRUE(mOpened[0].endsWith("&response_type=code&response_mode=query&prompt=login"));
}

// ---- Salesforce --------------------------------------------------------------------

struct TSalesforceCase {
  const char* Name;
  const char* UserName;
  const char* SoapUrl;  // nullptr: none written
  // True where user name and password are the expected mode, false for OAuth.
  bool UserMode;
  // The address expected in the edit field, which is filled in even when none was written.
  const char* ShownSoapUrl;
};

class SalesforceWriteTest : public ConnectorPageTest, public ::testing::WithParamInterface<TSalesforceCase> {};

// An empty user name alone decides for OAuth: the password and token are written in every case and
// do not change the mode.
TEST_P(SalesforceWriteTest, ChoosesTheModeFromTheUserName) {
  auto page = Make<TWizardStepDataSourceSettingsSalesforceFrame>("salesforce simple", "Salesforce");
  TSettings written{{QStringLiteral("UserName"), QString::fromUtf8(GetParam().UserName)},
                    {QStringLiteral("Password"), QStringLiteral("pw")},
                    {QStringLiteral("Token"), QStringLiteral("tk")}};
  if (GetParam().SoapUrl) written.append({QStringLiteral("SoapUrl"), QString::fromUtf8(GetParam().SoapUrl)});
  page->SetDatasourceSettings(written);
  EXPECT_EQ(page->RadioButton_ConnectorUsernamePassword->isChecked(), GetParam().UserMode);
  EXPECT_EQ(page->Edit_Username->isEnabled(), GetParam().UserMode);
  EXPECT_EQ(page->Edit_SoapUrl->isEnabled(), GetParam().UserMode);
  // Connect belongs to the OAuth side, so it is enabled exactly when the user name and address
  // fields are not.
  EXPECT_EQ(Find<QPushButton>(*page, "Button_Connect")->isEnabled(), !GetParam().UserMode);
  EXPECT_EQ(page->Edit_SoapUrl->text().toStdString(), GetParam().ShownSoapUrl);
  // In user mode the written values are enough to go on. In OAuth mode the refresh token is still
  // to come.
  EXPECT_EQ(page->ReadyToProceed(), GetParam().UserMode);
  const TSettings read = page->DatasourceSettings();
  // Only the entries of the active mode come back. For "NoUser" the written password and token are
  // not returned.
  EXPECT_EQ(Identifiers(read), GetParam().UserMode
                                   ? QStringList({"UserName", "Password", "Token", "SoapUrl", "DatasourceVersion"})
                                   : QStringList({"RefreshToken", "DatasourceVersion"}));
  EXPECT_EQ(Value(read, "DatasourceVersion"), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Salesforce, SalesforceWriteTest,
    ::testing::Values(TSalesforceCase{"UserWithAddress", "anna@example.com", "https://my.test/services/Soap/u/50.0",
                                      true, "https://my.test/services/Soap/u/50.0"},
                      TSalesforceCase{"UserWithoutAddress", "anna@example.com", nullptr, true,
                                      "https://login.salesforce.com/services/Soap/u/29.0"},
                      TSalesforceCase{"NoUser", "", nullptr, false, "https://login.salesforce.com/services/Soap/u/29.0"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ConnectorPageTest, SalesforceNeverWrittenKeepsTheNewerSoapAddressAndOAuth) {
  auto page = Make<TWizardStepDataSourceSettingsSalesforceFrame>("salesforce simple", "Salesforce");
  // A page that never received settings shows version 43.0, while settings written without a
  // SoapUrl show 29.0. The two defaults differ on purpose of these checks and must not be merged.
  EXPECT_EQ(page->Edit_SoapUrl->text(), "https://login.salesforce.com/services/Soap/u/43.0");
  EXPECT_TRUE(page->RadioButton_ConnectorOAuth->isChecked());
  EXPECT_FALSE(page->Edit_Username->isEnabled());
  page->RadioButton_ConnectorUsernamePassword->click();
  EXPECT_TRUE(page->Edit_Username->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(*page, "Button_Connect")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*page, "Edit_Password")->echoMode(), QLineEdit::Password);
}

// ---- ServiceNow --------------------------------------------------------------------

TEST_F(ConnectorPageTest, ServiceNowNeedsFourFilledInputsBlanksDoNotCount) {
  auto page = Make<TWizardStepDataSourceSettingsServiceNowFrame>("ServiceNow", "ServiceNow");
  auto* connect = Find<QPushButton>(*page, "Button_Connect");
  EXPECT_EQ(page->Edit_Domain->text(), "https://*****.service-now.com");
  EXPECT_FALSE(connect->isEnabled());
  // Overwrites the prefilled domain too, so that all four inputs hold blanks and none of them may
  // count as filled.
  page->Edit_Domain->setText(QStringLiteral("  "));
  page->Edit_TableName->setText(QStringLiteral(" "));
  page->Edit_ClientId->setText(QStringLiteral(" "));
  page->Edit_ClientSecret->setText(QStringLiteral(" "));
  EXPECT_FALSE(connect->isEnabled());
  page->Edit_TableName->setText(QStringLiteral("contact"));
  page->Edit_ClientId->setText(QStringLiteral("cid"));
  page->Edit_ClientSecret->setText(QStringLiteral("cs"));
  page->Edit_Domain->setText(QStringLiteral("Acme"));
  EXPECT_TRUE(connect->isEnabled());
}

struct TInstanceCase {
  const char* Name;
  // Goes in as Domain and must come back unchanged, whatever host the page derives from it.
  const char* Typed;
};

class ServiceNowSignInTest : public ConnectorPageTest, public ::testing::WithParamInterface<TInstanceCase> {};

// Both spellings lead to the same host: "Acme" is put in lower case and completed to
// acme.service-now.com, and the full address loses its closing slash. This happens for the sign-in
// address only; the settings keep the typed text.
TEST_P(ServiceNowSignInTest, SignsInAtTheInstanceAndSendsTheDomainAsTyped) {
  auto page = Make<TWizardStepDataSourceSettingsServiceNowFrame>("ServiceNow", "ServiceNow");
  page->SetDatasourceSettings({{QStringLiteral("Domain"), QString::fromUtf8(GetParam().Typed)},
                               {QStringLiteral("TableName"), QStringLiteral("contact")},
                               {QStringLiteral("ClientID"), QStringLiteral("cid")},
                               {QStringLiteral("ClientSecret"), QStringLiteral("cs")}});
  Click(*page, "Button_Connect");
  ASSERT_EQ(mOpened.size(), 1);
  EXPECT_TRUE(mOpened[0].startsWith("https://acme.service-now.com/oauth_auth.do?client_id=cid&redirect_uri=" + kRelay +
                                    "&state=client2020"))
      << mOpened[0].toStdString();
  const TSettings read = page->DatasourceSettings();
  // Both token entries are part of the result even before a sign-in has finished.
  EXPECT_EQ(Identifiers(read),
            QStringList({"Domain", "AccessToken", "RefreshToken", "TableName", "ClientID", "ClientSecret"}));
  EXPECT_EQ(Value(read, "Domain").toStdString(), GetParam().Typed);
}

TEST_F(ConnectorPageTest, ServiceNowRefusesAnInstanceThatIsNoHost) {
  auto page = Make<TWizardStepDataSourceSettingsServiceNowFrame>("ServiceNow", "ServiceNow");
  // Each text fails to be a plain instance in its own way: a path with a question mark, a part
  // before an @ sign, and a full address with a path.
  for (const char* typed : {"evil.test/x?", "acme@evil.test", "https://evil.test/x"}) {
    page->SetDatasourceSettings({{QStringLiteral("Domain"), QString::fromUtf8(typed)},
                                 {QStringLiteral("TableName"), QStringLiteral("contact")},
                                 {QStringLiteral("ClientID"), QStringLiteral("cid")},
                                 {QStringLiteral("ClientSecret"), QStringLiteral("cs")}});
    Click(*page, "Button_Connect");
    EXPECT_TRUE(page->StateText().contains("is not a host name")) << typed;
  }
  // Checked once after the loop, so it covers all three texts.
  EXPECT_TRUE(mOpened.isEmpty()) << mOpened.join(" ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(ServiceNow, ServiceNowSignInTest,
                         ::testing::Values(TInstanceCase{"BareName", "Acme"},
                                           TInstanceCase{"TrailingSlash", "https://acme.service-now.com/"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- common ------------------------------------------------------------------------

TEST_F(ConnectorPageTest, EveryPageTranslatesItsConnectControlsAndChecksAtItsOwnPlace) {
  struct TPageCase {
    std::unique_ptr<TWizardStepDataSourceSettingsFrame> Page;
    // Where the state label must stand while the page is checking. Each page has its own layout,
    // so moving controls on one of them can change its number here.
    int CheckingTop;
  };
  std::vector<TPageCase> pages;
  pages.push_back({Make<TWizardStepDataSourceSettingsClioFrame>("Clio", "Clio"), 180});
  pages.push_back({Make<TWizardStepDataSourceSettingsExactOnlineFrame>("ExactOnline", "Exact Online"), 333});
  pages.push_back({Make<TWizardStepDataSourceSettingsIntercomFrame>("Intercom", "Intercom"), 131});
  pages.push_back({Make<TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame>("msdcrmonline odata simple",
                                                                                  "Microsoft Dynamics Online"),
                   118});
  pages.push_back({Make<TWizardStepDataSourceSettingsSalesforceFrame>("salesforce simple", "Salesforce"), 275});
  pages.push_back({Make<TWizardStepDataSourceSettingsServiceNowFrame>("ServiceNow", "ServiceNow"), 200});
  for (TPageCase& entry : pages) {
    TWizardStepDataSourceSettingsFrame& page = *entry.Page;
    EXPECT_EQ(Find<QPushButton>(page, "Button_Connect")->text(), "~Connect");
    EXPECT_EQ(Find<QPushButton>(page, "Button_StopWaiting")->text(), "~Cancel");
    EXPECT_TRUE(Find<QLabel>(page, "Label_WaitingForOAUTHVerification")->isHidden());
    page.StartDataRequest();
    // The tilde is expected before the fixed word only; the header follows as the page holds it.
    EXPECT_EQ(page.StateText(), "~Checking " + page.DatasourceHeader());
    EXPECT_EQ(page.StateLabelDots(), 0);
    EXPECT_EQ(page.GetStateLabelTop(), entry.CheckingTop) << page.DatasourceIdentifier().toStdString();
  }
}

}  // namespace

namespace {

// Each page drawn at its design size; RCT_SCREENSHOT_DIR keeps the pictures
// (run with QT_SCALE_FACTOR=2 for the doubled scale).
TEST_F(ConnectorPageTest, EveryPageDrawsAtItsDesignSize) {
  std::vector<std::pair<const char*, std::unique_ptr<TWizardStepDataSourceSettingsFrame>>> pages;
  pages.emplace_back("clio", Make<TWizardStepDataSourceSettingsClioFrame>("Clio", "Clio"));
  // Held under its own type at first, because the division list is a member of this class and is
  // out of reach through the base pointer stored in the vector.
  auto exact = Make<TWizardStepDataSourceSettingsExactOnlineFrame>("ExactOnline", "Exact Online");
  exact->DatasourceRequestInfoResponse({}, kServers);
  // The request must be started before its answer, so that the three elements are taken as
  // divisions. The picture then shows a filled server list and one unchecked row.
  exact->StartInfoRequest(QStringLiteral("Divisions"));
  exact->DatasourceRequestInfoResponse({}, DivisionAnswer(3));
  exact->CheckListBox_Divisions->item(1)->setCheckState(Qt::Unchecked);
  pages.emplace_back("exactonline", std::move(exact));
  pages.emplace_back("intercom", Make<TWizardStepDataSourceSettingsIntercomFrame>("Intercom", "Intercom"));
  pages.emplace_back("dynamics", Make<TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame>(
                                     "msdcrmonline odata simple", "Microsoft Dynamics Online"));
  pages.emplace_back("salesforce", Make<TWizardStepDataSourceSettingsSalesforceFrame>("salesforce simple", "Salesforce"));
  pages.emplace_back("servicenow", Make<TWizardStepDataSourceSettingsServiceNowFrame>("ServiceNow", "ServiceNow"));
  // Empty when the variable is not set, and then no picture is written. The folder must exist
  // already, as saving a pixmap does not create it.
  const QString folder = qEnvironmentVariable("RCT_SCREENSHOT_DIR");
  for (auto& [name, page] : pages) {
    page->resize(TWizardStepFrame::kDesignWidth, TWizardStepFrame::kDesignHeight);
    page->show();
    const QPixmap picture = page->grab();
    // Only checks that something was drawn. How a page looks is not compared; that is what the
    // saved pictures are for.
    EXPECT_FALSE(picture.isNull()) << name;
    if (!folder.isEmpty())
      picture.save(QStringLiteral("%1/%2@%3.png").arg(folder, QString::fromLatin1(name)).arg(picture.devicePixelRatio()));
  }
}

}  // namespace
