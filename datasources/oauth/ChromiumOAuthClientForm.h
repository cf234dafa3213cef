#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QUrl;
class QWebEngineView;
class QWebEngineProfile;
class TChromiumOAuthRequestWatcher;

// A modal window with an embedded browser for a data source's sign-in. It
// reports every address the browser goes to, also a redirect that never
// loads (to an address nothing answers at), so the page can take the code
// from it and ask the window to close. The browser keeps nothing: an
// off-the-record profile per window. It lives in the browser module: the
// program reaches it through TOAuthBrowserModule and its virtual calls only.
class TChromiumOAuthClientForm : public QDialog {
 public:
  using TOAuthClientFormRedirectEvent =
      std::function<void(TChromiumOAuthClientForm* aSender, const QString& aURL, bool& aDoCloseWebView)>;

  explicit TChromiumOAuthClientForm(QWidget* aParent = nullptr);
  ~TChromiumOAuthClientForm() override;

  void SetOnAfterRedirect(TOAuthClientFormRedirectEvent aHandler) { mAfterRedirectEvent = std::move(aHandler); }
  // A line under the browser, for what the user should expect.
  virtual void ShowMessage(const QString& aText);
  // Shows the address, loads it and runs the window modally.
  virtual int ShowModalWithURL(const QString& aURL);
  // The same without the modal loop.
  virtual void ShowWithURL(const QString& aURL);
  QString LastURL() const { return mLastURL; }

 private:
  void Load(const QString& aURL);
  void ChromiumAddressChange(const QUrl& aUrl);

  QLineEdit* Edit_Url;
  QLabel* Label_Message = nullptr;
  QWebEngineView* Chromium;
  QWebEngineProfile* mProfile;
  TChromiumOAuthRequestWatcher* mWatcher;
  QString mLastURL;
  TOAuthClientFormRedirectEvent mAfterRedirectEvent;
};
