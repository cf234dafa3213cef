#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/LocalUsers.h"
#include "platform/ProcessPath.h"
#include "platform/ServiceControl.h"
#include "platform/linux/PidFileServiceControl.h"
#include "platform/linux/SystemdServiceControl.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

struct TShowCase {
  const char* Name;
  const char* Output;
  TServiceState State;
};

class SystemdStateTest : public ::testing::TestWithParam<TShowCase> {};

TEST_P(SystemdStateTest, MapsTheUnitStateToTheServiceState) {
  EXPECT_EQ(TSystemdServiceControl::StateFromShow(QString::fromUtf8(GetParam().Output)), GetParam().State);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemdStateTest,
    ::testing::Values(
        TShowCase{"NotInstalled", "ActiveState=inactive\nSubState=dead\nLoadState=not-found\n", eServiceStateUnknown},
        TShowCase{"NoOutput", "", eServiceStateUnknown},
        TShowCase{"Stopped", "ActiveState=inactive\nSubState=dead\nLoadState=loaded\n", eServiceStateStopped},
        TShowCase{"Failed", "ActiveState=failed\nSubState=failed\nLoadState=loaded\n", eServiceStateStopped},
        TShowCase{"Starting", "ActiveState=activating\nSubState=start\nLoadState=loaded\n", eServiceStateStartPending},
        TShowCase{"WaitingToRestart", "ActiveState=activating\nSubState=auto-restart\nLoadState=loaded\n",
                  eServiceStateStopped},
        TShowCase{"Stopping", "ActiveState=deactivating\nSubState=stop-sigterm\nLoadState=loaded\n",
                  eServiceStateStopPending},
        TShowCase{"Running", "LoadState=loaded\nActiveState=active\nSubState=running\n", eServiceStateRunning},
        TShowCase{"Reloading", "ActiveState=reloading\nSubState=reload\nLoadState=loaded\n", eServiceStateRunning}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A systemctl first in the search path that answers for a running unit once
// the test lets it, and notes every start.
class SystemdStateQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile script(mFolder.filePath("systemctl"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "echo \"$*\" >> '%1'\n"
                                "i=0; while [ ! -e '%2' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                                "printf 'LoadState=loaded\\nActiveState=active\\nSubState=running\\n'\n")
                     .arg(Calls(), Release())
                     .toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", mFolder.path().toUtf8() + ':' + mPath);
  }
  void TearDown() override { qputenv("PATH", mPath); }

  QString Calls() const { return mFolder.filePath("calls"); }
  QString Release() const { return mFolder.filePath("release"); }
  int QueryCount() const {
    QFile calls(Calls());
    return calls.open(QIODevice::ReadOnly) ? int(calls.readAll().count("show")) : 0;
  }
  void LetItAnswer() const { QFile(Release()).open(QIODevice::WriteOnly); }

  QTemporaryDir mFolder;
  const QByteArray mPath = qgetenv("PATH");
};

// The window asks for the state every second; the answer may take long. The
// fake systemctl answers only when let: every state the window gets before
// that was got without waiting for it.
TEST_F(SystemdStateQueryTest, IsAskedInTheBackgroundAndNeverWaitedFor) {
  TSystemdServiceControl control;
  QList<TServiceState> seen;
  QTimer window;
  QObject::connect(&window, &QTimer::timeout, [&] { seen.append(control.State()); });
  window.start(100);
  ASSERT_TRUE(ProcessEventsUntil([&] { return QueryCount() == 1 && seen.size() >= 3; }))
      << "the caller waited for systemctl";
  // Long enough for a second question, were one asked while the first is open.
  const qsizetype asked = seen.size();
  ASSERT_TRUE(ProcessEventsUntil([&] { return seen.size() >= asked + 12; }));
  EXPECT_EQ(QueryCount(), 1) << "asked again while the first question was open";
  EXPECT_EQ(seen.count(eServiceStateUnknown), seen.size()) << "a state before systemd answered";

  LetItAnswer();
  EXPECT_TRUE(ProcessEventsUntil([&] { return !seen.isEmpty() && seen.last() == eServiceStateRunning; }));
}

// Questions lie at least a second apart however often the window asks: over
// any span no more are asked than seconds fit in it (a slow machine asks fewer).
TEST_F(SystemdStateQueryTest, IsAskedAtMostOnceASecond) {
  LetItAnswer();
  TSystemdServiceControl control;
  QElapsedTimer span;
  span.start();
  ASSERT_TRUE(ProcessEventsUntil([&] { return control.State() == eServiceStateRunning; }));
  ProcessEventsUntil(
      [&] {
        control.State();
        return false;
      },
      2500);
  const qint64 spanMs = span.elapsed();
  EXPECT_GE(QueryCount(), 1);
  EXPECT_LE(QueryCount(), 1 + spanMs / TSystemdServiceControl::kQueryIntervalMs);
}

class PidFileServiceControlTest : public ::testing::Test {
 protected:
  void WritePid(qint64 aProcessId) {
    QFile file(mPidFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(aProcessId) + '\n');
  }

  QTemporaryDir mFolder;
  QString mPidFile = mFolder.filePath("service.pid");
  QString mMarker = mFolder.filePath("started");
};

TEST_F(PidFileServiceControlTest, TheStateFollowsTheFileAndItsProcess) {
  TPidFileServiceControl control(mPidFile, QString());
  EXPECT_EQ(control.State(), eServiceStateUnknown);
  WritePid(QCoreApplication::applicationPid());
  EXPECT_EQ(control.State(), eServiceStateRunning);
  QProcess ended;
  ended.start("true", QStringList());
  ASSERT_TRUE(ended.waitForStarted(10000));
  const qint64 endedId = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(10000));
  WritePid(endedId);
  EXPECT_EQ(control.State(), eServiceStateStopped);
}

TEST_F(PidFileServiceControlTest, StartingRunsTheConfiguredCommand) {
  EXPECT_FALSE(TPidFileServiceControl(mPidFile, QString()).Start());
  TPidFileServiceControl control(mPidFile, QStringLiteral("touch \"%1\"").arg(mMarker));
  EXPECT_TRUE(control.Start());
  EXPECT_TRUE(ProcessEventsUntil([this] { return QFileInfo::exists(mMarker); }));
}

TEST_F(PidFileServiceControlTest, RestartingEndsTheRunningServiceFirst) {
  QProcess service;
  service.start("sleep", {"60"});
  ASSERT_TRUE(service.waitForStarted(10000));
  WritePid(service.processId());
  TPidFileServiceControl control(mPidFile, QStringLiteral("touch \"%1\"").arg(mMarker));
  ASSERT_EQ(control.State(), eServiceStateRunning);
  EXPECT_TRUE(control.Restart());
  EXPECT_TRUE(service.waitForFinished(20000));
  EXPECT_TRUE(ProcessEventsUntil([this] { return QFileInfo::exists(mMarker); }));
}

// What another user did to the pid file, so that the tool signals a process
// of the attacker's choosing or sees a service that is not there.
enum class TPlanting { eFileOfAStranger, eFolderOfAStranger, eFolderOthersCanWrite, eLink, eUserNotTrusted };

struct TPlantingCase {
  const char* Name;
  TPlanting Planting;
  bool NeedsRoot;
};

constexpr uid_t kStranger = 12345;

class PlantedPidFileTest : public ::testing::TestWithParam<TPlantingCase> {
 protected:
  void SetUp() override {
    if (GetParam().NeedsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    // The folder a planted file sits in must let the stranger in.
    ASSERT_EQ(::chmod(QFile::encodeName(mFolder.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(mRun));
    mVictim.start("sleep", {"60"});
    ASSERT_TRUE(mVictim.waitForStarted(10000));
  }
  void TearDown() override {
    mVictim.kill();
    mVictim.waitForFinished(10000);
  }

  // The pid file as planted; the trusted users the control goes by.
  std::vector<uid_t> Plant() {
    const QString real = mFolder.filePath("elsewhere.pid");
    const QString file = GetParam().Planting == TPlanting::eLink ? real : mPidFile;
    QFile pid(file);
    EXPECT_TRUE(pid.open(QIODevice::WriteOnly));
    pid.write(QByteArray::number(mVictim.processId()) + '\n');
    pid.close();
    switch (GetParam().Planting) {
      case TPlanting::eFileOfAStranger:
        EXPECT_EQ(::chown(QFile::encodeName(mPidFile).constData(), kStranger, kStranger), 0);
        break;
      case TPlanting::eFolderOfAStranger:
        EXPECT_EQ(::chown(QFile::encodeName(mRun).constData(), kStranger, kStranger), 0);
        break;
      case TPlanting::eFolderOthersCanWrite:
        EXPECT_EQ(::chmod(QFile::encodeName(mRun).constData(), 0777), 0);
        break;
      case TPlanting::eLink:
        EXPECT_TRUE(QFile::link(real, mPidFile));
        break;
      case TPlanting::eUserNotTrusted:
        return {kStranger};
    }
    return TrustedLocalUsers();
  }

  QTemporaryDir mFolder;
  QString mRun = mFolder.filePath("run");
  QString mPidFile = mRun + "/service.pid";
  QProcess mVictim;
};

TEST_P(PlantedPidFileTest, IsNotBelievedNorSignalled) {
  TPidFileServiceControl control(mPidFile, QStringLiteral("true"), Plant());
  EXPECT_EQ(control.State(), eServiceStateUnknown);
  // Only starts the command: a believed file would have its process ended first.
  EXPECT_TRUE(control.Restart());
  EXPECT_FALSE(mVictim.waitForFinished(500));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedPidFileTest,
                         ::testing::Values(TPlantingCase{"FileOfAStranger", TPlanting::eFileOfAStranger, true},
                                           TPlantingCase{"FolderOfAStranger", TPlanting::eFolderOfAStranger, true},
                                           TPlantingCase{"FolderOthersCanWrite", TPlanting::eFolderOthersCanWrite,
                                                         false},
                                           TPlantingCase{"SymbolicLink", TPlanting::eLink, false},
                                           TPlantingCase{"FileOfAUserNotTrusted", TPlanting::eUserNotTrusted, false}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A pid file the trusted users wrote into a shared sticky folder counts.
TEST_F(PidFileServiceControlTest, AFileOfTheUserInAStickyFolderCounts) {
  ASSERT_EQ(::chmod(QFile::encodeName(mFolder.path()).constData(), 01777), 0);
  WritePid(QCoreApplication::applicationPid());
  EXPECT_EQ(TPidFileServiceControl(mPidFile, QString()).State(), eServiceStateRunning);
}

TEST(ServiceControlBackend, TheSettingChoosesIt) {
  TPipeTestEnvironment environment;  // pidfile
  const QString pidFile = QString::fromUtf8(environment.Path("run/service.pid"));
  QDir().mkpath(QFileInfo(pidFile).absolutePath());
  QFile file(pidFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::number(QCoreApplication::applicationPid()));
  file.close();
  EXPECT_EQ(CreateServiceControl()->State(), eServiceStateRunning);
  environment.WriteSetting("ServiceControlBackend", "systemd");
  EXPECT_NE(dynamic_cast<TSystemdServiceControl*>(CreateServiceControl().get()), nullptr);
}

TEST(ProcessPath, IsTheExecutableOfALiveProcess) {
  const qint64 self = QCoreApplication::applicationPid();
  EXPECT_EQ(ProcessExecutablePath(self), QCoreApplication::applicationFilePath());
  EXPECT_EQ(ProcessExecutablePath(0), "");
  EXPECT_EQ(ProcessExecutablePath(999999999), "");
  EXPECT_EQ(ServiceExecutablePath(self), "") << "a test is no service's main process";
  EXPECT_EQ(ServiceExecutablePath(999999999), "");
}

}  // namespace
