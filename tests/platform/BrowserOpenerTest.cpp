#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/BrowserOpener.h"

namespace {

// Programs on PATH that write down the arguments they were given.
class BrowserOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSavedPath = qgetenv("PATH");
    qputenv("PATH", mFolder.path().toUtf8());
    AddRecorder("xdg-open");
  }
  void TearDown() override { qputenv("PATH", mSavedPath); }

  void AddRecorder(const QString& aName) {
    const QString path = mFolder.filePath(aName);
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QStringList ArgumentsOf(const QString& aName) {
    const QString path = mFolder.filePath(aName + ".args");
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 10000) QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir mFolder;
  QByteArray mSavedPath;
};

// Shell characters in an address stay in the one argument the opener gets.
const QString kAddress = QStringLiteral("https://vendor.example/oauth/authorize?client_id=a&state=b;touch x$(id)");

TEST_F(BrowserOpenerTest, TheDefaultBrowserGetsTheAddressAsOneArgument) {
  EXPECT_EQ(OpenInBrowser(kAddress), "");
  const QStringList arguments = ArgumentsOf("xdg-open");
  ASSERT_EQ(arguments.size(), 1);
  EXPECT_TRUE(arguments.first().startsWith("https://vendor.example/oauth/authorize?client_id=a&state=b"));
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("x")));
}

TEST_F(BrowserOpenerTest, ChromeOpensAPrivateWindowWhenItIsThere) {
  AddRecorder("google-chrome");
  EXPECT_EQ(OpenInPrivateChrome(kAddress), "");
  const QStringList arguments = ArgumentsOf("google-chrome");
  ASSERT_EQ(arguments.size(), 2);
  EXPECT_EQ(arguments.first().toStdString(), "--incognito");
  EXPECT_FALSE(QFile::exists(mFolder.filePath("xdg-open.args")));
}

TEST_F(BrowserOpenerTest, WithoutChromeTheDefaultBrowserOpensIt) {
  EXPECT_EQ(OpenInPrivateChrome(kAddress), "");
  EXPECT_EQ(ArgumentsOf("xdg-open").size(), 1);
}

}  // namespace
