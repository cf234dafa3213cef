#include "platform/Shell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr int kQueryTimeoutMs = 3000;
constexpr int kPollMs = 20;
const QString kOpener = QStringLiteral("xdg-open");

// The desktop entry the user's desktop opens this type of file with; empty for none.
QString DefaultEntryFor(const QString& aMimeType) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), aMimeType});
  if (!query.waitForFinished(kQueryTimeoutMs)) return {};
  return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

QString DefaultProgramFor(const QString& aFileName) {
  return DefaultEntryFor(QMimeDatabase().mimeTypeForFile(aFileName).name());
}

// The program a desktop entry runs: the first word of its Exec line, found on the path.
QString EntryProgram(const QString& aEntry) {
  const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, aEntry);
  QFile entry(file);
  if (file.isEmpty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inMainGroup = false;
  while (!entry.atEnd()) {
    const QString line = QString::fromUtf8(entry.readLine()).trimmed();
    if (line.startsWith(u'[')) inMainGroup = line == QLatin1String("[Desktop Entry]");
    if (!inMainGroup || !line.startsWith(QLatin1String("Exec="))) continue;
    const QString program = line.mid(5).section(u' ', 0, 0, QString::SectionSkipEmpty).remove(u'"');
    return program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
  }
  return {};
}

// The opener's argument for the target; empty with the reason in aFailure.
QString OpenerArgument(const QString& aTarget, QString& aFailure) {
  const QUrl url = ShellTargetUrl(aTarget);
  if (!url.isValid()) {
    aFailure = QStringLiteral("\"%1\" is not an address that can be opened.").arg(aTarget);
    return {};
  }
  if (url.isLocalFile() && DefaultProgramFor(url.toLocalFile()).isEmpty()) {
    aFailure = QStringLiteral("No program on this computer opens \"%1\".").arg(QFileInfo(url.toLocalFile()).fileName());
    return {};
  }
  // As a URL, so the argument can never read as an option of the opener.
  return url.toString(QUrl::FullyEncoded);
}

QString OpenerMissing(const QString& aTarget) {
  return QStringLiteral("\"%1\" could not be opened: %2 is not installed.").arg(aTarget, kOpener);
}

// The opener's exit status, or -1 while it still runs after the wait; it is
// reaped in the background then, whenever it ends.
int WaitForExit(pid_t aProcess, int aTimeoutMs, const std::function<bool()>& aStopped) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    int status = 0;
    if (waitpid(aProcess, &status, WNOHANG) == aProcess) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    if (timer.elapsed() >= aTimeoutMs || (aStopped && aStopped())) break;
    QThread::msleep(kPollMs);
  }
  std::thread([aProcess] { waitpid(aProcess, nullptr, 0); }).detach();
  return -1;
}

}  // namespace

QUrl ShellTargetUrl(const QString& aTarget) {
  const QString target = aTarget.trimmed();
  const QUrl url(target);
  if (url.isValid() && url.scheme().size() > 1) return url;  // one letter would be a drive, not a scheme
  if (QFileInfo(target).isAbsolute()) return QUrl::fromLocalFile(target);
  return QUrl(QStringLiteral("https://") + target);
}

QString DefaultTextEditor() {
  const QString entry = DefaultEntryFor(QStringLiteral("text/plain"));
  if (!entry.isEmpty())
    if (const QString program = EntryProgram(entry); !program.isEmpty()) return program;
  for (const char* name : {"gedit", "gnome-text-editor", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad",
                           "geany"})
    if (const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name)); !program.isEmpty())
      return program;
  return {};
}

QString ShellOpen(const QString& aTarget) {
  QString failure;
  const QString argument = OpenerArgument(aTarget, failure);
  if (argument.isEmpty()) return failure;
  if (!QProcess::startDetached(kOpener, {argument})) return OpenerMissing(aTarget);
  return {};
}

QString ShellOpenAndWait(const QString& aTarget, int aTimeoutMs, const std::function<bool()>& aStopped) {
  QString failure;
  const QString argument = OpenerArgument(aTarget, failure);
  if (argument.isEmpty()) return failure;
  const QByteArray opener = kOpener.toLocal8Bit();
  const QByteArray target = argument.toLocal8Bit();
  char* const arguments[] = {const_cast<char*>(opener.constData()), const_cast<char*>(target.constData()), nullptr};
  pid_t process = 0;
  if (posix_spawnp(&process, opener.constData(), nullptr, nullptr, arguments, environ) != 0)
    return OpenerMissing(aTarget);
  const int status = WaitForExit(process, aTimeoutMs, aStopped);
  if (status <= 0) return {};
  constexpr int kNoProgram = 3;  // the opener's own code for "no program for this"
  if (status == kNoProgram || status == 127) return QStringLiteral("No program on this computer opens \"%1\".").arg(aTarget);
  return QStringLiteral("\"%1\" could not be opened (%2 ended with code %3).").arg(aTarget, kOpener).arg(status);
}
