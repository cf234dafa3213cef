#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>

#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeSocket.h"
#include "tests/pipe/PipeTestSupport.h"
#include "tests/pipe/UiProbe.h"

namespace {

const QString kNobodyServes = QStringLiteral("\\\\.\\pipe\\NobodyServes");
// A command the simulator takes and lets go: an extra pass for another user.
const QString kHarmless = QStringLiteral(R"({"command":"extrapass","userkey":"S-1-22-1-4242","product":"Zandel"})");

struct TDone {
  int Index;
  QString Error;
  bool OnUserInterfaceThread;
};

class PipeAsyncSendTest : public ::testing::Test {
 protected:
  void Post(const QString& aToPipe, const QString& aMessage) {
    const int index = mSent++;
    mLink->PostMessageCheckCertCompanyAsync(aToPipe, aMessage, [this, index](const QString& aError) {
      mDone.append({index, aError, QThread::currentThread() == QCoreApplication::instance()->thread()});
    });
  }

  TPipeTestEnvironment mEnvironment;
  std::unique_ptr<TPipeClientServer> mLink =
      std::make_unique<TPipeClientServer>(kPiloPipeName, QStringConverter::Utf16LE);
  int mSent = 0;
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
// window keeps running, and the messages go out in order once it reads again.
TEST_F(PipeAsyncSendTest, AStoppedServiceDoesNotHoldUpTheWindow) {
  TRunningProgram simulator(QStringLiteral(RCT_LOCAL_SERVICE_SIM),
                            {"--state-file", QString::fromUtf8(mEnvironment.Path("state/sim.json"))});
  ASSERT_TRUE(simulator.WaitForOutput(QStringLiteral("serving"))) << simulator.Output().toStdString();
  ASSERT_EQ(::kill(pid_t(simulator.ProcessId()), SIGSTOP), 0);

  TUiProbe probe;
  for (int i = 0; i < 3; ++i) Post(kRUCSPipeName, kHarmless);
  ProcessEventsFor(1500);
  EXPECT_TRUE(mDone.isEmpty()) << "the stopped service answered";
  EXPECT_LT(probe.LongestGapMs(), 250) << "the window waited for the service";

  ASSERT_EQ(::kill(pid_t(simulator.ProcessId()), SIGCONT), 0);
  ASSERT_TRUE(ProcessEventsUntil([&] { return mDone.size() == 3; })) << simulator.Output().toStdString();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mDone[i].Index, i);
    EXPECT_EQ(mDone[i].Error, "");
  }
  EXPECT_LT(probe.LongestGapMs(), 250);
}

// Ending the link breaks off a send that waits for its reader, and leaves its
// result unreported.
TEST_F(PipeAsyncSendTest, EndingTheLinkDoesNotWaitForAStuckReader) {
  const QString stuck = QStringLiteral("\\\\.\\pipe\\Stuck");
  const TPipeSocket listener = TPipeSocket::Listen(PipeSocketPath(stuck), 8);  // never takes a connection
  Post(stuck, QStringLiteral("one"));
  Post(stuck, QStringLiteral("two"));
  ProcessEventsFor(300);
  ASSERT_TRUE(mDone.isEmpty());
  QElapsedTimer timer;
  timer.start();
  mLink.reset();
  EXPECT_LT(timer.elapsed(), 5000) << "waited out the acknowledgement time-out";
  ProcessEventsFor(100);
  EXPECT_TRUE(mDone.isEmpty());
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
