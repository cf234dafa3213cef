#include "platform/Shell.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace {

constexpr int kQueryTimeoutMs = 3000;
const QString kOpener = QStringLiteral("xdg-open");

// The desktop entry the user's desktop opens this kind of file with; empty for none.
QString DefaultProgramFor(const QString& aFileName) {
  const QString type = QMimeDatabase().mimeTypeForFile(aFileName).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!query.waitForFinished(kQueryTimeoutMs)) return {};
  return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

}  // namespace

QUrl ShellTargetUrl(const QString& aTarget) {
  const QString target = aTarget.trimmed();
  const QUrl url(target);
  if (url.isValid() && url.scheme().size() > 1) return url;  // one letter would be a drive, not a scheme
  if (QFileInfo(target).isAbsolute()) return QUrl::fromLocalFile(target);
  return QUrl(QStringLiteral("https://") + target);
}

QString ShellOpen(const QString& aTarget) {
  const QUrl url = ShellTargetUrl(aTarget);
  if (!url.isValid()) return QStringLiteral("\"%1\" is not an address that can be opened.").arg(aTarget);
  if (url.isLocalFile() && DefaultProgramFor(url.toLocalFile()).isEmpty())
    return QStringLiteral("No program on this computer opens \"%1\".").arg(QFileInfo(url.toLocalFile()).fileName());
  // As a URL, so the argument can never read as an option of the opener.
  if (!QProcess::startDetached(kOpener, {url.toString(QUrl::FullyEncoded)}))
    return QStringLiteral("\"%1\" could not be opened: %2 is not installed.").arg(aTarget, kOpener);
  return {};
}
