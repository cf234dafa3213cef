#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TOAuthRelaySignIn;
struct TOAUTHPollingThreadCodeReceivedMessageRecord;

// The site sign-in window: signs in through the OpenID sign-in service in the
// system browser and waits on the OAuth relay for the token. The program
// makes it at start; nothing shows it or listens to it yet.
class TSelvaneLoginForm : public QWidget {
 public:
  using TTranslate = std::function<QString(const QString&)>;

  explicit TSelvaneLoginForm(QWidget* aParent = nullptr);
  ~TSelvaneLoginForm() override;

  QLabel* Label_Header = nullptr;
  QLabel* Label_State = nullptr;
  QPushButton* Button_Connect = nullptr;
  QPushButton* Button_StopWaiting = nullptr;

  void SetOnSignIn(std::function<void()> aHandler) { mSignInEvent = std::move(aHandler); }
  void SetOnTranslate(TTranslate aHandler) { mTranslateEvent = std::move(aHandler); }

  // The token the last sign-in received; never shown or logged.
  const QString& GetOpenIdToken() const { return mOpenIdToken; }
  const QString& ErrorText() const { return mErrorText; }
  bool Waiting() const;
  // The address the browser is sent to for a state.
  static QString SignInAddress(const QString& aState);

  void Button_ConnectClick();
  void Button_StopWaitingClick();

 private:
  QString Translate(const QString& aText) const { return mTranslateEvent ? mTranslateEvent(aText) : aText; }
  void ShowState(const QString& aText, const QColor& aColor);
  void CodeReceived(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord);
  void Failed(const QString& aError);
  void StopWaiting();

  std::unique_ptr<TOAuthRelaySignIn> mSignIn;
  QString mOpenIdToken;
  QString mErrorText;
  std::function<void()> mSignInEvent;
  TTranslate mTranslateEvent;
};
