#include <QLabel>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "datasources/oauth/ChromiumOAuthClientForm.h"
#include "datasources/oauth/OAuthBrowserModule.h"
#include "datasources/oauth/OAuthText.h"
#include "tests/cloudsim/CloudSimProcess.h"
#include "tests/cloudsim/SimClient.h"
#include "tests/comm/HttpsTestServer.h"
#include "tests/comm/TransportEnvironment.h"
#include "tests/NeededLibraries.h"
#include "tests/scripts/QStringPrinting.h"

// The embedded browser's engine frees some objects through a base of another
// size; under the sanitizers only our own faults count. Its leaks are
// suppressed for every program (cmake/lsan.supp).
// Also the option every program of the sanitizer build has (cmake/SanitizerOptions.cpp).
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:intercept_tls_get_addr=0"; }

namespace {

// The browser's own sandbox cannot run as root (CI); set before the application object exists.
const bool kBrowserSandboxOff = [] {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  return true;
}();

// The window as the program gets it: from the module built beside the program.
std::unique_ptr<TChromiumOAuthClientForm> BuiltForm() {
  TOAuthBrowserModule::UsePath(QStringLiteral(RCT_BIN_DIR "/librct-oauth-browser.so"));
  return TOAuthBrowserModule::CreateForm(nullptr);
}

// The mock provider's consent page in the embedded browser, trusted through
// the development CA of TlsTrustFile only.
class ChromiumOAuthClientFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mSimulator.Start()) << mSimulator.Errors().toStdString();
    mClient = std::make_unique<TSimClient>(mSimulator);
    mForm = BuiltForm();
    ASSERT_NE(mForm, nullptr) << TOAuthBrowserModule::LoadProblem().toStdString();
  }
  void TearDown() override { EXPECT_TRUE(mSimulator.Stop()); }

  QString Authorize(const QString& aRedirect) const {
    return mSimulator.Origin() + "/mock-oauth/zohodesk/authorize?client_id=rct-test-client&redirect_uri=" +
           OAuthPercentEncode(aRedirect) + "&state=s1&response_type=code";
  }
  // Follows the window until an address with a code shows, as a page does.
  void Run(TChromiumOAuthClientForm& aForm, const QString& aAddress, bool aClickAllow) {
    aForm.SetOnAfterRedirect([&](TChromiumOAuthClientForm*, const QString& aURL, bool& aClose) {
      mSeen.append(aURL);
      if (aURL.contains("/consent?") || !aClickAllow) return;
      if (!aURL.contains("/authorize?")) aClose = !OAuthQueryValue(aURL, "code").isEmpty();
    });
    aForm.ShowWithURL(aAddress);
    auto* view = aForm.findChild<QWebEngineView*>("Chromium");
    ASSERT_NE(view, nullptr);
    if (aClickAllow) {
      // The consent page has loaded once its Allow link exists.
      QObject::connect(view, &QWebEngineView::loadFinished, view, [view](bool) {
        view->page()->runJavaScript("var a=document.getElementById('allow'); if (a) a.click();");
      });
    }
    ASSERT_TRUE(ProcessEventsUntil([&] { return !aForm.isVisible(); }, 60000))
        << "seen: " << mSeen.join(" | ").toStdString();
  }

  TCloudSimProcess mSimulator;
  std::unique_ptr<TSimClient> mClient;
  std::unique_ptr<TChromiumOAuthClientForm> mForm;
  QStringList mSeen;
};

TEST_F(ChromiumOAuthClientFormTest, HasItsControls) {
  TChromiumOAuthClientForm& form = *mForm;
  EXPECT_EQ(form.size(), QSize(635, 547));
  auto* edit = form.findChild<QLineEdit*>("Edit_Url");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "about:blank");
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_EQ(form.findChild<QWebEngineView*>("Chromium")->size(), QSize(619, 503));
  EXPECT_EQ(form.findChild<QLabel*>("Label_Message"), nullptr);
  // A message goes under the browser, which keeps its place and size.
  form.ShowMessage("It closes by itself");
  auto* message = form.findChild<QLabel*>("Label_Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "It closes by itself");
  EXPECT_GE(message->y(), form.findChild<QWebEngineView*>("Chromium")->geometry().bottom());
  EXPECT_LE(message->geometry().bottom(), form.height());
  EXPECT_EQ(form.findChild<QWebEngineView*>("Chromium")->size(), QSize(619, 503));
}

TEST_F(ChromiumOAuthClientFormTest, AllowOnTheConsentPageRedirectsWithTheCode) {
  TChromiumOAuthClientForm& form = *mForm;
  const QString relay = mSimulator.Origin() + "/webapi/oauth2";
  Run(form, Authorize(relay), true);
  EXPECT_TRUE(form.LastURL().startsWith(relay + "?code=")) << form.LastURL().toStdString();
  EXPECT_EQ(OAuthQueryValue(form.LastURL(), "state"), "s1");
  EXPECT_EQ(form.findChild<QLineEdit*>("Edit_Url")->text(), form.LastURL());
}

