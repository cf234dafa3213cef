/*
 * Runs complete connector sign-ins against a simulator process on this machine. A click on Connect
 * opens an address, the test's browser follows the redirects to the simulator's relay, and the
 * page then fetches the code and exchanges it for tokens while the test turns the event loop. The
 * simulator has to run first, since its address goes into the settings file that the pages read.
 * Info requests do not travel by themselves: the recorder collects them, and the fixture posts
 * them one at a time and returns the answer.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "comm/HttpsClient.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/connectors/WizardStepDataSourceSettingsClioFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsExactOnlineFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsIntercomFrame.h"
#include "platform/SystemSettings.h"
#include "tests/EventLoopWait.h"
#include "tests/cloudsim/CloudSimProcess.h"
#include "tests/cloudsim/SimClient.h"
#include "tests/datasources/PageRecorder.h"

namespace {

using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;

QString Value(const TSettings& aSettings, const char* aIdentifier) {
  return GetIdentifierValue(aSettings, QString::fromUtf8(aIdentifier)).Text();
}

// Sign-ins finish through events, so a test has to wait here and not in a plain loop. The result
// is false when the time runs out, and the callers then print the page's state text, where a
// failed sign-in leaves its reason.
bool WaitFor(const std::function<bool()>& aDone, int aMs = kEventLoopWaitMs) { return ProcessEventsUntil(aDone, aMs); }

// The cloud simulator with its relay and mock provider, the vendors' hosts
// pointed at the provider, and a browser that follows the provider's
// redirect to the relay. Info requests of a page go to the simulator's
// "datasourceinfo" like the controller sends them.
class ConnectorSignInTest : public ::testing::Test {
 protected:
  // Approval has to come by itself, because the test's browser only follows redirects and cannot
  // press a button.
  ConnectorSignInTest()
      : mSimulator({QStringLiteral("--demo"), QStringLiteral("--oauth-auto-approve"),
                    QStringLiteral("--oauth-poll-hold-ms"), QStringLiteral("1000")}) {}

  void SetUp() override {
    ASSERT_TRUE(mSimulator.Start()) << mSimulator.Errors().toStdString();
    mClient = std::make_unique<TSimClient>(mSimulator);  // the build's trust settings
    ASSERT_EQ(mClient->SignIn().Code, 200);
    // Read before the reload, because the new file takes the place of the current settings. It
    // must carry the trust file along for the pages' HTTPS calls to the simulator.
    const QString trust = TSystemSettings::Value(QStringLiteral("TlsTrustFile"));
    const QString origin = mSimulator.Origin();
    const QString path = mFolder.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both values are filled in by one arg call, which replaces each %2 with the same origin and
    // does not look for markers inside the inserted path.
    file.write(QStringLiteral("TlsTrustFile=%1\nOAuthRelayRedirectUrl=%2/webapi/oauth2\n"
                              "OAuthRelayPollUrl=%2/api/oauth/getcodeClient\nClioHostUS=%2/mock-oauth/clio\n"
                              "IntercomWebHost=%2/mock-oauth/intercom\nIntercomApiHost=%2/mock-oauth/intercom\n"
                              "IntercomClientId=rct-test-client\nIntercomClientSecret=rct-test-secret\n")
                   .arg(trust, origin)
                   .toUtf8());
    file.close();
    mSavedSettings = qgetenv("RCT_SETTINGS_FILE");
    qputenv("RCT_SETTINGS_FILE", path.toUtf8());
    TSystemSettings::Reload();
    // Get returns after the redirects have been followed, so the relay has been visited by the
    // time the opener returns. Without following them, the code would never get there. The last
    // address reached is kept for the tests.
    TConnectorRelaySignIn::SetBrowserOpener([this](const QString& aUrl) {
      THttpsClient browser;
      browser.SetFollowRedirects(true);
      mLanded.append(browser.Get(aUrl).EffectiveUrl);
      return QString();
    });
  }
  // The simulator is stopped last, when neither the opener nor the settings lead to it any more.
  void TearDown() override {
    TConnectorRelaySignIn::SetBrowserOpener({});
    qputenv("RCT_SETTINGS_FILE", mSavedSettings);
    TSystemSettings::Reload();
    EXPECT_TRUE(mSimulator.Stop()) << mSimulator.Errors().toStdString();
  }

  // Sends the page's next info request to the simulator and hands the answer back.
  void AnswerInfo(TWizardStepDataSourceSettingsFrame& aPage) {
    // Fails when the page has no request left to answer. It leaves only this helper, not the test
    // that called it.
    ASSERT_GT(mRecorder.InfoRequests.size(), mAnswered);
    // A copy, so it stays valid whatever the page records while it takes the answer. The counter
    // moves on, so the next call handles the next request.
    const TPageRecorder::TRequest request = mRecorder.InfoRequests[mAnswered++];
    // The settings are put in without quotes because they are already JSON; the other values are
    // plain texts.
    const TSimAnswer answer = mClient->Post(
        QStringLiteral("/api/datasourceinfo"),
        QStringLiteral(R"({"TenantGuid":"%1","UserGuid":"%2","DatasourceType":"%3","DatasourceSettings":%4,"Info":"%5"})")
            .arg(mClient->TenantGuid, mClient->UserGuid, request.Type, IdentifierValueArrayToJson(request.Settings),
                 request.Info));
    // With any other code the body is passed on as the failure text, in the place where a good
    // answer leaves an empty one.
    if (answer.Code == 200)
      aPage.DatasourceRequestInfoResponse({}, answer.Body);
    else
      aPage.DatasourceRequestInfoResponse(answer.Body, {});
  }

  TCloudSimProcess mSimulator;
  std::unique_ptr<TSimClient> mClient;
  QTemporaryDir mFolder;
  QByteArray mSavedSettings;
  TPageRecorder mRecorder;
  // Index of the next request to answer. Requests stay in the recorder, so its size minus this
  // value is the number still open.
  size_t mAnswered = 0;
  QStringList mLanded;
};

TEST_F(ConnectorSignInTest, ClioSignsInThroughTheRelayAndKeepsOnlyTheRefreshToken) {
  TWizardStepDataSourceSettingsClioFrame page(nullptr, QStringLiteral("Clio"), QStringLiteral("Clio"));
  mRecorder.Attach(page);
  page.Initialize();
  page.Edit_ClientId->setText(QStringLiteral("rct-test-client"));
  page.Edit_ClientSecret->setText(QStringLiteral("rct-test-secret"));
  page.findChild<QPushButton*>(QStringLiteral("Button_Connect"))->click();
  ASSERT_TRUE(WaitFor([&] { return !mRecorder.CommandNext.empty(); })) << page.StateText().toStdString();
  // Exactly one command is sent for the whole sign-in, and its value is false.
  EXPECT_EQ(mRecorder.CommandNext, std::vector<bool>{false});
  ASSERT_EQ(mLanded.size(), 1);
  EXPECT_TRUE(mLanded[0].startsWith(mSimulator.Origin() + "/webapi/oauth2?code="));
  EXPECT_EQ(page.StateText(), "~Clio connection token received succesfully");
  EXPECT_EQ(page.GetStateLabelTop(), TWizardStepDataSourceSettingsClioFrame::kStateTop);
  const TSettings settings = page.DatasourceSettings();
  EXPECT_TRUE(Value(settings, "RefreshToken").startsWith("mock-rt-"));
  EXPECT_FALSE(settings.contains({QStringLiteral("AccessToken"), QString()}));
  EXPECT_TRUE(page.ReadyToProceed());
  // The token is still held, but without the client id it is not enough to go on.
  page.Edit_ClientId->clear();
  EXPECT_FALSE(page.ReadyToProceed());
}

TEST_F(ConnectorSignInTest, ARefusedTokenExchangeShowsTheCommonText) {
  TWizardStepDataSourceSettingsClioFrame page(nullptr, QStringLiteral("Clio"), QStringLiteral("Clio"));
  mRecorder.Attach(page);
  page.Edit_ClientId->setText(QStringLiteral("rct-test-client"));
  // Only the secret is wrong, so the sign-in gets as far as the token exchange and fails there.
  page.Edit_ClientSecret->setText(QStringLiteral("not the secret"));
  page.findChild<QPushButton*>(QStringLiteral("Button_Connect"))->click();
  // A refused exchange sends no command, so the state text is the thing to wait for.
  ASSERT_TRUE(WaitFor([&] { return !page.StateText().isEmpty(); }));
  EXPECT_EQ(page.StateText(), "~Unable to connect. Please check your username/password");
  EXPECT_TRUE(mRecorder.CommandNext.empty());
  EXPECT_FALSE(page.ReadyToProceed());
}

TEST_F(ConnectorSignInTest, ExactOnlineSignsInWithoutStateAndChoosesDivisions) {
  TWizardStepDataSourceSettingsExactOnlineFrame page(nullptr, QStringLiteral("ExactOnline"),
                                                     QStringLiteral("Exact Online"));
  mRecorder.Attach(page);
  page.Initialize();
  AnswerInfo(page);  // Servers
  ASSERT_EQ(page.ComboBox_Server->count(), 2);
  EXPECT_EQ(page.ComboBox_Server->itemText(0), "Nederland [" + mSimulator.Origin() + "/mock-oauth/exactonline-nl]");
  page.ComboBox_Server->setCurrentIndex(1);
  page.findChild<QPushButton*>(QStringLiteral("Button_Connect"))->click();
  // This page reports success by asking for the divisions, so the wait is for a second info
  // request and not for a command.
  ASSERT_TRUE(WaitFor([&] { return mRecorder.InfoRequests.size() == 2; })) << page.StateText().toStdString();
  EXPECT_EQ(page.StateText(), "~Exact Online connection token received succesfully");
  EXPECT_EQ(mRecorder.InfoRequests[1].Info, "Divisions");
  // The tokens have arrived, but at least one division must be checked before the page is ready.
  EXPECT_FALSE(page.ReadyToProceed());
  AnswerInfo(page);  // Divisions, for the token the provider issued
  EXPECT_EQ(page.StateText(), "");
  EXPECT_EQ(page.GetStateLabelTop(), TWizardStepDataSourceSettingsExactOnlineFrame::kCheckingTop);
  ASSERT_EQ(page.CheckListBox_Divisions->count(), 3);
  EXPECT_TRUE(page.ReadyToProceed());
  page.CheckListBox_Divisions->item(2)->setCheckState(Qt::Unchecked);
  const TSettings settings = page.DatasourceSettings();
  EXPECT_TRUE(Value(settings, "AccessToken").startsWith("mock-at-"));
  EXPECT_TRUE(Value(settings, "RefreshToken").startsWith("mock-rt-"));
  // The time differs from run to run, so only the length of the text is checked.
  EXPECT_EQ(Value(settings, "AccessTokenExpires").size(), 19);
  EXPECT_EQ(Value(settings, "ServerUrl"), mSimulator.Origin() + "/mock-oauth/exactonline-uk");
  EXPECT_EQ(Value(settings, "Divisions"), "1001,1002");
  // A test answer without a refresh token keeps the page's own.
  page.ApplyReturnedSettings({});
  EXPECT_TRUE(Value(page.DatasourceSettings(), "RefreshToken").startsWith("mock-rt-"));
  // A refresh token that does come back replaces the page's own, so the next settings carry the
  // new one.
  page.ApplyReturnedSettings({{QStringLiteral("RefreshToken"), QStringLiteral("rotated")}});
  EXPECT_EQ(Value(page.DatasourceSettings(), "RefreshToken"), "rotated");
}

// The page is made for "exactonline simple", yet its info and data requests must both go out as
// "ExactOnline".
TEST_F(ConnectorSignInTest, TheHiddenExactOnlineTypeTestsAsTheListedOne) {
  const TVantiroConfiguration2014DatasourcePool pool;
  std::unique_ptr<TWizardStepDataSourceSettingsFrame> page(
      pool.CreateWizardStepFrame(QStringLiteral("exactonline simple"), nullptr));
  // The pool returns the base type, so the cast checks which page class was really made.
  ASSERT_NE(dynamic_cast<TWizardStepDataSourceSettingsExactOnlineFrame*>(page.get()), nullptr);
  mRecorder.Attach(*page);
  page->Initialize();
  ASSERT_EQ(mRecorder.InfoRequests.size(), 1u);
  EXPECT_EQ(mRecorder.InfoRequests[0].Type, "ExactOnline");
  AnswerInfo(*page);
  EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("ComboBox_Server"))->count(), 2);
  page->StartDataRequest();
  EXPECT_EQ(mRecorder.DataRequests.back().Type, "ExactOnline");
}

TEST_F(ConnectorSignInTest, IntercomSignsInAndKeepsTheAccessTokenWithItsPrefix) {
  TWizardStepDataSourceSettingsIntercomFrame page(nullptr, QStringLiteral("Intercom"), QStringLiteral("Intercom"));
  mRecorder.Attach(page);
  page.Initialize();
  AnswerInfo(page);
  ASSERT_EQ(page.ComboBox_Server->count(), 3);
  EXPECT_EQ(page.ComboBox_Server->itemText(1), "Europe (.eu)");
  // The default host: the simulator's certificate names no prefixed host.
  page.findChild<QPushButton*>(QStringLiteral("Button_Connect"))->click();
  ASSERT_TRUE(WaitFor([&] { return !mRecorder.CommandNext.empty(); })) << page.StateText().toStdString();
  const TSettings settings = page.DatasourceSettings();
  EXPECT_TRUE(Value(settings, "AccessToken").startsWith("mock-at-"));
  // No entry was chosen, so the first region with its empty prefix is in force.
  EXPECT_EQ(Value(settings, "BaseUrlPrefix"), "");
  // An answer without an access token must not wipe the one the page holds.
  page.ApplyReturnedSettings({});
  EXPECT_TRUE(Value(page.DatasourceSettings(), "AccessToken").startsWith("mock-at-"));
}

}  // namespace
