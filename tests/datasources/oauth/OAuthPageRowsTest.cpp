/*
 * Drives the OAuth sign-in pages from tables, one row for each situation. The page tests put
 * made-up registrations in place first, then create a page by its type name and fill in its
 * inputs. From there they compare the authorization address and token request, feed a redirect to
 * the page with a fake token exchange behind it, or write stored settings and read them back. The
 * remaining tests cover the static helpers that read domains and instances, a Connect click that
 * cannot go ahead, the layout, and one option in the table of pages.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

#include "datasources/oauth/OAuthBrowserModule.h"
#include "datasources/oauth/OAuthAddressOpener.h"
#include "datasources/oauth/OAuthPageRow.h"
#include "datasources/oauth/OAuthTokenExchange.h"
#include "datasources/oauth/WizardStepDataSourceSettingsOAuthFrame.h"
#include "datasources/oauth/WizardStepDataSourceSettingsOAuthRowFrame.h"
#include "tests/datasources/PageRecorder.h"
#include "tests/datasources/oauth/OAuthPageTestSupport.h"
#include "tests/datasources/oauth/OAuthTestSettings.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

const QString kRelay = QStringLiteral("https://relay.test/webapi/oauth2");
// The percent-encoded form of kRelay; change both together. Addresses carry this form in their
// query, while the token request's fields hold the plain one.
const QString kRelayEncoded = QStringLiteral("https%3A%2F%2Frelay.test%2Fwebapi%2Foauth2");
// Letters and digits only, so percent-encoding leaves it as it is and the rows can expect it
// unchanged.
const QString kState = QStringLiteral("client2020STATE");

// Made-up registrations for the pages under test. Each value carries its vendor's name in lower
// case, so a page that reads another vendor's setting shows up in the comparison.
QList<QPair<QString, QString>> TableSettings() {
  QList<QPair<QString, QString>> values{{"OAuthRelayRedirectUrl", kRelay},
                                        {"OAuthRelayPollUrl", "https://relay.test/api/oauth/getcodeClient"},
                                        {"OAuthGoHighLevelVersionId", "v-test"}};
  // The host and the token host differ on purpose: HubSpot gets hubspot.test and
  // token.hubspot.test. That tells which of the two a page uses; AdminPulse and Bullhorn are
  // expected to ask their plain host for the token although a token host is set.
  for (const char* name : {"HubSpot", "ZohoEU", "AdminPulse", "GoHighLevel", "GSuite", "Podio", "QuickBooks",
                           "LawVuSandbox", "HelpScout", "Bullhorn", "InfusionSoft", "Outreach", "MYOB"}) {
    const QString lower = QString::fromLatin1(name).toLower();
    values += {{"OAuth" + QString(name) + "Host", "https://" + lower + ".test"},
               {"OAuth" + QString(name) + "TokenHost", "https://token." + lower + ".test"},
               {"OAuth" + QString(name) + "ClientId", "id-" + lower},
               {"OAuth" + QString(name) + "ClientSecret", "secret-" + lower},
               {"OAuth" + QString(name) + "RedirectUrl", "https://rct.test/" + lower}};
  }
  // These pages do not fit the pattern above. Smokeball's host belongs to a region and its client
  // has no secret, Zendesk's host comes from the typed instance, and ZohoDesk's from the server
  // chosen in the list.
  values += {{"OAuthSmokeballAUHost", "https://au.smokeball.test"}, {"OAuthSmokeballAUClientId", "id-smokeball"},
             {"OAuthZendeskClientId", "id-zendesk"}, {"OAuthZendeskClientSecret", "secret-zendesk"},
             {"OAuthZohoDeskRedirectUrl", "https://rct.test/zohodesk"}, {"OAuthZohoDeskClientId", "id-zohodesk"},
             {"OAuthZohoDeskClientSecret", "secret-zohodesk"}};
  return values;
}

// Types the inputs: "Edit_X=text", "ComboBox_X=index", "CheckBox_X=0|1", ";"-separated.
void Type(QWidget& aPage, const QString& aInputs) {
  for (const QString& entry : aInputs.split(u';', Qt::SkipEmptyParts)) {
    const QString name = entry.section(u'=', 0, 0);
    // Everything after the first "=" is the value, blanks included, so " acme.zendesk.test/ "
    // reaches the field untrimmed. A value may hold "=" but not ";", which already ended the
    // entry.
    const QString value = entry.section(u'=', 1);
    // The kind of widget found under the name decides how the value is read: text, an index
    // counted from 0, or "1" for checked. An unknown name fails the test, as the page would
    // otherwise be tested with its defaults unnoticed.
    if (auto* edit = aPage.findChild<QLineEdit*>(name)) edit->setText(value);
    else if (auto* list = aPage.findChild<QComboBox*>(name)) list->setCurrentIndex(value.toInt());
    else if (auto* box = aPage.findChild<QCheckBox*>(name)) box->setChecked(value == "1");
    else ADD_FAILURE() << "no input " << name.toStdString();
  }
}

// Joins the fields without encoding them and in their given order, so the expected texts stay
// readable and a changed order counts as a difference.
QString FieldsText(const THttpsFormFields& aFields) {
  QStringList pairs;
  for (const auto& [name, value] : aFields) pairs << name + u'=' + value;
  return pairs.join(u'&');
}

// One page with the address and the token request it should build. Options lists the flags that
// must be set, and those it leaves out must be off. A null Fields leaves the form fields
// uncompared, but the token address and the flags are still checked.
struct TAddressCase {
  const char* Name;
  const char* Type;
  const char* Inputs;
  const char* Address;  // %R: the encoded relay, %S: the state; a trailing "*" matches any rest
  const char* TokenUrl;
  const char* Fields;   // %R: the relay, %C: the code
  unsigned Options;     // eOAuthTokenInQuery, eOAuthTokenBasic, eOAuthTokenHttp11
};

void PrintTo(const TAddressCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

// %V is filled with the first label of the authorization host, so this text suits only pages whose
// host begins with the vendor's name, as hubspot.test does for id-hubspot. Smokeball's
// au.smokeball.test would give "au", which is why that row spells its fields out.
constexpr const char* kShared = "client_id=id-%V&client_secret=secret-%V&redirect_uri=%R&grant_type=authorization_code&code=%C";

// Most rows send the relay as the redirect address. ZohoDesk and Bullhorn use the one from their
// own registration instead, and do not pass on the state they are given: Bullhorn sends a fixed
// "xyz" and ZohoDesk none. HelpScout sends no redirect address at all.
const TAddressCase kAddressCases[] = {
    {"HubSpotShared", "hubspot simple", "",
     "https://hubspot.test/oauth/authorize?client_id=id-hubspot&redirect_uri=%R&state=%S&response_type=code"
     "&scope=oauth%20crm.objects.owners.read*",
     "https://token.hubspot.test/oauth/v1/token", kShared, 0},
    {"ZohoEUShared", "zohocrm2 simple", "",
     "https://zohoeu.test/oauth/v2/auth?client_id=id-zohoeu&redirect_uri=%R&state=%S&response_type=code"
     "&access_type=offline&scope=ZohoCRM.modules.ALL",
     "https://token.zohoeu.test/oauth/v2/token", kShared, 0},
    {"AdminPulseShared", "AdminPulse", "",
     "https://adminpulse.test/connect/authorize?client_id=id-adminpulse&redirect_uri=%R&state=%S&response_type=code"
     "&scope=offline_access relations.read users.read",
     "https://adminpulse.test/connect/token", kShared, eOAuthTokenHttp11},
    {"GoHighLevel", "GoHighLevel", "",
     "https://gohighlevel.test/oauth/chooselocation?client_id=id-gohighlevel&redirect_uri=%R&state=%S"
     "&response_type=code&version_id=v-test&scope=contacts.readonly+contacts.write+users.readonly",
     "https://token.gohighlevel.test/oauth/token",
     "grant_type=authorization_code&client_id=id-gohighlevel&client_secret=secret-gohighlevel&code=%C&redirect_uri=%R",
     eOAuthTokenHttp11},
    {"GSuiteInQuery", "GSuite", "",
     "https://gsuite.test/o/oauth2/v2/auth?client_id=id-gsuite&redirect_uri=%R&state=%S&response_type=code"
     "&access_type=offline&prompt=consent*",
     "https://token.gsuite.test/token", kShared, eOAuthTokenInQuery},
    {"PodioBasic", "Podio", "", "https://podio.test/oauth/authorize?client_id=id-podio&redirect_uri=%R&state=%S",
     "https://token.podio.test/oauth/token/v2", kShared, eOAuthTokenBasic},
    {"QuickBooksProduction", "QuickBooks", "",
     "https://quickbooks.test/connect/oauth2?client_id=id-quickbooks&redirect_uri=%R&response_type=code"
     "&scope=com.intuit.quickbooks.accounting&state=%S",
     "https://token.quickbooks.test/oauth2/v1/tokens/bearer", "grant_type=authorization_code&code=%C&redirect_uri=%R",
     eOAuthTokenBasic},
    {"LawVuSandboxAtFirst", "LawVu", "",
     "https://lawvusandbox.test/#/authorize?response_type=code&client_id=id-lawvusandbox&redirect_uri=%R&state=%S",
     "https://token.lawvusandbox.test/account/token",
     "grant_type=authorization_code&code=%C&client_id=id-lawvusandbox&client_secret=secret-lawvusandbox&redirect_uri=%R",
     0},
    {"SmokeballRegionPublicClient", "Smokeball", "Edit_HostUrl=acme.smokeball.test;ComboBox_Region=0",
     "https://au.smokeball.test/oauth2/authorize?client_id=id-smokeball&redirect_uri=%R&state=%S&response_type=code",
     "https://au.smokeball.test/oauth2/token",
     "client_id=id-smokeball&redirect_uri=%R&grant_type=authorization_code&code=%C", 0},
    {"HelpScoutTypedClient", "HelpScout", "Edit_AppId=app-1;Edit_AppSecret=app-secret",
     "https://helpscout.test/authentication/authorizeClientApplication?client_id=app-1&state=%S",
     "https://token.helpscout.test/v2/oauth2/token",
     "client_id=app-1&client_secret=app-secret&grant_type=authorization_code&code=%C", 0},
    {"ZendeskTypedInstance", "ZendeskOauth", "Edit_Domain= acme.zendesk.test/ ",
     "https://acme.zendesk.test/oauth/authorizations/new?client_id=id-zendesk&redirect_uri=%R&state=%S"
     "&scope=organizations:read+users:read+tickets:write&response_type=code",
     "https://acme.zendesk.test/oauth/tokens",
     "client_id=id-zendesk&client_secret=secret-zendesk&redirect_uri=%R&grant_type=authorization_code&code=%C", 0},
    {"ZohoGlobalAccountsServer", "zohocrm simple", "",
     "https://accounts.zoho.com/oauth/v2/auth?client_id=*", "https://accounts.zoho.com/oauth/v2/token", nullptr, 0},
    {"ZohoDeskChosenServer", "ZohoDesk", "ComboBox_Domain=1",
     "https://accounts.zoho.eu/oauth/v2/auth?client_id=id-zohodesk&redirect_uri=https%3A%2F%2Frct.test%2Fzohodesk"
     "&scope=ZohoSupport.basic.READ%2cZohoSupport.contacts.READ&response_type=code&access_type=offline",
     "https://accounts.zoho.eu/oauth/v2/token", nullptr, 0},
    {"BullhornInQuery", "Bullhorn", "",
     "https://bullhorn.test/oauth/authorize?client_id=id-bullhorn&response_type=code&state=xyz"
     "&redirect_uri=https%3A%2F%2Frct.test%2Fbullhorn",
     "https://bullhorn.test/oauth/token",
     "grant_type=authorization_code&code=%C&client_id=id-bullhorn&client_secret=secret-bullhorn"
     "&redirect_uri=https://rct.test/bullhorn",
     eOAuthTokenInQuery},
};

class OAuthPageAddressTest : public ::testing::TestWithParam<TAddressCase> {
 protected:
  // As a fixture member it is constructed before the test body and destroyed after it, so the
  // settings are there for as long as the page lives.
  TOAuthTestSettings mSettings{TableSettings()};
};

// The inputs have to be typed before the address is asked for, since the typed instance, the
// region or the client id goes into it. TokenRequest is given just the code and takes the rest
// from the page and its settings.
TEST_P(OAuthPageAddressTest, BuildsTheAddressAndTheTokenRequest) {
  const TAddressCase& c = GetParam();
  auto page = CreateOAuthPageOf(c.Type);
  ASSERT_NE(page, nullptr);
  auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(page.get());
  ASSERT_NE(oauth, nullptr);
  Type(*page, c.Inputs);

  QString expected = QString::fromUtf8(c.Address).replace("%R", kRelayEncoded).replace("%S", kState);
  const QString address = oauth->AuthorizationAddress(kState, kRelay);
  // Only the part before the star is compared. For the global Zoho server the check thus ends at
  // "client_id=" and leaves the registration open.
  if (expected.endsWith(u'*')) {
    EXPECT_TRUE(address.startsWith(expected.chopped(1))) << address.toStdString();
  } else {
    EXPECT_EQ(address, expected);
  }

  // Slash, plus, equals and percent all have a meaning of their own in a form body. The fields
  // must still hold them unchanged, since encoding belongs to the sending; a page that encoded
  // here would have the code encoded twice.
  const QString code = QStringLiteral("c/1+=%");
  const TOAuthTokenRequest request = oauth->TokenRequest(code);
  EXPECT_EQ(request.Url, QString::fromUtf8(c.TokenUrl));
  if (c.Fields) {
    const QString vendor = QUrl(address).host().section(u'.', 0, 0);
    EXPECT_EQ(FieldsText(request.Fields),
              QString::fromUtf8(c.Fields).replace("%V", vendor).replace("%R", kRelay).replace("%C", code));
  }
  EXPECT_EQ(request.InQuery, (c.Options & eOAuthTokenInQuery) != 0);
  EXPECT_EQ(request.Basic, (c.Options & eOAuthTokenBasic) != 0);
  EXPECT_EQ(request.Http11WithBrowserAgent, (c.Options & eOAuthTokenHttp11) != 0);
  // QuickBooks sends neither client id nor secret among its fields, so an empty password here
  // would mean a request without the secret anywhere.
  if (request.Basic) {
    EXPECT_FALSE(request.BasicPassword.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OAuthPageAddressTest, ::testing::ValuesIn(kAddressCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Stands in for the token endpoint: records the request, answers a fixed body.
class TFakeExchange : public TOAuthTokenExchange {
 public:
  // The log belongs to the test and is only pointed to, so the requests can still be read after
  // the exchange itself has been moved into the page.
  TFakeExchange(QByteArray aBody, std::vector<TOAuthTokenRequest>* aLog) : mBody(std::move(aBody)), mLog(aLog) {}
  TOAuthTokenAnswer Exchange(const TOAuthTokenRequest& aRequest) override {
    mLog->push_back(aRequest);
    // Only the sending is replaced. The body still passes through ReadAnswer, so a row supplies
    // the raw JSON an endpoint would send.
    return ReadAnswer(mBody);
  }

 private:
  QByteArray mBody;
  std::vector<TOAuthTokenRequest>* mLog;
};

// Builds an access token of three dot-separated parts, the first two being JSON in base64url
// without padding. The page is expected to take its domain from "bento" in the middle part, here
// app1a. The last part is a fixed text, not a signature computed over the others.
QByteArray OutreachToken() {
  auto part = [](const QByteArray& aText) {
    return aText.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  };
  return part(R"({"alg":"HS256"})") + "." + part(R"({"bento":"app1a","sub":"1"})") + ".c2ln";
}

struct TBrowserCase {
  const char* Name;
  const char* Type;
  const char* Inputs;
  const char* Redirect;  // the address the window went to
  QByteArray Answer;
  // Also tells whether an exchange is expected: one request if the window closes, none if it
  // stays. The Infusionsoft row without a domain has a code and still expects none, so the scope
  // has to be checked before the code is spent.
  bool Closes;
  // A token that was received appears as "*", so these rows prove that it is there, not what it
  // is.
  const char* Settings;  // SettingsShape after the redirect
  const char* State;     // the page's state text after the redirect
};

void PrintTo(const TBrowserCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

// Infusionsoft's domain is the part of the scope after the bar: "FULL%7Cacme.infusionsoft.com"
// decodes to "FULL|acme.infusionsoft.com", while "full%7C" has nothing behind it. ZohoDesk's
// domain comes from the list instead: index 1 gives ".eu", and the untouched list gives ".com".
const TBrowserCase kBrowserCases[] = {
    {"InfusionSoftDomainFromScope", "Infusionsoft", "",
     "https://rct.test/infusionsoft?code=c%2F1&scope=FULL%7Cacme.infusionsoft.com",
     R"({"access_token":"at","refresh_token":"rt"})", true, "Domain=acme.infusionsoft.com;RefreshToken=*;AccessToken=*",
     ""},
    {"InfusionSoftScopeWithoutDomain", "Infusionsoft", "", "https://rct.test/infusionsoft?code=c1&scope=full%7C",
     R"({"access_token":"at"})", false, "Domain=;RefreshToken=;AccessToken=", "~OAuth scope did not contain a domain"},
    {"OutreachDomainFromToken", "Outreach", "", "https://rct.test/outreach?code=c1", OutreachToken().prepend(R"({"access_token":")").append(R"(","refresh_token":"rt"})"),
     true, "AccessToken=*;RefreshToken=*;Domain=app1a", ""},
    {"ZohoDeskChosenDomain", "ZohoDesk", "ComboBox_Domain=1", "https://rct.test/zohodesk?state=&code=c1",
     R"({"access_token":"at","refresh_token":"rt"})", true, "Domain=.eu;AccessToken=*;RefreshToken=*", ""},
    {"AnAddressWithoutCode", "Bullhorn", "", "https://bullhorn.test/oauth/authorize?client_id=id-bullhorn&state=xyz",
     R"({"access_token":"at"})", false, "RefreshToken=;AccessToken=", ""},
    // A vendor's own identity provider passes codes of its own along the way:
    // only an address under the registration's redirect address gives one.
    {"AVendorsOwnCodeOnTheWay", "Outreach", "", "https://login.outreach.test/sso/return?code=idp1&state=x",
     R"({"access_token":"at"})", false, "AccessToken=;RefreshToken=;Domain=", ""},
    {"AnotherPathOnTheRedirectHost", "ZohoDesk", "", "https://rct.test/zohodeskx?code=c1",
     R"({"access_token":"at"})", false, "Domain=.com;AccessToken=;RefreshToken=", ""},
    {"TheRedirectHostBehindAUserPart", "Infusionsoft", "",
     "https://rct.test@evil.test/infusionsoft?code=c1&scope=full%7Cacme.infusionsoft.com", R"({"access_token":"at"})",
     false, "Domain=;RefreshToken=;AccessToken=", ""},
};

class OAuthBrowserPageTest : public ::testing::TestWithParam<TBrowserCase> {
 protected:
  TOAuthTestSettings mSettings{TableSettings()};
};

TEST_P(OAuthBrowserPageTest, TakesTheCodeAndItsValuesFromTheRedirect) {
  const TBrowserCase& c = GetParam();
  auto page = CreateOAuthPageOf(c.Type);
  auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthRowFrame*>(page.get());
  ASSERT_NE(oauth, nullptr);
  TPageRecorder recorder;
  recorder.Attach(*page);
  Type(*page, c.Inputs);
  std::vector<TOAuthTokenRequest> log;
  // Has to be in place before AfterRedirect, which exchanges the code within the call; the log is
  // checked right after it returns.
  oauth->SetTokenExchange(std::make_unique<TFakeExchange>(c.Answer, &log));

  bool close = false;
  // Called directly in place of the browser window, which reports addresses through the same pair
  // of an address and a close flag.
  oauth->AfterRedirect(QString::fromUtf8(c.Redirect), close);
  EXPECT_EQ(close, c.Closes);
  EXPECT_EQ(log.size(), c.Closes ? 1u : 0u);
  if (!log.empty()) {
    QString sent;
    // Without a field named "code" the text stays null and the comparison below fails.
    for (const auto& [name, value] : log.front().Fields)
      if (name == "code") sent = value;
    EXPECT_EQ(sent, QString(c.Redirect).contains("c%2F1") ? "c/1" : "c1");  // decoded once, encoded once when sent
  }
  EXPECT_EQ(SettingsShape(oauth->DatasourceSettings()), QString::fromUtf8(c.Settings));
  EXPECT_EQ(page->StateText(), QString::fromUtf8(c.State));

  // The window reports one redirect twice: the code is exchanged once.
  if (c.Closes) {
    // A fresh flag shows that the repeated report still asks the window to close. A second
    // exchange would bring the log to 2, and a code is meant to be redeemed once.
    bool again = false;
    oauth->AfterRedirect(QString::fromUtf8(c.Redirect), again);
    EXPECT_TRUE(again);
    EXPECT_EQ(log.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OAuthBrowserPageTest, ::testing::ValuesIn(kBrowserCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TWriteBackCase {
  const char* Name;
  const char* Type;
  // The stored settings as the page receives them. They may hold tokens, which the page must not
  // hand back.
  TVantiro2014CommunicationIdentifierValueRecordArray Written;
  const char* ReadBack;
};

void PrintTo(const TWriteBackCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

// Choices come back, sometimes corrected: MYOB keeps "nz" but turns the unknown "xx" into "au",
// and Smokeball turns "ZZ" into "US". MYOB's BusinessId is dropped along with the tokens. LawVu's
// sandbox box reads true even after false was written.
const TWriteBackCase kWriteBackCases[] = {
    {"SharedPageKeepsNoToken", "hubspot simple", {{"RefreshToken", "rt"}, {"AccessToken", "at"}},
     "RefreshToken=;AccessToken=;DatasourceVersion=3"},
    {"AdsolutTypedClient", "Adsolut", {{"ClientId", "cid"}, {"ClientSecret", "cs"}, {"RefreshToken", "rt"}},
     "ClientId=cid;ClientSecret=cs;AccessToken=;RefreshToken="},
    {"BusinessCentralDefaultPopup", "BusinessCentral", {{"RefreshToken", "rt"}},
     "PopUpUrlBase=https://businesscentral.dynamics.com/;AccessToken=;RefreshToken="},
    {"MyobNewZealand", "MYOB", {{"Country", "nz"}, {"BusinessId", "b1"}},
     "BusinessId=;AccessToken=;RefreshToken=;Country=nz"},
    {"MyobUnknownIsAustralia", "MYOB", {{"Country", "xx"}}, "BusinessId=;AccessToken=;RefreshToken=;Country=au"},
    {"SmokeballRegion", "Smokeball", {{"HostUrl", "h.test"}, {"Region", "ZZ"}},
     "HostUrl=h.test;Region=US;AccessToken=;RefreshToken="},
    {"LawVuBoxKeepsItsDesign", "LawVu", {{"SandboxEnvironment", false}},
     "AccessToken=;RefreshToken=;SandboxEnvironment=true"},
    {"ZendeskInstance", "ZendeskOauth", {{"InstanceUrl", "https://acme.zendesk.test"}},
     "InstanceUrl=https://acme.zendesk.test;AccessToken=;RefreshToken="},
    {"GSuiteVersion", "GSuite", {}, "RefreshToken=;AccessToken=;DatasourceVersion=2"},
};

class OAuthPageWriteBackTest : public ::testing::TestWithParam<TWriteBackCase> {
 protected:
  TOAuthTestSettings mSettings{TableSettings()};
};

TEST_P(OAuthPageWriteBackTest, RestoresWhatTheUserChoseNeverATokenAndIsNotReady) {
  const TWriteBackCase& c = GetParam();
  auto page = CreateOAuthPageOf(c.Type);
  ASSERT_NE(page, nullptr);
  TPageRecorder recorder;
  recorder.Attach(*page);
  // Taken after the recorder is attached, so notifications from before the write do not count. The
  // test asks for at least one more, not for an exact number.
  const int changes = recorder.StateChanges;
  page->SetDatasourceSettings(c.Written);
  EXPECT_EQ(SettingsShape(page->DatasourceSettings()), QString::fromUtf8(c.ReadBack));
  EXPECT_GT(recorder.StateChanges, changes);
  // Even with stored tokens written the user has to sign in again, because none of them was kept.
  EXPECT_FALSE(page->ReadyToProceed());
}

INSTANTIATE_TEST_SUITE_P(Pages, OAuthPageWriteBackTest, ::testing::ValuesIn(kWriteBackCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(OAuthPageValuesTest, ZohoTakesOnlyTheSuffixOfTheAccountsServer) {
  using TPage = TWizardStepDataSourceSettingsOAuthRowFrame;
  const QString base = QStringLiteral("https://relay.test/webapi/oauth2?code=c&state=s");
  // The longer suffix has to win: accounts.zoho.com.au must give ".com.au" and not stop at ".com".
  EXPECT_EQ(TPage::ZohoDomain(base + "&accounts-server=https%3A%2F%2Faccounts.zoho.com.au"), ".com.au");
  EXPECT_EQ(TPage::ZohoDomain(base + "&accounts-server=https%3A%2F%2Faccounts.zoho.eu"), ".eu");
  // The host is not what is judged here. Whatever the server is called, the result is a known
  // suffix, so no foreign host name can get into the domain; where no suffix matches, as in the
  // next line, it falls back to ".com".
  EXPECT_EQ(TPage::ZohoDomain(base + "&accounts-server=https%3A%2F%2Fevil.example%2F.jp"), ".jp");
  EXPECT_EQ(TPage::ZohoDomain(base + "&accounts-server=https%3A%2F%2Fevil.example"), ".com");
  EXPECT_EQ(TPage::ZohoDomain(base), ".com");
}

TEST(OAuthPageValuesTest, TheInstanceIsAnHttpsAddressWithoutTrailingSlash) {
  using TPage = TWizardStepDataSourceSettingsOAuthRowFrame;
  EXPECT_EQ(TPage::InstanceAddress(" acme.zendesk.com/ "), "https://acme.zendesk.com");
  // An existing scheme is recognised in any case and kept as typed. Plain http is not turned away
  // at this point but when Connect is clicked, as the next test shows.
  EXPECT_EQ(TPage::InstanceAddress("HTTP://acme.zendesk.com"), "HTTP://acme.zendesk.com");
  EXPECT_EQ(TPage::InstanceAddress("  "), "");
  // It has three parts between dots like a real token, but the middle one holds no payload to
  // read, and that must end in an empty domain.
  EXPECT_EQ(TPage::BentoDomain("no.token.here"), "");
}

// A stored or typed instance must stay a host: text after it would move the
// sign-in, and then the client secret and the code, to another host.
TEST(OAuthPageSetupTest, AnInstanceThatIsNoHostNameOpensNothing) {
  TOAuthTestSettings settings(TableSettings());
  QStringList opened;
  // Replaces the opening of an address by a note in the list, so the test can tell that none was
  // opened.
  SetOAuthAddressOpener([&](const QString& aUrl, bool) {
    opened.append(aUrl);
    return QString();
  });
  // The first two would lead to evil.test: in one the "?" makes the rest a query, in the other the
  // wanted host is only the user part before "@". The last two name the right host but bring a
  // path or plain http, and are refused as well.
  for (const char* typed : {"evil.test/x?", "acme.zendesk.test@evil.test", "https://acme.zendesk.test/agent",
                            "http://acme.zendesk.test"}) {
    auto page = CreateOAuthPageOf("ZendeskOauth");
    auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(page.get());
    ASSERT_NE(oauth, nullptr);
    page->findChild<QLineEdit*>("Edit_Domain")->setText(QString::fromUtf8(typed));
    oauth->Button_ConnectClick();
    EXPECT_FALSE(oauth->Waiting()) << typed;
    EXPECT_TRUE(page->StateText().contains("is not a host name")) << typed << page->StateText().toStdString();
  }
  // The opener outlives this test while the lambda refers to the local list, so it is taken out
  // before the list is gone.
  SetOAuthAddressOpener({});
  EXPECT_TRUE(opened.isEmpty()) << opened.join(" ").toStdString();
}

TEST(OAuthPageSetupTest, WithoutAClientRegistrationConnectSaysSoAndOpensNothing) {
  auto values = TableSettings();
  // Both names are already in the list, so the later entry has to be the one that counts. One of
  // them is a client id and the other a host, as either one missing must stop Connect.
  values += {{"OAuthHubSpotClientId", ""}, {"OAuthPodioHost", ""}};
  TOAuthTestSettings settings(values);
  for (const char* type : {"hubspot simple", "Podio"}) {
    auto page = CreateOAuthPageOf(type);
    auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(page.get());
    ASSERT_NE(oauth, nullptr);
    oauth->Button_ConnectClick();
    EXPECT_FALSE(oauth->Waiting());
    EXPECT_TRUE(page->StateText().contains("is not set up")) << page->StateText().toStdString();
    // The secrets in TableSettings all begin with "secret-", so this one search finds any of them
    // in the message.
    EXPECT_FALSE(page->StateText().contains("secret-")) << page->StateText().toStdString();
  }
}

// The embedded-browser pages without the browser module: Connect says so and
// the page stays not ready.
TEST(OAuthPageSetupTest, WithoutTheBrowserModuleConnectSaysSo) {
  TOAuthTestSettings settings(TableSettings());
  TOAuthBrowserModule::UsePath(QStringLiteral(RCT_BIN_DIR "/no-such-module.so"));
  for (const char* type : {"Bullhorn", "Infusionsoft", "Outreach", "ZohoDesk"}) {
    auto page = CreateOAuthPageOf(type);
    auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthRowFrame*>(page.get());
    ASSERT_NE(oauth, nullptr) << type;
    // Makes sure the page really signs in through the embedded browser; on another flow Connect
    // would never ask for the module and the message below would test nothing.
    ASSERT_EQ(oauth->Row().Flow, eOAuthFlowBrowser) << type;
    oauth->Button_ConnectClick();
    EXPECT_TRUE(page->StateText().endsWith("The sign-in browser is not installed. Please reinstall the program."))
        << type << " " << page->StateText().toStdString();
    EXPECT_FALSE(page->ReadyToProceed()) << type;
  }
  // The path is shared by the whole program, so it is put back for tests that run later.
  TOAuthBrowserModule::UsePath(TOAuthBrowserModule::DefaultPath());
}

}  // namespace

namespace {

// Nothing overlaps on the pages: inputs, Connect and the result line stand in
// that order. With RCT_OAUTH_SCREENSHOTS set, the pages are also saved there.
TEST(OAuthPageLayoutTest, InputsThenConnectThenTheResultLine) {
  TOAuthTestSettings settings(TableSettings());
  for (const char* type : {"hubspot simple", "Smokeball", "Adsolut", "MYOB"}) {
    auto page = CreateOAuthPageOf(type);
    auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(page.get());
    // The page need not be shown for this test, so it is given its design size before positions
    // are compared.
    page->resize(TWizardStepFrame::kDesignWidth, TWizardStepFrame::kDesignHeight);
    oauth->Button_ConnectClick();  // a set-up problem or a wait: the result line shows text
    // geometry() is relative to a widget's own parent, so the comparison holds for inputs that
    // share their parent with the Connect button.
    for (QWidget* input : page->findChildren<QWidget*>()) {
      const QString name = input->objectName();
      if (name.startsWith("Edit_") || name.startsWith("ComboBox_")) {
        EXPECT_LE(input->geometry().bottom(), oauth->Button_Connect->geometry().top()) << type << name.toStdString();
      }
    }
    // In Qt bottom() is top plus height minus 1: a button at 10 with height 20 ends at 29, and a
    // label directly below it starts at 30.
    EXPECT_LT(oauth->Button_Connect->geometry().bottom(), page->Label_State->geometry().top()) << type;
    if (const QString folder = qEnvironmentVariable("RCT_OAUTH_SCREENSHOTS"); !folder.isEmpty()) {
      page->show();
      // The file takes the type's first word and the scale factor, so "hubspot simple" is saved as
      // hubspot-x1.png by default, and runs at other scales do not overwrite it. The folder must
      // exist already, as saving does not create it.
      page->grab().save(folder + "/" + QString(type).section(u' ', 0, 0) + "-x" +
                        qEnvironmentVariable("QT_SCALE_FACTOR", "1") + ".png");
    }
    // Connect may have left the page waiting for a code, so that is ended before the page is
    // destroyed at the end of the round.
    oauth->StopPolling();
    oauth->Button_StopWaitingClick();
  }
}

// Bullhorn's sign-in window tells the user it closes by itself once the token came; the others do not.
TEST(OAuthPageRows, OnlyBullhornsWindowSaysItClosesByItself) {
  // Reads the table of pages directly, without creating any. Comparing the two truth values checks
  // both directions: Bullhorn without the option fails just as another page with it does.
  for (const TOAuthPageRow& row : OAuthPageRows())
    EXPECT_EQ((row.Options & eOAuthPageWindowSaysItCloses) != 0, QString::fromLatin1(row.Page) == "Bullhorn")
        << row.Page;
}

}  // namespace
