#include "platform/linux/PidFileServiceControl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/LocalUsers.h"

namespace {

bool ProcessAlive(qint64 aProcessId) {
  // EPERM: it lives, it just belongs to someone else.
  return aProcessId > 0 && (kill(pid_t(aProcessId), 0) == 0 || errno == EPERM);
}

// The file is signalled on its word: it counts only when a trusted user
// wrote it into a folder where nobody else can replace it. Anything else
// reads as no file.
int OpenTrustedFile(const QString& aPath, const std::vector<uid_t>& aOwners) {
  if (!UntrustedFolderReason(QFileInfo(aPath).absolutePath(), aOwners, eFolderSticky).isEmpty()) return -1;
  const int descriptor = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      std::find(aOwners.begin(), aOwners.end(), status.st_uid) != aOwners.end())
    return descriptor;
  if (descriptor >= 0) ::close(descriptor);
  return -1;
}

}  // namespace

TPidFileServiceControl::TPidFileServiceControl(const QString& aPidFile, const QString& aStartCommand)
    : TPidFileServiceControl(aPidFile, aStartCommand, TrustedLocalUsers()) {}

TPidFileServiceControl::TPidFileServiceControl(const QString& aPidFile, const QString& aStartCommand,
                                               std::vector<uid_t> aTrustedOwners)
    : mPidFile(aPidFile), mStartCommand(aStartCommand), mTrustedOwners(std::move(aTrustedOwners)) {}

qint64 TPidFileServiceControl::ProcessId() const {
  const int descriptor = OpenTrustedFile(mPidFile, mTrustedOwners);
  QFile file;
  if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (descriptor >= 0) ::close(descriptor);
    return -1;
  }
  bool ok = false;
  const qint64 id = QString::fromLatin1(file.read(32)).trimmed().toLongLong(&ok);
  return ok && id > 0 ? id : 0;
}

TServiceState TPidFileServiceControl::State() const {
  const qint64 id = ProcessId();
  if (id < 0) return eServiceStateUnknown;
  return ProcessAlive(id) ? eServiceStateRunning : eServiceStateStopped;
}

bool TPidFileServiceControl::Start() {
  QStringList command = QProcess::splitCommand(mStartCommand);
  if (command.isEmpty()) return false;
  const QString program = command.takeFirst();
  return QProcess::startDetached(program, command);
}

bool TPidFileServiceControl::Restart() {
  const qint64 id = ProcessId();
  if (!ProcessAlive(id)) return Start();
  QStringList command = QProcess::splitCommand(mStartCommand);
  if (command.isEmpty() || kill(pid_t(id), SIGTERM) != 0) return false;
  // The new instance may only start once the old one has let go of its pipe;
  // a small shell waits for that (at most ten seconds) without holding up the caller.
  static const QString kWaitThenStart = QStringLiteral(
      "i=0; while kill -0 \"$0\" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done; exec \"$@\"");
  return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                 QStringList{QStringLiteral("-c"), kWaitThenStart, QString::number(id)} + command);
}
