#include "tools/local-service-sim/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

QString Unreadable(const QString& aFileName, const QString& aReason) {
  return QStringLiteral("Unable to read file ") + aFileName + QStringLiteral(": ") + aReason;
}

// Why the opened file is not read; empty when it is.
QString Refusal(int aDescriptor) {
  struct stat status {};
  if (::fstat(aDescriptor, &status) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return QStringLiteral("it is a folder");
  if (!S_ISREG(status.st_mode)) return QStringLiteral("it is not a regular file");
  if (status.st_size > SourceLimits::kFileBytes)
    return QStringLiteral("it is larger than %1 MiB").arg(SourceLimits::kFileBytes / (1024 * 1024));
  return {};
}

}  // namespace

std::unique_ptr<QFile> OpenSourceFile(const QString& aFileName, const char* aSetting, QString& aError) {
  if (aFileName.trimmed().isEmpty()) {
    aError = QStringLiteral("No file name given (the setting \"%1\" is empty)").arg(QLatin1String(aSetting));
    return nullptr;
  }
  // Not blocking, so opening a FIFO returns at once.
  const int descriptor = ::open(QFile::encodeName(aFileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    aError = errno == ENOENT ? QStringLiteral("File not found: ") + aFileName
                             : Unreadable(aFileName, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  const QString refusal = Refusal(descriptor);
  auto file = std::make_unique<QFile>();
  if (!refusal.isEmpty() || ::fcntl(descriptor, F_SETFL, 0) != 0 ||
      !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    aError = Unreadable(aFileName, refusal.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : refusal);
    ::close(descriptor);
    return nullptr;
  }
  return file;
}

QString SheetSizeExcess(qint64 aRows, qint64 aCells) {
  if (aRows > SourceLimits::kSheetRows) return QStringLiteral("has more than %1 rows").arg(SourceLimits::kSheetRows);
  if (aCells > SourceLimits::kSheetCells)
    return QStringLiteral("has more than %1 cells").arg(SourceLimits::kSheetCells);
  return {};
}
