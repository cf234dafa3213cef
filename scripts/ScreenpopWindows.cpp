#include "scripts/ScreenpopWindows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/Shell.h"
#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopArguments.h"

namespace {

// The program a target names: an executable file, or a bare name found on the path.
QString ProgramOf(const QString& aTarget) {
  const QFileInfo file(aTarget);
  if (file.isFile() && file.isExecutable()) return file.absoluteFilePath();
  if (!aTarget.contains(QLatin1Char('/')) && !aTarget.isEmpty()) return QStandardPaths::findExecutable(aTarget);
  return {};
}

}  // namespace

QString SearchCriterion(const QString& aText) { return aText.toLower().replace(QLatin1Char('/'), QLatin1Char('\\')); }

QList<TTopLevelWindow> OtherProgramsWindows(const QList<TTopLevelWindow>& aWindows) {
  QList<TTopLevelWindow> others;
  const qint64 own = QCoreApplication::applicationPid();
  for (const TTopLevelWindow& window : aWindows)
    if (window.ProcessId != own) others.append(window);
  return others;
}

bool OwnWindowActive() {
  const quint64 active = TTopLevelWindows::ActiveWindow();
  return active != 0 && TTopLevelWindows::ProcessId(active) == QCoreApplication::applicationPid();
}

bool TargetExists(const QString& aTarget) { return QFileInfo(aTarget).isFile() || !ProgramOf(aTarget).isEmpty(); }

quint64 FindApplicationWindow(const QList<TTopLevelWindow>& aWindows, const QString& aCaption,
                              const QString& aExecutable) {
  if (aCaption.isEmpty() && aExecutable.isEmpty()) return 0;
  const bool bothCriteria = !aCaption.isEmpty() && !aExecutable.isEmpty();
  quint64 firstMatch = 0;
  for (const TTopLevelWindow& window : aWindows) {
    const bool captionMatch = aCaption.isEmpty() || window.Title.toLower().contains(aCaption);
    const bool pathMatch = aExecutable.isEmpty() || SearchCriterion(window.ExecutablePath).contains(aExecutable);
    if (captionMatch && pathMatch) return window.Handle;
    // Only with both criteria can a window match half.
    if (bothCriteria && (captionMatch || pathMatch) && firstMatch == 0) firstMatch = window.Handle;
  }
  return firstMatch;
}

qint64 StartTarget(const QString& aTarget, const QString& aArguments) {
  const QString program = ProgramOf(aTarget);
  if (program.isEmpty()) return ShellOpen(aTarget).isEmpty() ? 0 : -1;
  qint64 processId = 0;
  if (!QProcess::startDetached(program, SplitArguments(aArguments), QFileInfo(program).absolutePath(),
                               &processId))
    return -1;
  return processId;
}
