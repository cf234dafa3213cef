/*
 * Opens addresses through the real opener while small shell scripts stand in for the browsers,
 * then inspects the arguments those scripts recorded. The browser is handed a file address of a
 * private page, and the tests read that page to see that it leads on to the wanted address. PATH
 * and XDG_RUNTIME_DIR steer which programs are found and where pages are written, so they are
 * redirected before an opener runs and put back afterwards. The PrivateAddressPage tests skip the
 * browser and check the page, its permissions and its folder directly.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/BrowserOpener.h"
#include "platform/PrivateAddressPage.h"
#include "tests/platform/PrivateAddressPageReading.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

// Programs on PATH that write down the arguments they were given; the
// private pages go to a runtime folder of the test's own.
class BrowserOpenerTest : public ::testing::Test {
 protected:
  // PATH is replaced, not extended: only programs added by AddRecorder can be found by name, and
  // an installed browser is never started. xdg-open is there for each test, Chrome only where a
  // test adds it.
  void SetUp() override {
    mSavedPath = qgetenv("PATH");
    mSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("PATH", mFolder.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", mRuntime.path().toUtf8());
    AddRecorder("xdg-open");
  }
  void TearDown() override {
    qputenv("PATH", mSavedPath);
    qputenv("XDG_RUNTIME_DIR", mSavedRuntime);
  }

  // The script writes next to itself, since "$0.args" is its own path plus a suffix, with one
  // argument a line. Quoting "$@" keeps an argument with blanks on one line. The script must be
  // closed before it is run, and it needs the execute permission to be started at all.
  void AddRecorder(const QString& aName) {
    const QString path = mFolder.filePath(aName);
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The recording comes from another process, so this polls every 20 ms for up to 10 seconds. A
  // program that was never started yields an empty list after that wait. Skipping empty parts
  // drops the piece behind the last line break, and would drop an empty argument too.
  QStringList ArgumentsOf(const QString& aName) {
    const QString path = mFolder.filePath(aName + ".args");
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 10000) QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  // The page an argument names: in the private folder, for this user only.
  void ExpectPrivatePage(const QString& aArgument) {
    const QString path = QUrl(aArgument).toLocalFile();
    EXPECT_EQ(QFileInfo(path).absolutePath(), mRuntime.path());
    // Qt reports the current user's own access in the User bits besides the Owner bits. With those
    // masked out, what remains must be exactly read and write for the owner, mode 0600.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
  }

  QTemporaryDir mFolder;
  QTemporaryDir mRuntime;  // 0700, as a runtime folder is
  QByteArray mSavedPath;
  QByteArray mSavedRuntime;
};

// Shell characters in an address stay in the one argument the opener gets.
const QString kAddress = QStringLiteral("https://vendor.example/oauth/authorize?client_id=a&state=b;touch x$(id)");

TEST_F(BrowserOpenerTest, TheDefaultBrowserGetsOnlyAPrivatePageLeadingToTheAddress) {
  EXPECT_EQ(OpenInBrowser(kAddress), "");
  const QStringList arguments = ArgumentsOf("xdg-open");
  ASSERT_EQ(arguments.size(), 1);
  // Other processes can read a program's command line, so the address's query must not appear in
  // it.
  EXPECT_FALSE(arguments.first().contains("state")) << arguments.first().toStdString();
  EXPECT_TRUE(arguments.first().startsWith("file:///")) << arguments.first().toStdString();
  ExpectPrivatePage(arguments.first());
  // Compared only up to the ';', which leaves open how the page encodes the shell characters
  // behind it.
  EXPECT_TRUE(PrivateAddressPageTarget(arguments.first())
                  .startsWith("https://vendor.example/oauth/authorize?client_id=a&state=b"))
      << PrivateAddressPageTarget(arguments.first()).toStdString();
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("x")));
}

TEST_F(BrowserOpenerTest, ChromeOpensAPrivateWindowOnThePage) {
  AddRecorder("google-chrome");
  EXPECT_EQ(OpenInPrivateChrome(kAddress), "");
  const QStringList arguments = ArgumentsOf("google-chrome");
  ASSERT_EQ(arguments.size(), 2);
  EXPECT_EQ(arguments.first().toStdString(), "--incognito");
  EXPECT_FALSE(arguments.last().contains("state")) << arguments.last().toStdString();
  ExpectPrivatePage(arguments.last());
  // The xdg-open recorder is installed as well, so a missing recording means it was not started in
  // addition to Chrome.
  EXPECT_FALSE(QFile::exists(mFolder.filePath("xdg-open.args")));
}

TEST_F(BrowserOpenerTest, WithoutChromeTheDefaultBrowserOpensIt) {
  EXPECT_EQ(OpenInPrivateChrome(kAddress), "");
  // One argument also shows that the fallback does not pass --incognito on to the default browser.
  EXPECT_EQ(ArgumentsOf("xdg-open").size(), 1);
}

// Quotes and angle brackets in an address cannot end the page's attribute.
TEST(PrivateAddressPage, KeepsTheAddressWhole) {
  QTemporaryDir runtime;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  // The quote and '>' would close an attribute and its tag if they were written raw, and the
  // script element would then become part of the page.
  const QString address = QStringLiteral("https://a.example/p?x=\"><script>1</script>&y='2'");
  const QString page = PrivateAddressPage::Write(address);
  // Restored before the first assertion that can leave the test, so a failure does not carry the
  // changed folder into later tests.
  qputenv("XDG_RUNTIME_DIR", saved);
  ASSERT_FALSE(page.isEmpty());
  // Compared as QUrl values, so a different but equal percent-encoding of the address does not
  // count as a difference.
  EXPECT_EQ(QUrl(PrivateAddressPageTarget(page)), QUrl(address));
  QFile file(QUrl(page).toLocalFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("<script>"));
}

TEST(PrivateAddressPage, TakesOnlyWebAddresses) {
  QString error;
  // A refusal shows in two ways: an empty page address and a filled error text.
  EXPECT_EQ(PrivateAddressPage::Write(QStringLiteral("file:///etc/passwd"), &error), "");
  EXPECT_FALSE(error.isEmpty());
}

// A runtime folder others may enter is not used; the pages go to the user's cache instead.
TEST(PrivateAddressPage, AnOpenRuntimeFolderIsPassedOver) {
  QTemporaryDir runtime;
  QTemporaryDir home;
  // Mode 0707: the owner keeps full access, so the folder is usable and only the access for others
  // can be the reason to pass it over.
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::WriteOther | QFile::ExeOther);
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  // The cache is redirected too, because the fallback would otherwise create its folder in the
  // real user's cache.
  qputenv("XDG_CACHE_HOME", home.path().toUtf8());
  const QString folder = PrivateAddressPage::Folder();
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
  qputenv("XDG_CACHE_HOME", savedCache);
  EXPECT_EQ(folder, home.path() + "/recognition-tool/addresses");
  // None of the six group and other bits may be set on the fallback folder.
  EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup |
                                          QFile::WriteGroup | QFile::ExeGroup),
            QFile::Permissions());
}

}  // namespace
