#include "platform/ProgramStart.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString StartDetached(const QString& aExecutable, const QStringList& aArguments, const QString& aWorkingFolder) {
  QProcess process;
  process.setProgram(aExecutable);
  process.setArguments(aArguments);
  process.setWorkingDirectory(aWorkingFolder);
  process.setStandardInputFile(QProcess::nullDevice());
  if (process.startDetached()) return {};
  return QStringLiteral("%1 could not be started: %2").arg(QFileInfo(aExecutable).fileName(), process.errorString());
}

}  // namespace

QString StartProgram(const QString& aProgram, const QStringList& aArguments, const QString& aWorkingFolder) {
  return StartDetached(aProgram, aArguments, aWorkingFolder);
}

QString StartProgramElevated(const QString& aProgram, const QStringList& aArguments, const QString& aWorkingFolder) {
  const QString elevator = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
  if (elevator.isEmpty())
    return QStringLiteral("%1 could not be started with administrator rights: pkexec is not installed")
        .arg(QFileInfo(aProgram).fileName());
  // pkexec wants the absolute path, and one starting with '/' can never read as one of its options.
  return StartDetached(elevator, QStringList(QFileInfo(aProgram).absoluteFilePath()) + aArguments, aWorkingFolder);
}
