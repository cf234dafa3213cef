#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "tools/local-service-sim/SourceFile.h"
#include "tools/local-service-sim/SourceTable.h"
#include "tools/local-service-sim/SpreadsheetFile.h"
#include "tools/local-service-sim/TextFileTable.h"

namespace {

// The service reads files a request names, as root; these must give a reason
// at once, not hang on a FIFO or fill the memory from a device.
struct TReader {
  const char* Name;
  bool (*Read)(const QString& aFileName, QString& aError);
};

struct TFileKind {
  const char* Name;
  QString (*Make)(const QTemporaryDir& aFolder);
  const char* Reason;
};

bool ReadText(const QString& aFileName, QString& aError) {
  TSourceTable table(10);
  return TTextFileTable::Read(aFileName, QString(), QString(), 10, table, aError);
}

bool ReadSpreadsheet(const QString& aFileName, QString& aError) {
  TSourceTable table(10);
  return TSpreadsheetFile::Read(aFileName, QString(), table, aError);
}

QString Fifo(const QTemporaryDir& aFolder) {
  const QString path = aFolder.filePath(QStringLiteral("contacts.fifo"));
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString Device(const QTemporaryDir&) { return QStringLiteral("/dev/zero"); }

QString LinkToDevice(const QTemporaryDir& aFolder) {
  const QString path = aFolder.filePath(QStringLiteral("contacts.csv"));
  return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
}

// Sparse: large on paper, nothing on the disk.
QString Oversized(const QTemporaryDir& aFolder) {
  const QString path = aFolder.filePath(QStringLiteral("huge.csv"));
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.resize(SourceLimits::kFileBytes + 1) ? path : QString();
}

const TReader kReaders[] = {{"TextFile", ReadText}, {"Spreadsheet", ReadSpreadsheet}};
const TFileKind kKinds[] = {{"Fifo", Fifo, "it is not a regular file"},
                            {"Device", Device, "it is not a regular file"},
                            {"LinkToDevice", LinkToDevice, "it is not a regular file"},
                            {"Oversized", Oversized, "it is larger than 256 MiB"}};

class SourceFileTest : public ::testing::TestWithParam<std::tuple<TReader, TFileKind>> {};

TEST_P(SourceFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  const auto& [reader, kind] = GetParam();
  QTemporaryDir folder;
  const QString path = kind.Make(folder);
  ASSERT_FALSE(path.isEmpty());
  QString error;
  EXPECT_FALSE(reader.Read(path, error));
  EXPECT_TRUE(error.contains(QString::fromLatin1(kind.Reason))) << error.toStdString();
  EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, SourceFileTest,
                         ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kKinds)),
                         [](const auto& aInfo) {
                           return std::string(std::get<0>(aInfo.param).Name) + std::get<1>(aInfo.param).Name;
                         });

}  // namespace
