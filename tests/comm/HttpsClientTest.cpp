#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <thread>

#include "comm/HttpsClient.h"
#include "tests/NeededLibraries.h"
#include "tests/comm/TransportEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

class HttpsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBuiltLibrary();  // the build tree's settings trust the development CA
    mServer = StartDevServer();
  }
  QString Url(const char* aPath) const { return mServer->Url(QString::fromLatin1(aPath)); }
  QString Text(const THttpsClientResponse& aResponse) const { return QString::fromUtf8(aResponse.Body); }

  std::unique_ptr<THttpsTestServer> mServer;
  THttpsClient mClient;
};

TEST_F(HttpsClientTest, GetAnswersTheBodyWithSuccess) {
  const THttpsClientResponse response = mClient.Get(Url("/echo"));
  EXPECT_EQ(response.Status, eHttpsWithCertCheckResponseStatusSuccess);
  EXPECT_EQ(response.Code, 200);
  EXPECT_EQ(Text(response), "GET|||");
}

TEST_F(HttpsClientTest, PostFormEncodesEachValueOnceAsUtf8) {
  const THttpsClientResponse response =
      mClient.PostForm(Url("/echo"), {{"code", "a/b+c=d%e"}, {"name", QStringLiteral("Jos\u00e9 & co")}});
  EXPECT_EQ(Text(response),
            "POST||application/x-www-form-urlencoded|code=a%2Fb%2Bc%3Dd%25e&name=Jos%C3%A9%20%26%20co");
}

TEST_F(HttpsClientTest, PostRawSendsTheBodyAndItsType) {
  const THttpsClientResponse response = mClient.PostRaw(Url("/echo"), "grant_type=x&code=1", "text/plain");
  EXPECT_EQ(Text(response), "POST||text/plain|grant_type=x&code=1");
}

TEST_F(HttpsClientTest, PostQueryOnlyKeepsTheQueryAndSendsNoBody) {
  const THttpsClientResponse response = mClient.PostQueryOnly(Url("/query?client_id=a%20b&code=c"));
  EXPECT_EQ(response.Code, 200);
  EXPECT_EQ(Text(response), "client_id=a%20b&code=c|");
}

TEST_F(HttpsClientTest, BasicAuthGoesWithEveryRequest) {
  mClient.SetBasicAuth("client", "s3cret");
  EXPECT_EQ(Text(mClient.Get(Url("/echo"))), "GET|Basic Y2xpZW50OnMzY3JldA==||");
  EXPECT_EQ(Text(mClient.PostForm(Url("/echo"), {{"a", "1"}})),
            "POST|Basic Y2xpZW50OnMzY3JldA==|application/x-www-form-urlencoded|a=1");
}

TEST_F(HttpsClientTest, BrowserAgentAndHttp11OnRequestOnly) {
  mClient.SetAccept("application/json");
  EXPECT_FALSE(Text(mClient.Get(Url("/agent"))).contains("Mozilla"));
  mClient.SetHttp11WithBrowserAgent(true);
  EXPECT_EQ(Text(mClient.Get(Url("/agent"))),
            "HTTP/1.1|" + THttpsClient::BrowserUserAgent() + "|application/json");
}

TEST_F(HttpsClientTest, FollowsRedirectsWhenAskedAndSaysWhereItEnded) {
  mClient.SetFollowRedirects(true);
  const THttpsClientResponse response = mClient.Get(Url("/moved"));
  EXPECT_EQ(Text(response), "GET|||");
  EXPECT_EQ(response.EffectiveUrl, Url("/echo"));
}