// Nothing answers at the redirect address: the browser never loads it, yet
// the window sees it.
TEST_F(ChromiumOAuthClientFormTest, ARedirectThatNeverLoadsIsSeen) {
  ASSERT_EQ(mClient->Control("oauth-auto-approve?on=1").Code, 200);
  TChromiumOAuthClientForm& form = *mForm;
  Run(form, Authorize("https://127.0.0.1:9/callback"), true);
  EXPECT_TRUE(form.LastURL().startsWith("https://127.0.0.1:9/callback?code=")) << form.LastURL().toStdString();
}

// The program starts without the browser engine: only the module links it.
TEST(OAuthBrowserModuleTest, TheProgramDoesNotLinkTheBrowserEngine) {
  for (const char* file : {RCT_BIN_DIR "/recognition-configuration-tool", RCT_BIN_DIR "/librct-oauth-browser.so"}) {
    const QString needed = DynamicSection(QString::fromUtf8(file));
    ASSERT_TRUE(needed.contains("NEEDED")) << file;
    const bool isProgram = !QString::fromUtf8(file).endsWith(".so");
    // The module names the engine's widgets; Quick and QML come with them.
    EXPECT_EQ(needed.contains("libQt6WebEngineWidgets"), !isProgram) << file;
    if (isProgram)
      for (const char* engine : {"libQt6WebEngineCore", "libQt6Quick.", "libQt6Qml."})
        EXPECT_FALSE(needed.contains(engine)) << engine;
  }
}

TEST(OAuthBrowserModuleTest, AMissingModuleGivesNoWindowAndSaysWhy) {
  TOAuthBrowserModule::UsePath(QStringLiteral(RCT_BIN_DIR "/no-such-module.so"));
  EXPECT_TRUE(TOAuthBrowserModule::CreateForm(nullptr) == nullptr);
  EXPECT_FALSE(TOAuthBrowserModule::LoadProblem().isEmpty());
}

// The browser's certificate check, seen from outside: a server whose
// certificate the browser refuses never receives a request. The development
// CA is trusted only through TlsTrustFile, so the window's own rule decides.
class ChromiumOAuthClientFormCertificateTest : public ::testing::Test {
 protected:
  void SetUp() override { UseBuiltLibrary(); }

  // Loads aUrl in a window until the load has ended, one way or the other.
  static void Load(const QString& aUrl) {
    const auto form = BuiltForm();
    ASSERT_NE(form, nullptr) << TOAuthBrowserModule::LoadProblem().toStdString();
    auto* view = form->findChild<QWebEngineView*>("Chromium");
    ASSERT_NE(view, nullptr);
    bool finished = false;
    QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool) { finished = true; });
    form->ShowWithURL(aUrl);
    ASSERT_TRUE(ProcessEventsUntil([&] { return finished; }, 60000)) << aUrl.toStdString();
  }
};

TEST_F(ChromiumOAuthClientFormCertificateTest, TheTrustFilesAuthorityForItsHostIsAccepted) {
  THttpsTestServer trusted(DevSigningFile("tls.crt"), DevSigningFile("tls.key"));
  Load(trusted.Url("/echo"));
  EXPECT_GE(trusted.RequestCount(), 1);
}

TEST_F(ChromiumOAuthClientFormCertificateTest, ACertificateOfAnotherAuthorityIsRefused) {
  QTemporaryDir otherCa;
  ASSERT_TRUE(RunDevSigning({"init", otherCa.path(), "Somebody Else's CA"}));
  THttpsTestServer stranger(otherCa.filePath("tls.crt"), otherCa.filePath("tls.key"));
  Load(stranger.Url("/echo"));
  EXPECT_EQ(stranger.RequestCount(), 0);
}

// The development certificate names localhost and 127.0.0.1; 127.0.0.2 is loopback too.
TEST_F(ChromiumOAuthClientFormCertificateTest, ACertificateForAnotherHostNameIsRefused) {
  THttpsTestServer misnamed(DevSigningFile("tls.crt"), DevSigningFile("tls.key"), "127.0.0.2");
  ASSERT_GT(misnamed.Port(), 0);
  Load(QStringLiteral("https://127.0.0.2:%1/echo").arg(misnamed.Port()));
  EXPECT_EQ(misnamed.RequestCount(), 0);
  // Reachable all the same: the browser refused, nothing failed to connect.
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.2"), quint16(misnamed.Port()));
  EXPECT_TRUE(socket.waitForConnected(10000));
}

}  // namespace
