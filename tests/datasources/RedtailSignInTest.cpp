/*
 * Runs the Redtail page against a local HTTPS server whose answer depends on the user name that
 * signs in. The suite starts the server once, appends its address to a copy of the built settings
 * and reloads the system settings, so the page finds the local server instead of the real one.
 * Each case then fills in the page, presses Next and compares either the data request that went
 * out or the text on the state line. The server has to run before the settings are written,
 * because its port is known only after binding.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <httplib.h>
#include <memory>
#include <thread>

#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "tests/comm/TransportEnvironment.h"
#include "tests/datasources/PageRecorder.h"

// The Redtail page signs in over HTTPS before its test; a local server plays
// Redtail's authentication endpoint.

namespace {

const char* const kApplicationKey = "0D3B7A52-9C1E-4F86-B2A4-6E15C07D93F8";

class RedtailServer {
 public:
  RedtailServer() : mServer(DevSigningFile("tls.crt").toLocal8Bit().constData(), DevSigningFile("tls.key").toLocal8Bit().constData()) {
    mServer.Get("/api/public/v1/authentication", [this](const httplib::Request& aRequest, httplib::Response& aResponse) {
      mAuthorization = aRequest.get_header_value("Authorization");
      // The header is cut by length, without a check of its scheme, so the page has to send Basic
      // authentication for the decoding to make sense.
      const std::string credentials =
          QByteArray::fromBase64(QByteArray::fromStdString(mAuthorization.substr(std::strlen("Basic ")))).toStdString();
      // The decoded text is key, user and password joined by colons. The key has 36 characters, so
      // the user starts at 37; for "good" the last colon is at 41, which gives a length of 41 - 36
      // - 1 = 4. A password with a colon in it would move that split.
      const std::string user = credentials.substr(std::strlen(kApplicationKey) + 1, credentials.rfind(':') - std::strlen(kApplicationKey) - 1);
      // The blanks around the key are deliberate: the test expects the page to send it on as
      // "UK-1".
      if (user == "good") return aResponse.set_content(R"({"authenticated_user":{"user_key":"  UK-1  "}})", "application/json");
      if (user == "empty") return aResponse.set_content(R"({"authenticated_user":{"user_key":" "}})", "application/json");
      // The status stays a success here, so the page has to notice the absent user and show the
      // trimmed message.
      if (user == "locked") return aResponse.set_content(R"({"message":" Account locked "})", "application/json");
      // The 500 answer carries a body that is not JSON, which leaves the page nothing but the
      // status to report. The 401 answer carries a readable message.
      aResponse.status = user == "broken" ? 500 : 401;
      aResponse.set_content(user == "broken" ? "oops" : R"({"message":"Invalid credentials"})", "application/json");
    });
    // Binding happens before the thread starts, so mPort is set by the time Host is called. The
    // constructor then waits until the server runs, so that the first sign-in finds it listening.
    mPort = mServer.bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer.listen_after_bind(); });
    while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~RedtailServer() {
    // Stopping makes the listening call return. Without it the join would wait forever, and
    // destroying a thread that was not joined ends the process.
    mServer.stop();
    mThread.join();
  }
  QString Host() const { return QStringLiteral("https://localhost:%1").arg(mPort); }
  // Set by the server thread during a request; the test reads it once FinishConfiguration has
  // returned.
  std::string mAuthorization;

 private:
  httplib::SSLServer mServer;
  std::thread mThread;
  int mPort = 0;
};

struct TSignInCase {
  const char* Name;
  const char* User;
  const char* Shown;  // after the translated "Unable to retrieve user key"; empty: signed in
};

class RedtailSignIn : public ::testing::TestWithParam<TSignInCase> {
 protected:
  static void SetUpTestSuite() {
    mLibrary = UseBuiltLibrary();
    mServer = std::make_unique<RedtailServer>();
    // The build tree's settings with this server as Redtail.
    QFile built(QStringLiteral(RCT_BIN_DIR "/settings.ini"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    QFile settings(mFolder.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The leading line break keeps the first added setting off the last line of the built file,
    // whether or not that file ends with one.
    settings.write(built.readAll() + "\nRedtailHost=" + mServer->Host().toUtf8() + "\nRedtailApplicationKey=" + kApplicationKey + "\n");
    settings.close();
    qputenv("RCT_SETTINGS_FILE", settings.fileName().toLocal8Bit());
    // The reload comes after the variable is set and the file is closed, so the complete file is
    // what gets read.
    TSystemSettings::Reload();
  }
  static void TearDownTestSuite() {
    // The server is a static member, so without this reset its thread would run on until the
    // process cleans up its statics. The reload below puts the normal settings back for later
    // suites.
    mServer.reset();
    qunsetenv("RCT_SETTINGS_FILE");
    TSystemSettings::Reload();
  }

  static inline std::shared_ptr<THttpsClientLibrary> mLibrary;
  static inline std::unique_ptr<RedtailServer> mServer;
  static inline QTemporaryDir mFolder;
};

TEST_P(RedtailSignIn, FetchesTheUserKeyBeforeTheTest) {
  TVantiroConfiguration2014DatasourcePool pool;
  QWidget owner;
  TWizardStepDataSourceSettingsFrame* page = pool.CreateWizardStepFrame(QStringLiteral("Redtail"), &owner);
  TPageRecorder wizard;
  wizard.Attach(*page);
  page->Initialize();
  page->findChild<QLineEdit*>(QStringLiteral("Edit_Username"))->setText(QString::fromUtf8(GetParam().User));
  page->findChild<QLineEdit*>(QStringLiteral("Edit_Password"))->setText(QStringLiteral("pw"));
  ASSERT_TRUE(page->ReadyToProceed());
  // False is expected for a good sign-in too: the page has then sent its data request and still
  // waits for the answer.
  EXPECT_FALSE(page->FinishConfiguration());
  const QByteArray expected = QByteArray(kApplicationKey) + ":" + GetParam().User + ":pw";
  EXPECT_EQ(mServer->mAuthorization, "Basic " + expected.toBase64().toStdString());
  const QString shown = QString::fromUtf8(GetParam().Shown);
  if (shown.isEmpty()) {
    ASSERT_EQ(wizard.DataRequests.size(), 1u);
    // The settings hold the fetched key alone; the user name and password typed in are not passed
    // on.
    EXPECT_EQ(wizard.DataRequests[0].Settings, (TVantiro2014CommunicationIdentifierValueRecordArray{{"UserKey", "UK-1"}}));
    return;
  }
  // A failed sign-in has to stop before the data request goes out.
  EXPECT_TRUE(wizard.DataRequests.empty());
  EXPECT_EQ(page->StateText(), TPageRecorder::Translated("Unable to retrieve user key") + shown);
  EXPECT_EQ(page->Label_State->pos(), QPoint(12, 184));
  EXPECT_FALSE(page->StateText().contains(QLatin1String(kApplicationKey)));
}

const TSignInCase cSignInCases[] = {
    {"KeyTrimmedAndSent", "good", ""},
    {"EmptyKey", "empty", ". Redtail returned an empty value"},
    {"MessageWithoutUser", "locked", ". Account locked"},
    {"RefusedWithItsMessage", "bad", ". Invalid credentials"},
    {"ServerError", "broken", ". Redtail returned [500] Internal Server Error"},
};

INSTANTIATE_TEST_SUITE_P(Answers, RedtailSignIn, ::testing::ValuesIn(cSignInCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
