#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

#include "comm/HttpsClient.h"
#include "datasources/oauth/OAUTHPollingThread.h"
#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthRelaySignIn.h"
#include "datasources/oauth/OAuthText.h"
#include "tests/cloudsim/CloudSimProcess.h"
#include "tests/cloudsim/SimClient.h"
#include "tests/comm/TransportEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

const QString kClientId = QStringLiteral("rct-test-client");
const QString kClientSecret = QStringLiteral("rct-test-secret");

// A simulator whose relay holds a poll briefly, and a user's browser that
// follows the provider's redirects.
class OAuthRelayTest : public ::testing::Test {
 protected:
  explicit OAuthRelayTest(int aHoldMs = 1500)
      : mSimulator({QStringLiteral("--demo"), QStringLiteral("--oauth-poll-hold-ms"), QString::number(aHoldMs)}) {}

  void SetUp() override {
    ASSERT_TRUE(mSimulator.Start()) << mSimulator.Errors().toStdString();
    mClient = std::make_unique<TSimClient>(mSimulator);  // trusts the development CA
  }
  void TearDown() override { EXPECT_TRUE(mSimulator.Stop()) << mSimulator.Errors().toStdString(); }

  QString Url(const QString& aPath) const { return mSimulator.Origin() + aPath; }
  TOAuthRelaySettings Relay() const {
    return {Url(QStringLiteral("/webapi/oauth2")), Url(QStringLiteral("/api/oauth/getcodeClient"))};
  }
  TOAuthAuthorizationRequest Provider(const QString& aVendor) const {
    return {Url(QStringLiteral("/mock-oauth/%1/authorize").arg(aVendor)), kClientId, QStringLiteral("contacts.read")};
  }
  void AutoApprove(bool aOn) { ASSERT_EQ(mClient->Control(QStringLiteral("oauth-auto-approve?on=%1").arg(int(aOn))).Code, 200); }
  // The browser: follows the provider's redirect to the relay.
  THttpsClientResponse Browse(const QString& aAddress) {
    THttpsClient browser;
    browser.SetHttp11WithBrowserAgent(true);
    browser.SetFollowRedirects(true);
    return browser.Get(aAddress);
  }
  THttpsClientResponse Poll(const QString& aState) {
    THttpsClient poller;
    return poller.Get(Url(QStringLiteral("/api/oauth/getcodeClient?state=")) + aState);
  }
  static QJsonObject Object(const THttpsClientResponse& aResponse) {
    return QJsonDocument::fromJson(aResponse.Body).object();
  }
  QJsonObject ExchangeForm(const QString& aVendor, const QString& aCode, int* aStatus = nullptr) {
    THttpsClient client;
    client.SetAccept(QStringLiteral("application/json"));
    const THttpsClientResponse response =
        client.PostForm(Url(QStringLiteral("/mock-oauth/%1/token").arg(aVendor)),
                        {{"client_id", kClientId},
                         {"client_secret", kClientSecret},
                         {"redirect_uri", Relay().RedirectUrl},
                         {"grant_type", "authorization_code"},
                         {"code", aCode}});
    if (aStatus) *aStatus = response.Code;
    return Object(response);
  }

  TCloudSimProcess mSimulator;
  std::unique_ptr<TSimClient> mClient;
};

TEST_F(OAuthRelayTest, TheRelayKeepsTheCodeForItsStateAndHandsItOutOnce) {
  AutoApprove(true);
  const QString state = NewOAuthState();
  const THttpsClientResponse landed = Browse(OAuthAuthorizationAddress(Provider("hubspot"), Relay().RedirectUrl, state));
  EXPECT_EQ(landed.Code, 200);
  EXPECT_TRUE(landed.EffectiveUrl.startsWith(Relay().RedirectUrl + "?code=")) << landed.EffectiveUrl.toStdString();

  const THttpsClientResponse first = Poll(state);
  ASSERT_EQ(first.Code, 200) << first.Body.toStdString();
  const QJsonObject answer = Object(first);
  const QString code = answer.value("Code").toString();
  EXPECT_TRUE(code.startsWith("mc/") && code.endsWith("+=%")) << code.toStdString();  // handed out decoded
  EXPECT_EQ(answer.value("UserAgent").toString(), THttpsClient::BrowserUserAgent());
  EXPECT_EQ(answer.value("ResponseUrl").toString(), landed.EffectiveUrl);
  EXPECT_EQ(OAuthQueryValue(answer.value("ResponseUrl").toString(), "state"), state);

  EXPECT_EQ(Poll(state).Code, 204);  // once only, then held and let go empty
}

