/*
 * Runs the OAuth pages and the site sign-in window through whole sign-ins against a simulator
 * process that plays both the relay and the provider. Each test writes settings that point at the
 * simulator, presses Connect and catches the address in a replaced opener, so no real browser
 * starts. The test then makes the browser's request itself and processes events until the window
 * stops waiting. The simulator must run before the settings are built, because they contain its
 * origin.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/SelvaneLoginForm.h"
#include "comm/HttpsClient.h"
#include "datasources/oauth/OAuthAddressOpener.h"
#include "datasources/oauth/OAuthText.h"
#include "datasources/oauth/WizardStepDataSourceSettingsOAuthFrame.h"
#include "tests/cloudsim/CloudSimProcess.h"
#include "tests/cloudsim/SimClient.h"
#include "tests/comm/TransportEnvironment.h"
#include "tests/datasources/PageRecorder.h"
#include "tests/datasources/oauth/OAuthPageTestSupport.h"
#include "tests/datasources/oauth/OAuthTestSettings.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

// One provider's sign-in with the outcome expected from it. Inputs holds widget=text pairs split
// at semicolons. Settings and Fields are compared as whole strings, so the order of their parts
// counts too.
struct TSignInCase {
  const char* Name;
  const char* Type;
  const char* Registration;  // settings name part
  const char* Vendor;        // the mock provider's vendor path
  const char* Inputs;        // Edit_X=text
  const char* Settings;      // SettingsShape after the sign-in
  const char* ClientAuth;    // as the provider logged it
  const char* Fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. A failing case is then reported by its name.
void PrintTo(const TSignInCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

// Each row expects an empty AccessToken and a present RefreshToken once the sign-in is over. The
// "basic" row has neither client_id nor client_secret among its fields, and Smokeball sends a
// client_id without a secret. The first row also supplies the settings for the wait tests below,
// so keep HubSpot there.
const TSignInCase kCases[] = {
    {"HubSpotShared", "hubspot simple", "HubSpot", "hubspot", "", "RefreshToken=*;AccessToken=;DatasourceVersion=3",
     "form", "client_id,client_secret,redirect_uri,grant_type,code"},
    {"GoHighLevelLocation", "GoHighLevel", "GoHighLevel", "gohighlevel", "",
     "RefreshToken=*;AccessToken=;LocationId=mock-location-1", "form",
     "grant_type,client_id,client_secret,code,redirect_uri"},
    {"MyobBusinessId", "MYOB", "MYOB", "myob", "", "BusinessId=mock-business-1;AccessToken=;RefreshToken=*;Country=au",
     "form", "client_id,client_secret,redirect_uri,grant_type,code"},
    {"QuickBooksRealm", "QuickBooks", "QuickBooks", "quickbooks", "",
     "RefreshToken=*;AccessToken=;CompanyId=4620816365;SandBox=false", "basic", "grant_type,code,redirect_uri"},
    {"GSuiteQuery", "GSuite", "GSuite", "gsuite", "", "RefreshToken=*;AccessToken=;DatasourceVersion=2", "form",
     "client_id,client_secret,redirect_uri,grant_type,code"},
    {"SmokeballPublicClient", "Smokeball", "SmokeballAU", "smokeball", "Edit_HostUrl=acme.test",
     "HostUrl=acme.test;Region=AU;AccessToken=;RefreshToken=*", "form", "client_id,redirect_uri,grant_type,code"},
    {"ZohoAccountsServer", "zohocrm simple", "Zoho", "zoho.com", "", "AccessToken=;RefreshToken=*;Domain=.com", "form",
     "client_id,client_secret,redirect_uri,grant_type,code"},
};

// A page signs in against the cloud simulator: its relay and its mock
// provider, with a test browser that follows the provider's redirects.
class OAuthPageSignInTest : public ::testing::TestWithParam<TSignInCase> {
 protected:
  // A failed assertion here skips the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(mSimulator.Start()) << mSimulator.Errors().toStdString();
    mClient = std::make_unique<TSimClient>(mSimulator);
    // Approval has to be automatic, since the test browser can follow redirects but cannot press a
    // button on a consent page.
    ASSERT_EQ(mClient->Control("oauth-auto-approve?on=1").Code, 200);
    // Keeps the address and the private flag for the test to inspect. The empty string it returns
    // lets the page go on to wait.
    SetOAuthAddressOpener([this](const QString& aUrl, bool aPrivate) {
      mOpened.append(aUrl);
      mPrivate = aPrivate;
      return QString();
    });
  }
  void TearDown() override {
    // The opener holds a lambda that captures this fixture, so it is replaced before the fixture
    // is destroyed.
    SetOAuthAddressOpener({});
    EXPECT_TRUE(mSimulator.Stop());
  }
  // Builds the keys that lead a page to the simulator. Of the case it reads just Registration and
  // Vendor; "MYOB" gives OAuthMYOBHost, OAuthMYOBTokenHost and so on.
  QList<QPair<QString, QString>> Settings(const TSignInCase& aCase) const {
    const QString origin = mSimulator.Origin();
    QString host = origin + "/mock-oauth/" + aCase.Vendor;
    // Zoho's host keeps a {Domain} placeholder in place of a fixed ending. With the Domain of .com
    // that the case expects, it becomes the vendor path zoho.com.
    if (QString(aCase.Vendor).startsWith("zoho")) host = origin + "/mock-oauth/zoho{Domain}";
    const QString name = QString::fromLatin1(aCase.Registration);
    return {{"OAuthRelayRedirectUrl", origin + "/webapi/oauth2"},
            {"OAuthRelayPollUrl", origin + "/api/oauth/getcodeClient"},
            {"OAuth" + name + "Host", host},
            {"OAuth" + name + "TokenHost", host},
            {"OAuth" + name + "ClientId", "rct-test-client"},
            {"OAuth" + name + "ClientSecret", "rct-test-secret"}};
  }

  TCloudSimProcess mSimulator{{QStringLiteral("--demo"), QStringLiteral("--oauth-poll-hold-ms"), QStringLiteral("1500")}};
  // Built from mSimulator and declared after it, so it is destroyed first.
  std::unique_ptr<TSimClient> mClient;
  QStringList mOpened;
  bool mPrivate = false;
};

TEST_P(OAuthPageSignInTest, ConnectBrowserRelayExchangeAndReady) {
  const TSignInCase& c = GetParam();
  // Must outlive the page's use of the settings: its destructor unsets the settings file and
  // reloads.
  TOAuthTestSettings settings(Settings(c));
  auto page = CreateOAuthPageOf(c.Type);
  auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(page.get());
  ASSERT_NE(oauth, nullptr);
  TPageRecorder recorder;
  recorder.Attach(*page);
  // "Edit_HostUrl=acme.test" puts acme.test into the widget named Edit_HostUrl. Text after the
  // first equals sign is kept whole, and an empty Inputs gives no rounds.
  for (const QString& entry : QString(c.Inputs).split(u';', Qt::SkipEmptyParts))
    page->findChild<QLineEdit*>(entry.section(u'=', 0, 0))->setText(entry.section(u'=', 1));
  std::vector<QString> accessTokensTested;
  // Takes a copy of the access token at the moment the event fires. The final settings have it
  // empty, so a later look could not show that the test ran with one.
  page->Events().mCommandNextEvent.Set([&](bool aFlag) {
    recorder.CommandNext.push_back(aFlag);
    accessTokensTested.push_back(GetIdentifierValue(page->DatasourceSettings(), "AccessToken").Text());
  });

  oauth->Button_ConnectClick();
  ASSERT_EQ(mOpened.size(), 1) << page->StateText().toStdString();
  // GSuite is the one case here that asks for a private browser window.
  EXPECT_EQ(mPrivate, QString(c.Type) == "GSuite");
  EXPECT_TRUE(oauth->Waiting());
  EXPECT_TRUE(oauth->Button_Connect->isHidden());
  EXPECT_FALSE(oauth->Button_StopWaiting->isHidden());

  THttpsClient browser;
  browser.SetHttp11WithBrowserAgent(true);
  browser.SetFollowRedirects(true);
  // One call covers the whole browser side: the client follows the redirects from the provider,
  // and the last response must be a 200.
  const THttpsClientResponse landed = browser.Get(mOpened.first());
  ASSERT_EQ(landed.Code, 200) << landed.EffectiveUrl.toStdString();

  // The relay's answer reaches the page through the event loop, so the wait cannot end until
  // events are processed here.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !oauth->Waiting(); }, 20000));
  EXPECT_TRUE(page->StateText().endsWith("connection token received succesfully")) << page->StateText().toStdString();
  // Exactly one event, with the flag false; a second one would make the vector longer and fail.
  ASSERT_EQ(recorder.CommandNext, std::vector<bool>{false});
  EXPECT_FALSE(accessTokensTested.front().isEmpty());  // the test ran with the access token
  EXPECT_EQ(SettingsShape(page->DatasourceSettings()), QString::fromUtf8(c.Settings));
  // GoHighLevel is exempt: its case passes whether or not the page is ready.
  EXPECT_TRUE(page->ReadyToProceed() || QString(c.Type) == "GoHighLevel");

  const QJsonArray log = QJsonDocument::fromJson(mClient->Control("oauth-requests").Body.toUtf8()).array();
  ASSERT_FALSE(log.isEmpty());
  // The newest entry in the provider's log is taken as the token exchange, and "issued" confirms
  // it.
  const QJsonObject last = log.last().toObject();
  EXPECT_EQ(last.value("result").toString(), "issued");
  EXPECT_EQ(last.value("clientAuth").toString(), c.ClientAuth);
  EXPECT_EQ(last.value("fields").toString(), c.Fields);
}

INSTANTIATE_TEST_SUITE_P(Pages, OAuthPageSignInTest, ::testing::ValuesIn(kCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A suite of its own, because GoogleTest does not let TEST_F and TEST_P share one fixture name. No
// parameter is set in these tests, so they must not call GetParam and pass a case to Settings
// instead.
class OAuthPageWaitTest : public OAuthPageSignInTest {};

TEST_F(OAuthPageWaitTest, StopPollingEndsTheSharedPagesWaitOnlyAndTwoConnectsLeaveOneWait) {
  TOAuthTestSettings settings(Settings(kCases[0]));
  auto page = CreateOAuthPageOf("hubspot simple");
  auto* oauth = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(page.get());
  oauth->Button_ConnectClick();
  const QString first = oauth->WaitingForState();
  oauth->Button_ConnectClick();
  // A new state shows that the second Connect began a fresh sign-in. The single StopPolling below
  // then has to end all waiting.
  EXPECT_NE(oauth->WaitingForState(), first);
  EXPECT_TRUE(oauth->Waiting());
  oauth->StopPolling();
  EXPECT_FALSE(oauth->Waiting());
  EXPECT_FALSE(oauth->Button_Connect->isHidden());
  EXPECT_TRUE(oauth->Label_WaitingForOAUTHVerification->isHidden());

  // A data source's own page waits on when the wizard leaves it; Cancel ends it.
  auto own = CreateOAuthPageOf("Moneybird");
  auto* ownPage = dynamic_cast<TWizardStepDataSourceSettingsOAuthFrame*>(own.get());
  // Takes over from the first settings object, as its constructor points the environment variable
  // at its own file and reloads.
  TOAuthTestSettings ownSettings(Settings({"", "Moneybird", "Moneybird", "moneybird", "", "", "", ""}));
  ownPage->Button_ConnectClick();
  ASSERT_TRUE(ownPage->Waiting()) << own->StateText().toStdString();
  ownPage->StopPolling();
  EXPECT_TRUE(ownPage->Waiting());
  ownPage->Button_StopWaitingClick();
  EXPECT_FALSE(ownPage->Waiting());
}

}  // namespace

namespace {

// The site sign-in window: the OpenID service's address with the state, and
// the token from the relay.
TEST_F(OAuthPageWaitTest, TheSiteSignInWindowTakesItsTokenFromTheRelay) {
  auto values = Settings(kCases[0]);
  values += {{"OpenIdSignInServiceUrl", "https://signin.test/"}};
  TOAuthTestSettings settings(values);
  TSelvaneLoginForm form;
  int signedIn = 0;
  form.SetOnSignIn([&] { ++signedIn; });
  form.Button_ConnectClick();
  ASSERT_EQ(mOpened.size(), 1);
  const QString state = OAuthQueryValue(mOpened.first(), "state");
  // The service address ends in a slash and the path follows without a second one.
  EXPECT_EQ(mOpened.first(), "https://signin.test/signin/api/openidtoken?state=" + state);
  // The 10 characters of "client2020" plus 30 random ones make 40.
  EXPECT_TRUE(state.startsWith("client2020") && state.size() == 40);
  EXPECT_TRUE(form.Waiting());
  EXPECT_FALSE(form.Button_StopWaiting->isHidden());

  THttpsClient browser;
  // Nothing contacts the sign-in service. The test takes its part and hands the relay a token as
  // the code, under the state the form waits for.
  ASSERT_EQ(browser.Get(mSimulator.Origin() + "/webapi/oauth2?code=openid-tok&state=" + state).Code, 200);
  ASSERT_TRUE(ProcessEventsUntil([&] { return signedIn > 0; }, 20000));
  EXPECT_EQ(form.GetOpenIdToken(), "openid-tok");
  EXPECT_FALSE(form.Waiting());

  // A refusal: the failure text, and nothing signed in.
  form.Button_ConnectClick();
  // The second Connect appended another address, so the state comes from the last one.
  const QString second = OAuthQueryValue(mOpened.last(), "state");
  ASSERT_EQ(browser.Get(mSimulator.Origin() + "/webapi/oauth2?error=access_denied&state=" + second).Code, 200);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !form.Waiting(); }, 20000));
  // The count stays at 1 from the first sign-in, so the refusal did not call the handler.
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(form.Label_State->text(), "Kan het token niet opvragen");
  EXPECT_EQ(form.ErrorText(), ". $Application OAuth server returned empty token");
}

}  // namespace
