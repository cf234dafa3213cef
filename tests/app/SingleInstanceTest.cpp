#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/VantiroConfiguration2014MainForm.h"
#include "comm/MessageNumbers.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"
#include "tests/EventLoopWait.h"

namespace {

const QString kProgram = QStringLiteral(RCT_BIN_DIR "/recognition-configuration-tool");
const QString kClassName = QString::fromLatin1(TVantiroConfiguration2014MainForm::kWindowClassName);

// A message window that keeps every message it is handed.
struct TRecordingWindow {
  TRecordingWindow() {
    Window.SetHandler([this](int aMessage, qintptr, qintptr) {
      Received.push_back(aMessage);
      return true;
    });
  }
  TMessageWindow Window;
  std::vector<int> Received;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mRuntime.isValid());
    mOldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", mRuntime.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", mOldRuntime); }

  QProcess* StartProgram(const QStringList& aArguments = {}) {
    auto* process = new QProcess();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", mRuntime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("RCT_SETTINGS_FILE", mRuntime.filePath("settings.ini"));
    process->setProcessEnvironment(environment);
    process->start(kProgram, aArguments);
    return process;
  }

  // Waits with the event loop running, so an in-process instance can answer.
  static bool WaitUntil(const std::function<bool()>& aDone, int aMs = kEventLoopWaitMs) {
    return ProcessEventsUntil(aDone, aMs);
  }

  QTemporaryDir mRuntime;
  QByteArray mOldRuntime;
};

TEST_F(SingleInstanceTest, ASecondStartSignalsTheFirstAndExits) {
  TRecordingWindow window;
  std::vector<int>& received = window.Received;
  TSingleInstanceGuard first(kClassName);
  ASSERT_TRUE(first.Listen());
  first.SetTarget(window.Window.Handle());

  std::unique_ptr<QProcess> second(StartProgram());
  ASSERT_TRUE(WaitUntil([&] { return second->state() == QProcess::NotRunning; }));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  ASSERT_TRUE(WaitUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<int>({kMessageActivate}));
}

TEST_F(SingleInstanceTest, TwoRealStartsLeaveOneRunning) {
  std::unique_ptr<QProcess> first(StartProgram());
  ASSERT_TRUE(first->waitForStarted());
  const QString socket = TSingleInstanceGuard(kClassName).ServerName();
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(socket); })) << socket.toStdString();

  std::unique_ptr<QProcess> second(StartProgram());
  ASSERT_TRUE(second->waitForFinished(15000));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);

  first->terminate();
  EXPECT_TRUE(first->waitForFinished(15000));
}

TEST_F(SingleInstanceTest, AStaleSocketIsTakenOver) {
  const QString socket = TSingleInstanceGuard(kClassName).ServerName();
  {
    QFile stale(socket);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  TMessageWindow window;
  TSingleInstanceGuard guard(kClassName);
  EXPECT_FALSE(guard.SignalRunningInstance(kMessageActivate));
  EXPECT_TRUE(guard.Listen());
  guard.SetTarget(window.Handle());
  EXPECT_TRUE(TSingleInstanceGuard(kClassName).SignalRunningInstance(kMessageActivate));
}

TEST_F(SingleInstanceTest, MessagesBeforeTheWindowExistsAreHandedOverLater) {
  TSingleInstanceGuard guard(kClassName);
  ASSERT_TRUE(guard.Listen());
  ASSERT_TRUE(TSingleInstanceGuard(kClassName).SignalRunningInstance(kMessageActivate));
  WaitUntil([] { return false; }, 300);  // the message arrives with no window to take it
  TRecordingWindow window;
  std::vector<int>& received = window.Received;
  guard.SetTarget(window.Window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<int>({kMessageActivate}));
}

// A start while the first one still signs in (its sign-in service accepts and never answers).
TEST_F(SingleInstanceTest, AStartDuringTheFirstsSignInSignalsItAndExits) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  // The build's trust, so the client library loads and the request is made.
  ASSERT_TRUE(QFile::copy(RCT_BIN_DIR "/settings.ini", mRuntime.filePath("settings.ini")));
  QFile settings(mRuntime.filePath("settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::Append));
  settings.write("SignInServiceUrl=https://127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/signin/api/\n");
  settings.close();
  const QStringList signIn = {"username=demo@example.com", "password=demo"};
  std::unique_ptr<QProcess> first(StartProgram(signIn));
  ASSERT_TRUE(WaitUntil([&] { return silent.hasPendingConnections(); }));  // first is signing in

  std::unique_ptr<QProcess> second(StartProgram(signIn));
  ASSERT_TRUE(second->waitForFinished(15000));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  first->terminate();
  EXPECT_TRUE(first->waitForFinished(15000));
}

TEST_F(SingleInstanceTest, WithoutAPrivateRuntimeFolderTheSocketGoesToAPrivateFolderOfTheUser) {
  QTemporaryDir open;
  ASSERT_TRUE(QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777)));
  QTemporaryDir data;
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  for (const QByteArray& runtime : {QByteArray(), open.path().toUtf8()}) {
    SCOPED_TRACE(runtime.isEmpty() ? "no runtime folder" : "a runtime folder others may enter");
    qputenv("XDG_RUNTIME_DIR", runtime);
    const QString socket = TSingleInstanceGuard(kClassName).ServerName();
    const QFileInfo folder(QFileInfo(socket).path());
    EXPECT_TRUE(socket.startsWith(data.path())) << socket.toStdString();
    EXPECT_EQ(folder.permissions() & 0x0077, 0);
    TSingleInstanceGuard guard(kClassName);
    EXPECT_TRUE(guard.Listen());
  }
  qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(SingleInstanceTest, TheNameGoesWithTheInstance) {
  QString socket;
  {
    TSingleInstanceGuard guard(kClassName);
    ASSERT_TRUE(guard.Listen());
    socket = guard.ServerName();
    EXPECT_TRUE(QFileInfo::exists(socket));
    TSingleInstanceGuard second(kClassName);
    EXPECT_FALSE(second.Listen());  // the running instance keeps its name
    EXPECT_TRUE(QFileInfo::exists(socket));
  }
  EXPECT_FALSE(QFileInfo::exists(socket));
}

// A later start that says nothing, or too much on one line, holds nobody up
// and is let go; the starts after it are heard.
TEST_F(SingleInstanceTest, AStartThatSaysNothingOrTooMuchHoldsNobodyUp) {
  TRecordingWindow window;
  std::vector<int>& received = window.Received;
  TSingleInstanceGuard guard(kClassName);
  ASSERT_TRUE(guard.Listen());
  guard.SetTarget(window.Window.Handle());

  QLocalSocket silent;
  silent.connectToServer(guard.ServerName());
  ASSERT_TRUE(silent.waitForConnected(5000));
  QLocalSocket talkative;
  talkative.connectToServer(guard.ServerName());
  ASSERT_TRUE(talkative.waitForConnected(5000));
  talkative.write(QByteArray(4096, '7'));
  ASSERT_TRUE(talkative.waitForBytesWritten(5000));
  ASSERT_TRUE(WaitUntil([&] { return talkative.state() == QLocalSocket::UnconnectedState; }));

  EXPECT_TRUE(TSingleInstanceGuard(kClassName).SignalRunningInstance(kMessageActivate));
  ASSERT_TRUE(WaitUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<int>({kMessageActivate}));
  EXPECT_EQ(silent.state(), QLocalSocket::ConnectedState);
}

}  // namespace

