#include "tests/packaging/UnpackedPackage.h"

#include <QFile>
#include <QProcess>

namespace {

constexpr int kRunMs = 120000;

// The program's output, or an empty text when it failed.
QString Output(const QString& aProgram, const QStringList& aArguments, QString* aError = nullptr) {
  QProcess process;
  process.start(aProgram, aArguments);
  const bool done = process.waitForFinished(kRunMs) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
  if (!done && aError)
    *aError = aProgram + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
  return done ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

}  // namespace

QString TUnpackedPackage::ControlField(const QString& aField) {
  return Output(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), DebFile(), aField}).trimmed();
}

bool TUnpackedPackage::Unpack() {
  if (!mRoot.isValid()) {
    mError = QStringLiteral("no temporary root");
    return false;
  }
  Output(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), DebFile(), mRoot.path()}, &mError);
  return mError.isEmpty();
}

QString TUnpackedPackage::WriteRootedSettings(const QStringList& aExtra) {
  QFile installed(ProgramFolder() + QStringLiteral("/settings.ini"));
  if (!installed.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(installed.readAll()).split(u'\n')) {
    const qsizetype equals = line.indexOf(u'=');
    const bool absolutePath = equals > 0 && line.mid(equals + 1).startsWith(u'/');
    lines.append(absolutePath ? line.left(equals + 1) + Path(line.mid(equals + 1)) : line);
  }
  const QString path = Path(QStringLiteral("/test-settings.ini"));
  QFile rooted(path);
  if (!rooted.open(QIODevice::WriteOnly)) return {};
  rooted.write((lines + aExtra).join(u'\n').toUtf8() + '\n');
  return path;
}

int TUnpackedPackage::Run(const QString& aInstalledProgram, const QStringList& aArguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(Path(aInstalledProgram), aArguments);
  if (!process.waitForFinished(kRunMs) || process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}