TEST_F(OAuthRelayTest, ARefusalIsAnEmptyCodeAndNoStateHasItsOwnKey) {
  EXPECT_EQ(Browse(Url("/webapi/oauth2?error=access_denied&state=client2020REFUSED")).Code, 200);
  const THttpsClientResponse refused = Poll("client2020REFUSED");
  ASSERT_EQ(refused.Code, 200);
  EXPECT_TRUE(Object(refused).contains("Code"));
  EXPECT_EQ(Object(refused).value("Code").toString(), "");

  EXPECT_EQ(Browse(Url("/webapi/oauth2?code=xyz")).Code, 200);
  EXPECT_EQ(Object(Poll("client2020nostate")).value("Code").toString(), "xyz");
}

struct TClientAuthCase {
  const char* Name;
  bool Basic;
  const char* Secret;
  int Status;
  const char* Logged;  // clientAuth and result in the provider's log
};

void PrintTo(const TClientAuthCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class OAuthTokenEndpointTest : public OAuthRelayTest, public ::testing::WithParamInterface<TClientAuthCase> {};

TEST_P(OAuthTokenEndpointTest, ChecksTheClientInTheFormOrAsBasic) {
  AutoApprove(true);
  const QString state = NewOAuthState();
  Browse(OAuthAuthorizationAddress(Provider("podio"), Relay().RedirectUrl, state));
  const QString code = Object(Poll(state)).value("Code").toString();
  ASSERT_FALSE(code.isEmpty());

  THttpsClient client;
  THttpsFormFields fields{{"grant_type", "authorization_code"}, {"code", code}, {"redirect_uri", Relay().RedirectUrl}};
  if (GetParam().Basic)
    client.SetBasicAuth(kClientId, QString::fromLatin1(GetParam().Secret));
  else
    fields += {{"client_id", kClientId}, {"client_secret", QString::fromLatin1(GetParam().Secret)}};
  const THttpsClientResponse response = client.PostForm(Url("/mock-oauth/podio/token"), fields);
  EXPECT_EQ(response.Code, GetParam().Status) << response.Body.toStdString();
  if (GetParam().Status == 200) {
    EXPECT_FALSE(Object(response).value("access_token").toString().isEmpty());
    EXPECT_FALSE(Object(response).value("refresh_token").toString().isEmpty());
  }
  const TSimAnswer log = mClient->Control("oauth-requests");
  EXPECT_TRUE(log.Body.contains(QString::fromLatin1(GetParam().Logged))) << log.Body.toStdString();
  EXPECT_FALSE(log.Body.contains(kClientSecret));
  EXPECT_FALSE(log.Body.contains(code));
}

INSTANTIATE_TEST_SUITE_P(Table, OAuthTokenEndpointTest,
                         ::testing::Values(TClientAuthCase{"Form", false, "rct-test-secret", 200,
                                                           R"("clientAuth":"form","grant":"authorization_code")"},
                                           TClientAuthCase{"Basic", true, "rct-test-secret", 200,
                                                           R"("clientAuth":"basic","grant":"authorization_code")"},
                                           TClientAuthCase{"WrongSecret", false, "guess", 401,
                                                           R"("result":"invalid_client")"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(OAuthRelayTest, ACodeIsExchangedOnceAndOnlyAsItWasIssued) {
  AutoApprove(true);
  const QString state = NewOAuthState();
  Browse(OAuthAuthorizationAddress(Provider("hubspot"), Relay().RedirectUrl, state));
  const QString code = Object(Poll(state)).value("Code").toString();
  int status = 0;
  // Encoded a second time, the code is another code.
  ExchangeForm("hubspot", OAuthPercentEncode(code), &status);
  EXPECT_EQ(status, 400);
  ExchangeForm("hubspot", code, &status);
  EXPECT_EQ(status, 200);
  ExchangeForm("hubspot", code, &status);
  EXPECT_EQ(status, 400);
}

// The whole sign-in: the piece a page drives, a browser, the relay, the poller.
TEST_F(OAuthRelayTest, ASignInDeliversTheCodeOnTheUserInterfaceThread) {
  AutoApprove(true);
  TOAuthRelaySignIn signIn(Relay());
  QString code;
  QString responseUrl;
  signIn.SetOnCode([&](const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    code = aRecord.Code;
    responseUrl = aRecord.ResponseUrl;
  });
  const TOAuthRelaySignIn::TStart start = signIn.Start(Provider("hubspot"));
  ASSERT_TRUE(start.Error.isEmpty()) << start.Error.toStdString();
  EXPECT_TRUE(signIn.Waiting());
  EXPECT_EQ(OAuthQueryValue(start.Address, "state"), signIn.WaitingForState());
  Browse(start.Address);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !code.isEmpty(); }));
  EXPECT_FALSE(signIn.Waiting());
  EXPECT_TRUE(responseUrl.contains(signIn.WaitingForState()));
  // The code as the relay gave it, form-encoded once by the client: accepted.
  int status = 0;
  EXPECT_FALSE(ExchangeForm("hubspot", code, &status).value("access_token").toString().isEmpty());
  EXPECT_EQ(status, 200);
}

TEST_F(OAuthRelayTest, TwoStartsLeaveOnePollerForTheSecondState) {
  AutoApprove(true);
  TOAuthRelaySignIn signIn(Relay());
  int codes = 0;
  QString responseUrl;
  signIn.SetOnCode([&](const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) {
    ++codes;
    responseUrl = aRecord.ResponseUrl;
  });
  const TOAuthRelaySignIn::TStart first = signIn.Start(Provider("teamleader"));
  const TOAuthRelaySignIn::TStart second = signIn.Start(Provider("teamleader"));
  ASSERT_NE(OAuthQueryValue(first.Address, "state"), OAuthQueryValue(second.Address, "state"));
  Browse(first.Address);  // the abandoned sign-in finishes in the browser after all
  Browse(second.Address);
  ASSERT_TRUE(ProcessEventsUntil([&] { return codes > 0; }));
  EXPECT_EQ(OAuthQueryValue(responseUrl, "state"), OAuthQueryValue(second.Address, "state"));
  EXPECT_EQ(codes, 1);
}

struct TPollFailureCase {
  const char* Name;
  const char* Fault;  // control command aimed at the poll, or empty
  const char* Redirect;  // what reaches the relay, after "?state=<state>"
  const char* Error;  // the failure reported; empty: a code arrives
};

void PrintTo(const TPollFailureCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class OAuthPollerTest : public OAuthRelayTest, public ::testing::WithParamInterface<TPollFailureCase> {};

TEST_P(OAuthPollerTest, ReportsOrRetries) {
  if (*GetParam().Fault) {
    ASSERT_EQ(mClient->Control(QString::fromLatin1(GetParam().Fault)).Code, 200);
  }
  TOAuthRelaySignIn signIn(Relay());
  QString code;
  QString error;
  bool failed = false;
  signIn.SetOnCode([&](const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) { code = aRecord.Code; });
  signIn.SetOnFailure([&](const QString& aError) {
    failed = true;
    error = aError;
  });
  ASSERT_TRUE(signIn.Start(Provider("zoho")).Error.isEmpty());
  Browse(Url("/webapi/oauth2?state=") + signIn.WaitingForState() + QString::fromLatin1(GetParam().Redirect));
  ASSERT_TRUE(ProcessEventsUntil([&] { return failed || !code.isEmpty(); }));
  if (*GetParam().Error) {
    EXPECT_TRUE(failed);
    EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().Error))) << error.toStdString();
  } else {
    EXPECT_EQ(code, "c1");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OAuthPollerTest,
    ::testing::Values(
        TPollFailureCase{"Code", "", "&code=c1", ""},
        TPollFailureCase{"EmptyCode", "", "&error=access_denied", "$Application OAuth server returned empty token"},
        TPollFailureCase{"ServerErrorThenCode", "fail?count=2&status=500&path=getcodeClient", "&code=c1", ""},
        TPollFailureCase{"NotFoundThenCode", "fail?count=1&status=404&path=getcodeClient", "&code=c1", ""},
        TPollFailureCase{"DroppedThenCode", "drop?count=1&path=getcodeClient", "&code=c1", ""},
        TPollFailureCase{"Garbage", "garbage?count=1&path=getcodeClient", "&code=c1", "illegal"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A relay that holds for ten minutes: only the stop can end the poll soon.
class OAuthHeldPollTest : public OAuthRelayTest {
 protected:
  OAuthHeldPollTest() : OAuthRelayTest(600000) {}
};

TEST_F(OAuthHeldPollTest, StoppingEndsAHeldPollAndReportsNothing) {
  TMessageWindow window;
  int messages = 0;
  window.SetHandler([&](int, qintptr, qintptr) { return ++messages > 0; });
  auto poller = std::make_unique<TOAUTHPollingThread>(window.Handle(), NewOAuthState(), Relay().PollUrl);
  poller->Start();
  // Ordered: the poll is under way once the relay has seen it.
  ASSERT_TRUE(ProcessEventsUntil([&] {
    return mClient->Control("state").Code == 200 && !poller->Finished();
  }));
  poller.reset();  // returns at once, or this test times out
  QCoreApplication::processEvents();
  EXPECT_EQ(messages, 0);
}

}  // namespace
