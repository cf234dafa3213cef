/*
 * Runs a sign-in page in an embedded browser and reports addresses to a handler, which can end the
 * dialog as accepted. Addresses arrive by two routes, the request interceptor and the view's
 * urlChanged signal, and meet in ChromiumAddressChange, which drops empty and repeated ones. Set
 * the handler before loading, or the first addresses are recorded without being reported.
 */
#include "datasources/oauth/ChromiumOAuthClientForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "comm/TlsTrust.h"

// Sees every main-frame request, redirects included, on the browser's own
// thread, and hands the address to the window's thread.
class TChromiumOAuthRequestWatcher : public QWebEngineUrlRequestInterceptor {
 public:
  // aParent must not be null: the queued call is addressed to it and runs on its thread.
  TChromiumOAuthRequestWatcher(QObject* aParent, std::function<void(const QUrl&)> aOnAddress)
      : QWebEngineUrlRequestInterceptor(aParent), mOnAddress(std::move(aOnAddress)) {}

  void interceptRequest(QWebEngineUrlRequestInfo& aInfo) override {
    if (aInfo.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QUrl url = aInfo.requestUrl();
    // The lambda holds its own copies of the callback and the address, so it needs neither this
    // object nor aInfo, which lives only for the request. Qt drops the queued call if the parent
    // is destroyed first.
    QMetaObject::invokeMethod(parent(), [onAddress = mOnAddress, url] { onAddress(url); }, Qt::QueuedConnection);
  }

 private:
  std::function<void(const QUrl&)> mOnAddress;
};

namespace {

constexpr int kClientWidth = 635;
constexpr int kClientHeight = 547;
constexpr int kMargin = 8;
constexpr int kEditHeight = 21;
constexpr int kBrowserWidth = 619;
constexpr int kBrowserHeight = 503;
constexpr int kMessageHeight = 17;

QList<QByteArray> DerChain(const QList<QSslCertificate>& aChain) {
  QList<QByteArray> der;
  for (const QSslCertificate& certificate : aChain) der.append(certificate.toDer());
  return der;
}

// A chain the browser refused is accepted only when it verifies against the
// tool's own extra authorities (the development or company CA); anything
// else stays refused.
void DecideCertificate(QWebEngineCertificateError aError) {
  // An error that cannot be overridden is rejected without the chain being examined.
  if (aError.isOverridable() && TlsTrust::VerifiesAgainstTrustFile(DerChain(aError.certificateChain()), aError.url().host()))
    aError.acceptCertificate();
  else
    aError.rejectCertificate();
}

}  // namespace

TChromiumOAuthClientForm::TChromiumOAuthClientForm(QWidget* aParent) : QDialog(aParent) {
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  setFixedSize(kClientWidth, kClientHeight);

  Edit_Url = new QLineEdit(this);
  Edit_Url->setObjectName(QStringLiteral("Edit_Url"));
  Edit_Url->setGeometry(kMargin, kMargin, kBrowserWidth, kEditHeight);
  Edit_Url->setReadOnly(true);
  Edit_Url->setEnabled(false);
  // The field is disabled, so the grey has to be set for the Disabled group to show.
  QPalette grey = Edit_Url->palette();
  grey.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
  Edit_Url->setPalette(grey);
  Edit_Url->setText(QStringLiteral("about:blank"));

  mProfile = new QWebEngineProfile(this);  // no storage name: off the record
  mWatcher = new TChromiumOAuthRequestWatcher(this, [this](const QUrl& aUrl) { ChromiumAddressChange(aUrl); });
  // Installed before the profile has a page, so that even the first request is seen.
  mProfile->setUrlRequestInterceptor(mWatcher);

  Chromium = new QWebEngineView(this);
  Chromium->setObjectName(QStringLiteral("Chromium"));
  // Placed from the bottom up: the top is 547 - 8 - 503 = 36, which leaves 7 pixels under the
  // address field ending at 8 + 21 = 29.
  Chromium->setGeometry(kMargin, kClientHeight - kMargin - kBrowserHeight, kBrowserWidth, kBrowserHeight);
  // The view is the page's parent, so deleting the view deletes the page too.
  auto* page = new QWebEnginePage(mProfile, Chromium);
  Chromium->setPage(page);
  connect(page, &QWebEnginePage::certificateError, this, &DecideCertificate);
  connect(Chromium, &QWebEngineView::urlChanged, this, [this](const QUrl& aUrl) { ChromiumAddressChange(aUrl); });
}

// The page goes before its profile.
TChromiumOAuthClientForm::~TChromiumOAuthClientForm() {
  // Cleared first, so that an address change during teardown cannot call the handler with a
  // half-destroyed window.
  mAfterRedirectEvent = nullptr;
  // Left to Qt, the window's children would go in creation order, the profile before the view and
  // its page.
  delete Chromium;
}

void TChromiumOAuthClientForm::ShowMessage(const QString& aText) {
  if (!Label_Message) {
    Label_Message = new QLabel(this);
    Label_Message->setObjectName(QStringLiteral("Label_Message"));
    Label_Message->setTextFormat(Qt::PlainText);
    // The label starts where the window used to end, at 547, and the window grows once to 547 + 17
    // + 8 = 572. Later calls only replace the text.
    Label_Message->setGeometry(kMargin, kClientHeight, kBrowserWidth, kMessageHeight);
    setFixedSize(kClientWidth, kClientHeight + kMessageHeight + kMargin);
  }
  Label_Message->setText(aText);
}

void TChromiumOAuthClientForm::Load(const QString& aURL) {
  Edit_Url->setText(aURL);
  // Subtracting the window's own centre turns a centre point into a top-left corner: (960, 520)
  // less (317, 273) gives (643, 247). Without a screen the window is not moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Chromium->load(QUrl(aURL));
}

void TChromiumOAuthClientForm::ShowWithURL(const QString& aURL) {
  Load(aURL);
  show();
}

int TChromiumOAuthClientForm::ShowModalWithURL(const QString& aURL) {
  Load(aURL);
  return exec();
}

void TChromiumOAuthClientForm::ChromiumAddressChange(const QUrl& aUrl) {
  const QString address = aUrl.toString(QUrl::FullyEncoded);
  // The watcher and the view both report most addresses; once is enough.
  if (address.isEmpty() || address == mLastURL) return;
  // Stored before the handler runs, so LastURL already gives this address there and a nested
  // report of it is ignored.
  mLastURL = address;
  Edit_Url->setText(address);
  bool close = false;
  if (mAfterRedirectEvent) mAfterRedirectEvent(this, address, close);
  if (close) accept();
}
