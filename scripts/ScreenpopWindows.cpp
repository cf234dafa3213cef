#include "scripts/ScreenpopWindows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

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

QList<TTopLevelWindow> OtherProgramsWindowsNow() { return OtherProgramsWindows(TTopLevelWindows::ListWithoutPaths()); }

TFocusHolder FocusHolder(quint64 aTarget, qint64 aTargetProgram) {
  const quint64 active = TTopLevelWindows::ActiveWindow();
  if (active == 0) return TFocusHolder::eOther;
  if (active == aTarget) return TFocusHolder::eTarget;
  const qint64 program = TTopLevelWindows::ProcessId(active);
  if (program != 0 && program == QCoreApplication::applicationPid()) return TFocusHolder::eThisProgram;
  if (program != 0 && program == aTargetProgram) return TFocusHolder::eTarget;
  return TFocusHolder::eOther;
}

bool OwnWindowActive() { return FocusHolder(0, 0) == TFocusHolder::eThisProgram; }

bool TargetExists(const QString& aTarget) { return QFileInfo(aTarget).isFile() || !ProgramOf(aTarget).isEmpty(); }

quint64 FindApplicationWindow(const QList<TTopLevelWindow>& aWindows, const QString& aCaption,
                              const QString& aExecutable) {
  if (aCaption.isEmpty() && aExecutable.isEmpty()) return 0;
  // A window's program is read only when the search compares it: windows
  // listed without paths get theirs here, once.
  QList<std::optional<bool>> pathMatches(aWindows.size());
  const auto pathMatch = [&](qsizetype aAt) {
    if (aExecutable.isEmpty()) return true;
    if (!pathMatches[aAt]) {
      const TTopLevelWindow& window = aWindows[aAt];
      const QString path = window.ExecutablePath.isEmpty() ? TTopLevelWindows::ExecutablePathOf(window.ProcessId)
                                                           : window.ExecutablePath;
      pathMatches[aAt] = SearchCriterion(path).contains(aExecutable);
    }
    return *pathMatches[aAt];
  };
  const auto captionMatch = [&](qsizetype aAt) {
    return aCaption.isEmpty() || aWindows[aAt].Title.toLower().contains(aCaption);
  };
  for (qsizetype at = 0; at < aWindows.size(); ++at)
    if (captionMatch(at) && pathMatch(at)) return aWindows[at].Handle;
  // Only with both criteria can a window match half.
  if (aCaption.isEmpty() || aExecutable.isEmpty()) return 0;
  for (qsizetype at = 0; at < aWindows.size(); ++at)
    if (captionMatch(at) || pathMatch(at)) return aWindows[at].Handle;
  return 0;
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
