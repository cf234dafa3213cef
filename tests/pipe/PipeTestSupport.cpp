/*
 * Gives the pipe tests their settings, signed copies of programs, started programs with collected
 * output, and waits. Signing goes through an external tool. The constructors do not report
 * failure: a bad copy shows in Ready(), a program that did not start in WaitForOutput().
 */
#include "tests/pipe/PipeTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <sys/syscall.h>

#include <thread>

// The trusted authority and accepted name are those of the build, so eDevelopment copies pass,
// while eOtherSigner fails on the name and eOtherAuthority on the authority.
TPipeTestEnvironment::TPipeTestEnvironment() {
  WriteSetting("PipeFolder", Path("pipes"));
  WriteSetting("CodeSigningTrustFile", DevSigningFile(QStringLiteral("ca.crt")).toUtf8());
  WriteSetting("AcceptedSignerNames", DevSignerName().toUtf8());
  WriteSetting("ServiceControlBackend", "pidfile");
  WriteSetting("ServicePidFile", Path("run/service.pid"));
}

QString DevSigningFile(const QString& aName) { return QStringLiteral(RCT_DEV_SIGNING_DIR "/") + aName; }

bool RunDevSigning(const QStringList& aArguments) {
  QProcess tool;
  tool.start(QStringLiteral(RCT_DEV_SIGNING_TOOL), aArguments);
  // The exit code means something only after a normal exit, so a crash is ruled out first. A tool
  // that does not start or exceeds 60 seconds counts as failed.
  return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString DevSignerName() {
  const QSettings settings(QStringLiteral(RCT_BIN_DIR "/settings.ini"), QSettings::IniFormat);
  return settings.value(QStringLiteral("AcceptedSignerNames")).toString();
}

bool UiTurnsWhile(const std::function<bool()>& aOutstanding, int aTurns) {
  for (int turn = 0; turn < aTurns; ++turn) {
    QObject context;  // an event still pending when this returns is dropped with it
    bool ran = false;
    bool outstanding = false;
    // The event writes to locals of this turn, so it must not run after the function has returned.
    QTimer::singleShot(0, &context, [&] {
      ran = true;
      outstanding = aOutstanding();
    });
    if (!ProcessEventsUntil([&ran] { return ran; }) || !outstanding) return false;
  }
  return true;
}

namespace {

// The system call thread aThreadId is blocked in, -1 while it runs or is gone.
long BlockedInSystemCall(qint64 aThreadId) {
  QFile file(QStringLiteral("/proc/self/task/%1/syscall").arg(aThreadId));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  bool ok = false;
  // The line starts with the call number: "7 0x..." gives 7, which is poll on x86-64. For a
  // running thread it reads "running", which is no number and gives -1.
  const long number = file.readLine().split(' ').value(0).trimmed().toLong(&ok);
  return ok ? number : -1;
}

}  // namespace

bool WaitUntilThreadPolls(qint64 aThreadId, int aMs) {
  QElapsedTimer timer;
  timer.start();
  // Looks at least once, even with aMs 0. It sleeps between looks and does not run the caller's
  // event loop.
  do {
    const long call = BlockedInSystemCall(aThreadId);
    if (call == SYS_poll || call == SYS_ppoll) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (timer.elapsed() < aMs);
  return false;
}

TSignedCopy::TSignedCopy(const QString& aProgram, TSigning aSigning) {
  mFile = mFolder.filePath(QStringLiteral("peer"));
  if (!QFile::copy(aProgram, mFile)) return;
  QFile(mFile).setPermissions(QFile(aProgram).permissions());
  // The two foreign signings are given a key folder of their own, apart from the build's signing
  // folder.
  const QString keys = mFolder.filePath(QStringLiteral("keys"));
  switch (aSigning) {
    case TSigning::eUnsigned:
      mReady = true;
      break;
    case TSigning::eDevelopment:
      mReady = RunDevSigning({QStringLiteral("sign"), QStringLiteral(RCT_DEV_SIGNING_DIR), mFile});
      break;
    case TSigning::eOtherSigner:
      // A certificate from the trusted authority, for a name that is not accepted.
      mReady = QDir().mkpath(keys) && QFile::copy(DevSigningFile(QStringLiteral("ca.crt")), keys + "/ca.crt") &&
               QFile::copy(DevSigningFile(QStringLiteral("ca.key")), keys + "/ca.key") &&
               RunDevSigning({QStringLiteral("signer"), keys, QStringLiteral("Not The Maker")}) &&
               RunDevSigning({QStringLiteral("sign"), keys, mFile, QStringLiteral("Not The Maker")});
      break;
    case TSigning::eOtherAuthority:
      // The accepted name, from an authority nobody trusts.
      mReady = RunDevSigning({QStringLiteral("init"), keys}) && RunDevSigning({QStringLiteral("sign"), keys, mFile});
      break;
  }
}

TRunningProgram::TRunningProgram(const QString& aProgram, const QStringList& aArguments) {
  // Error output is merged in, so it shows up in the text that failing tests print.
  mProcess.setProcessChannelMode(QProcess::MergedChannels);
  mProcess.start(aProgram, aArguments);
  mProcess.waitForStarted(30000);
}

TRunningProgram::~TRunningProgram() {
  if (mProcess.state() == QProcess::NotRunning) return;
  mProcess.terminate();
  if (!mProcess.waitForFinished(10000)) {
    mProcess.kill();
    mProcess.waitForFinished(10000);
  }
}

QString TRunningProgram::Output() {
  // readAll() hands out each byte once, so the text is accumulated; a word split over two reads is
  // still found, and one printed earlier matches at once.
  mOutput += QString::fromUtf8(mProcess.readAll());
  return mOutput;
}

bool TRunningProgram::WaitForOutput(const QString& aText, int aMs) {
  return ProcessEventsUntil([&] { return Output().contains(aText); }, aMs);
}
