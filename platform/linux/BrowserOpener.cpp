#include "platform/BrowserOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/PrivateAddressPage.h"
#include "platform/Shell.h"

namespace {

const QString kOpener = QStringLiteral("xdg-open");

QString FindChrome() {
  for (const char* name : {"google-chrome", "google-chrome-stable", "chromium", "chromium-browser"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

bool IsWebAddress(const QUrl& aUrl) { return aUrl.scheme() == u"https" || aUrl.scheme() == u"http"; }

}  // namespace

// A sign-in address carries its state (and the web configurator's its token):
// the browser gets the path of a private page that leads there instead.
QString OpenInBrowser(const QString& aUrl) {
  const QUrl url = ShellTargetUrl(aUrl);
  if (!IsWebAddress(url)) return ShellOpen(aUrl);
  QString error;
  const QString page = PrivateAddressPage::Write(url.toString(QUrl::FullyEncoded), &error);
  if (page.isEmpty()) return error;
  if (!QProcess::startDetached(kOpener, {page}))
    return QStringLiteral("The address could not be opened: %1 is not installed.").arg(kOpener);
  return {};
}

QString OpenInPrivateChrome(const QString& aUrl) {
  const QString chrome = FindChrome();
  const QUrl url = ShellTargetUrl(aUrl);
  if (chrome.isEmpty() || !IsWebAddress(url)) return OpenInBrowser(aUrl);
  QString error;
  const QString page = PrivateAddressPage::Write(url.toString(QUrl::FullyEncoded), &error);
  if (page.isEmpty()) return error;
  if (!QProcess::startDetached(chrome, {QStringLiteral("--incognito"), page})) return OpenInBrowser(aUrl);
  return {};
}
