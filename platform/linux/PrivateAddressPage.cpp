#include "platform/PrivateAddressPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder is private when it is a real folder (no link), owned by this user
// and closed to everyone else.
bool IsPrivateFolder(const QString& aPath) {
  struct stat info {};
  if (lstat(QFile::encodeName(aPath).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString CacheFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return {};
  const QString folder = cache + QStringLiteral("/recognition-tool/addresses");
  if (!QDir().mkpath(folder)) return {};
  // Made by us (or earlier by us): closed to others before anything goes in.
  chmod(QFile::encodeName(folder).constData(), S_IRWXU);
  return folder;
}

// Pages still on disk; the ones left at exit go with the process.
class TPages {
 public:
  ~TPages() {
    for (const QString& path : mPaths) QFile::remove(path);
  }
  void Add(const QString& aPath) {
    std::lock_guard lock(mMutex);
    mPaths.append(aPath);
  }
  void Remove(const QString& aPath) {
    std::lock_guard lock(mMutex);
    QFile::remove(aPath);
    mPaths.removeAll(aPath);
  }

 private:
  std::mutex mMutex;
  QStringList mPaths;
};

TPages& Pages() {
  static TPages pages;
  return pages;
}

QByteArray PageText(const QUrl& aUrl) {
  const QByteArray target = QString::fromLatin1(aUrl.toEncoded()).toHtmlEscaped().toUtf8();
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
         "<meta name=\"referrer\" content=\"no-referrer\">"
         "<meta http-equiv=\"refresh\" content=\"0;url=" + target + "\"><title></title></head>"
         "<body><a href=\"" + target + "\">&#8594;</a></body></html>\n";
}

// No page: the reason into aError, an empty address back.
QString Fail(QString* aError, const QString& aText) {
  if (aError) *aError = aText;
  return {};
}

}  // namespace

QString PrivateAddressPage::Folder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
  const QString cache = CacheFolder();
  return !cache.isEmpty() && IsPrivateFolder(cache) ? cache : QString();
}

QString PrivateAddressPage::Write(const QString& aUrl, QString* aError) {
  const QUrl url(aUrl);
  if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
    return Fail(aError, QStringLiteral("Only a web address can be handed to the browser."));
  const QString folder = Folder();
  if (folder.isEmpty())
    return Fail(aError, QStringLiteral("No folder of this user's own holds the page for the browser."));
  // Made anew (O_EXCL) with mode 0600.
  QTemporaryFile page(folder + QStringLiteral("/rct-address-XXXXXX.html"));
  page.setAutoRemove(false);
  if (!page.open() || page.write(PageText(url)) < 0 || !page.flush()) {
    page.remove();
    return Fail(aError, QStringLiteral("The page for the browser could not be written."));
  }
  const QString path = page.fileName();
  page.close();
  Pages().Add(path);
  if (QCoreApplication* application = QCoreApplication::instance())
    QTimer::singleShot(kLifetimeMs, application, [path] { Pages().Remove(path); });
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}
