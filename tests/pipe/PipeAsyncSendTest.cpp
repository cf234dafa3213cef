#include <gtest/gtest.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeSocket.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

const QString kNobodyServes = QStringLiteral("\\\\.\\pipe\\NobodyServes");
// A command the simulator takes and lets go: an extra pass for another user.
const QString kHarmless = QStringLiteral(R"({"command":"extrapass","userkey":"S-1-22-1-4242","product":"Zandel"})");

struct TDone {
  int Index;
  QString Error;
  bool OnUserInterfaceThread;
  bool AfterContinued;
};

class PipeAsyncSendTest : public ::testing::Test {
 protected:
  void Post(const QString& aToPipe, const QString& aMessage) {
    const int index = mSent++;
    mLink->PostMessageCheckCertCompanyAsync(aToPipe, aMessage, [this, index](const QString& aError) {
      mDone.append({index, aError, QThread::currentThread() == QCoreApplication::instance()->thread(), mContinued});
    });
  }

  TPipeTestEnvironment mEnvironment;
  std::unique_ptr<TPipeClientServer> mLink =
      std::make_unique<TPipeClientServer>(kPiloPipeName, QStringConverter::Utf16LE);
  int mSent = 0;
  bool mContinued = false;  // the test's own mark: set just before a stopped service runs again
  QList<TDone> mDone;
};

TEST_F(PipeAsyncSendTest, ResultsComeBackOnTheUserInterfaceThreadInTheOrderSent) {
  QStringList received;
  QStringList log;
  mLink->SetOnReceivedData([&](const QString& aMessage) { received.append(aMessage); });
  mLink->SetOnLog([&](const QString& aLine) { log.append(aLine); });
  Post(kPiloPipeName, QStringLiteral("one"));
  Post(kNobodyServes, QStringLiteral("lost"));
  Post(kPiloPipeName, QString());
  Post(kPiloPipeName, QStringLiteral("two"));
  EXPECT_TRUE(mDone.isEmpty()) << "a result before the event loop ran";

  ASSERT_TRUE(ProcessEventsUntil([&] { return mDone.size() == 4 && received.size() == 2; }));
  const QStringList errors = {"", "Pipe error: Unable to open pipe. Error 0x00000002: No such file or directory",
                              "empty message", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mDone[i].Index, i);
    EXPECT_EQ(mDone[i].Error, errors[i]);
    EXPECT_TRUE(mDone[i].OnUserInterfaceThread);
  }
  EXPECT_EQ(received, (QStringList{"one", "two"}));
  EXPECT_EQ(log.filter("Total bytes sent: "), (QStringList{"Total bytes sent: 6", "Total bytes sent: 12"}));
  EXPECT_EQ(mLink->BytesSent(), 12u);
}

// The service takes the connections but, stopped, never reads them: the
// window keeps running while the sends are outstanding, and the messages go
// out in order only once the service runs again.
TEST_F(PipeAsyncSendTest, AStoppedServiceDoesNotHoldUpTheWindow) {
  TRunningProgram simulator(QStringLiteral(RCT_LOCAL_SERVICE_SIM),
                            {"--state-file", QString::fromUtf8(mEnvironment.Path("state/sim.json"))});
  ASSERT_TRUE(simulator.WaitForOutput(QStringLiteral("serving"))) << simulator.Output().toStdString();
  ASSERT_EQ(::kill(pid_t(simulator.ProcessId()), SIGSTOP), 0);

  for (int i = 0; i < 3; ++i) Post(kRUCSPipeName, kHarmless);
  EXPECT_TRUE(UiTurnsWhile([this] { return mDone.isEmpty(); }))
      << "the window waited for the stopped service, or the stopped service answered";

  mContinued = true;
  ASSERT_EQ(::kill(pid_t(simulator.ProcessId()), SIGCONT), 0);
  ASSERT_TRUE(ProcessEventsUntil([&] { return mDone.size() == 3; })) << simulator.Output().toStdString();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mDone[i].Index, i);
    EXPECT_EQ(mDone[i].Error, "");
    EXPECT_TRUE(mDone[i].AfterContinued) << "a result while the service was stopped";
  }
}

// Ending the link breaks off a send that waits for its reader, and leaves its
// result unreported.
TEST_F(PipeAsyncSendTest, EndingTheLinkDoesNotWaitForAStuckReader) {
  const QString stuck = QStringLiteral("\\\\.\\pipe\\Stuck");
  const TPipeSocket listener = TPipeSocket::Listen(PipeSocketPath(stuck), 8);  // never takes a connection
  Post(stuck, QStringLiteral("one"));
  Post(stuck, QStringLiteral("two"));
  ASSERT_TRUE(UiTurnsWhile([this] { return mDone.isEmpty(); }));
  mLink.reset();
  ProcessEventsFor(100);
  EXPECT_TRUE(mDone.isEmpty());
}

// What the link's worker does when it is ended: a wait for an acknowledgement
// that never comes is broken off by the stop event, not waited out.
TEST(PipeSocketStopTest, TheStopEventBreaksOffAWaitForAnAcknowledgement) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const TPipeSocket writer(ends[0]);
  const TPipeSocket silentReader(ends[1]);
  const int stopEvent = ::eventfd(0, EFD_CLOEXEC);
  ASSERT_GE(stopEvent, 0);
  std::atomic<qint64> waitingThread{0};
  std::atomic<bool> acknowledged{true};
  std::thread waiting([&] {
    waitingThread = ::gettid();
    acknowledged = writer.ReadAcknowledgement(-1, stopEvent);  // without the stop event: for ever
  });
  while (waitingThread == 0) std::this_thread::yield();
  const bool sawItWait = WaitUntilThreadPolls(waitingThread);
  const quint64 one = 1;
  const bool stopped = ::write(stopEvent, &one, sizeof one) == ssize_t(sizeof one);
  waiting.join();
  ::close(stopEvent);
  EXPECT_TRUE(sawItWait);
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(acknowledged);
}

TEST_F(PipeAsyncSendTest, ClearedEventsGetNoResults) {
  Post(kPiloPipeName, QStringLiteral("one"));
  mLink->ClearEvents();
  QStringList received;
  mLink->SetOnReceivedData([&](const QString& aMessage) { received.append(aMessage); });
  ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty(); }));
  ProcessEventsFor(100);
  EXPECT_TRUE(mDone.isEmpty());
}

}  // namespace
