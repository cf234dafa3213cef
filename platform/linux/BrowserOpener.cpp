#include "platform/BrowserOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/Shell.h"

namespace {

QString FindChrome() {
  for (const char* name : {"google-chrome", "google-chrome-stable", "chromium", "chromium-browser"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

}  // namespace

QString OpenInBrowser(const QString& aUrl) { return ShellOpen(aUrl); }

QString OpenInPrivateChrome(const QString& aUrl) {
  const QString chrome = FindChrome();
  const QUrl url = ShellTargetUrl(aUrl);
  // Only web addresses go to Chrome; the address is one argument, never a shell line.
  if (chrome.isEmpty() || (url.scheme() != u"https" && url.scheme() != u"http")) return OpenInBrowser(aUrl);
  if (!QProcess::startDetached(chrome, {QStringLiteral("--incognito"), url.toString(QUrl::FullyEncoded)}))
    return OpenInBrowser(aUrl);
  return {};
}
