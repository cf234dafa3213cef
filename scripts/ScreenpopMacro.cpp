#include "scripts/ScreenpopMacro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "comm/HttpsWithCertCheck.h"

namespace {

constexpr int kDownloadTimeoutMs = 60000;
constexpr int kHttpOk = 200;
const QString kSignatureSuffix = QStringLiteral(".sig");
const QString kPartSuffix = QStringLiteral(".part");

// Only a whole 200 reply becomes a file; anything else leaves none behind.
bool DownloadTo(const QString& aUrl, const QString& aPartFile, QString& aFailure) {
  const THttpsWithCertCheckResponse response = THttpsWithCertCheck::DownloadFile(aUrl, aPartFile, kDownloadTimeoutMs);
  if (response.ResponseStatus == eHttpsWithCertCheckResponseStatusSuccess && response.ResponseCode == kHttpOk)
    return true;
  QFile::remove(aPartFile);
  aFailure = QStringLiteral("download of ") + aUrl + QStringLiteral(" failed (Status=") +
             ResponseStatusText(response.ResponseStatus) + QStringLiteral(", Code=") +
             QString::number(response.ResponseCode) + u')';
  return false;
}

// Replaces aFile at once: readers see the old file or the new one, never a part.
bool Publish(const QString& aPartFile, const QString& aFile) {
  return std::rename(QFile::encodeName(aPartFile).constData(), QFile::encodeName(aFile).constData()) == 0;
}

}  // namespace

QString MacroFolderIn(const QString& aDataFolder, const QString& aProductWord) {
  return aDataFolder + u'/' + aProductWord + QStringLiteral("/scripts/");
}

QString DefaultMacroFolder(const QString& aProductWord) {
  return MacroFolderIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), aProductWord);
}

bool IsPlainMacroFileName(const QString& aFileName) {
  return !aFileName.contains(u'/') && !aFileName.contains(u'\\') && aFileName != QLatin1String(".") &&
         aFileName != QLatin1String("..");
}

bool HasMacroExtension(const QString& aPath) {
  const qsizetype at = aPath.indexOf(QLatin1String(".csd"));
  return at >= 0 && at == aPath.size() - 4;
}

QString ProvideMacroFile(const QString& aFolder, const QString& aFileName, const QString& aBaseUrl,
                         QString& aFailure) {
  const QString folder = aFolder.endsWith(u'/') ? aFolder : aFolder + u'/';
  const QString file = folder + aFileName;
  if (QFileInfo(file).isFile()) return file;
  if (aFileName.isEmpty() || !QDir().mkpath(folder)) {
    aFailure = QStringLiteral("no macro file and no folder to download it to: ") + file;
    return {};
  }
  // The signature first: a library never lies in the folder without the signature it came with.
  const QString url = aBaseUrl + aFileName;
  if (!DownloadTo(url + kSignatureSuffix, file + kSignatureSuffix + kPartSuffix, aFailure)) return {};
  if (!DownloadTo(url, file + kPartSuffix, aFailure)) {
    QFile::remove(file + kSignatureSuffix + kPartSuffix);
    return {};
  }
  if (!Publish(file + kSignatureSuffix + kPartSuffix, file + kSignatureSuffix) || !Publish(file + kPartSuffix, file)) {
    aFailure = QStringLiteral("cannot save ") + file;
    return {};
  }
  return file;
}