// A token host that moves the exchange elsewhere: the other host must not see
// the client secret or the code, whether the answer keeps the method (307,
// 308) or not (302).
TEST_F(HttpsClientTest, ARedirectIsNotFollowedSoTheOtherHostReceivesNothing) {
  const std::unique_ptr<THttpsTestServer> elsewhere = StartDevServer();
  mClient.SetBasicAuth("client", "s3cret");
  for (const int status : {302, 307, 308}) {
    const QString moved =
        Url("/elsewhere") + QStringLiteral("?status=%1&to=").arg(status) +
        QString::fromLatin1(QUrl::toPercentEncoding(elsewhere->Url("/echo")));
    const THttpsClientResponse response = mClient.PostForm(moved, {{"client_secret", "s3cret"}, {"code", "c0de"}});
    EXPECT_EQ(response.Status, eHttpsWithCertCheckResponseStatusProtocolError) << status;
    EXPECT_EQ(response.Code, status);
  }
  EXPECT_EQ(elsewhere->RequestCount(), 0);
}

TEST_F(HttpsClientTest, AnErrorStatusIsAProtocolErrorWithItsBody) {
  const THttpsClientResponse response = mClient.Get(Url("/status/400?body=%7B%22error%22%3A1%7D"));
  EXPECT_EQ(response.Status, eHttpsWithCertCheckResponseStatusProtocolError);
  EXPECT_EQ(response.Code, 400);
  EXPECT_EQ(Text(response), R"({"error":1})");
}

TEST_F(HttpsClientTest, AServerOutsideTheTrustIsRefused) {
  QTemporaryDir folder;
  const QString settings = folder.filePath("settings.ini");
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("TlsTrustFile=\n");
  file.close();
  qputenv("RCT_SETTINGS_FILE", settings.toUtf8());
  TSystemSettings::Reload();
  const THttpsClientResponse response = mClient.Get(Url("/echo"));
  UseBuiltLibrary();
  EXPECT_EQ(response.Status, eHttpsWithCertCheckResponseStatusTrustFailure);
  EXPECT_EQ(mServer->RequestCount(), 0);
}

TEST_F(HttpsClientTest, ASilentServerTimesOut) {
  mClient.SetReadTimeout(300);
  const THttpsClientResponse response = mClient.Get(Url("/hang"));
  EXPECT_EQ(response.Status, eHttpsWithCertCheckResponseStatusTimeout);
}

TEST_F(HttpsClientTest, NothingListeningIsAConnectFailure) {
  const QString url = Url("/echo");
  mServer.reset();
  EXPECT_EQ(mClient.Get(url).Status, eHttpsWithCertCheckResponseStatusConnectFailure);
}

// The read time-out is far away: only Abort can end the held request.
TEST_F(HttpsClientTest, AbortFromAnotherThreadEndsAHeldGetAndRefusesMoreUntilReset) {
  mClient.SetReadTimeout(0);
  THttpsClientResponse held;
  std::thread poller([&] { held = mClient.Get(Url("/hang")); });
  ASSERT_TRUE(mServer->WaitForHangingRequests(1));
  mClient.Abort();
  poller.join();
  EXPECT_EQ(held.Status, eHttpsWithCertCheckResponseStatusRequestCanceled);

  const int before = mServer->RequestCount();
  EXPECT_EQ(mClient.Get(Url("/echo")).Status, eHttpsWithCertCheckResponseStatusRequestCanceled);
  EXPECT_EQ(mServer->RequestCount(), before);
  mClient.Reset();
  EXPECT_EQ(mClient.Get(Url("/echo")).Code, 200);
}

TEST_F(HttpsClientTest, PlainHttpIsNeverSpoken) {
  EXPECT_NE(mClient.Get(QStringLiteral("http://localhost:%1/echo").arg(mServer->Port())).Status,
            eHttpsWithCertCheckResponseStatusSuccess);
  EXPECT_EQ(mServer->RequestCount(), 0);
}

// Libraries that bring dozens more are not loaded at every start: libcurl by
// the first exchange, Qt's network module not at all.
TEST(StartLibrariesTest, TheProgramLinksNeitherLibcurlNorQtNetwork) {
  const QString needed = DynamicSection(QStringLiteral(RCT_BIN_DIR "/recognition-configuration-tool"));
  ASSERT_TRUE(needed.contains("NEEDED"));
  for (const char* library : {"libcurl", "libQt6Network"}) EXPECT_FALSE(needed.contains(library)) << library;
}

}  // namespace
