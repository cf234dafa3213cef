#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "app/session/SignInDataStore.h"
#include "comm/Event.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The sign-in window: borderless, dragged by any point but its close corner.
class TVantiroConfiguration2014LoginForm : public QWidget {
 public:
  using TNotifyEvent = TEvent<void()>;
  using TTranslateEvent = TEvent<QString(const QString&)>;
  // Shows a text to the user (a warning or the full state text).
  using TMessageBox = std::function<void(const QString& aText)>;

  static const QColor kWarningColor;  // progress and errors
  static const QColor kPromptColor;   // prompts

  explicit TVantiroConfiguration2014LoginForm(QWidget* aParent = nullptr);

  QString GetUsername() const;
  void SetUsername(const QString& aUsername);
  QString GetPassword() const;
  void SetPassword(const QString& aPassword);
  bool GetRememberMe() const;
  void SetRememberMe(bool aRememberMe);
  void ShowSignInData(const TSignInData& aData);
  TSignInData EnteredSignInData() const { return {GetRememberMe(), GetUsername(), GetPassword()}; }

  void ShowEx();
  void ShowState(const QString& aText, const QColor& aColor);
  void LanguageChanged();

  void SetOnSignIn(TNotifyEvent::THandler aHandler) { mSignInEvent.Set(std::move(aHandler)); }
  void SetOnClearSignInData(TNotifyEvent::THandler aHandler) { mClearSignInDataEvent.Set(std::move(aHandler)); }
  void SetOnCheckForUpdates(TNotifyEvent::THandler aHandler) { mCheckForUpdatesEvent.Set(std::move(aHandler)); }
  void SetOnTranslate(TTranslateEvent::THandler aHandler) { mTranslateEvent.Set(std::move(aHandler)); }
  void SetMessageBox(TMessageBox aMessageBox) { mMessageBox = std::move(aMessageBox); }

  bool PasswordEyePanelNeverShow() const { return mPasswordEyePanelNeverShow; }

 protected:
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
  void paintEvent(QPaintEvent* aEvent) override;
  void mousePressEvent(QMouseEvent* aEvent) override;
  void mouseMoveEvent(QMouseEvent* aEvent) override;
  // Closed by the window manager: the program ends, as with the close corner.
  void closeEvent(QCloseEvent* aEvent) override;

 private:
  void CreateControls();
  void PlaceControls();
  QString Translate(const QString& aText) const { return mTranslateEvent(aText); }
  // Keeps only printable ASCII in a box the user changed; warns when it removed anything.
  void FilterPrintableAscii(QLineEdit* aEdit, const QString& aWarningHeader);
  void UpdatePlaceholders();
  void UpdatePasswordEye(bool aSetByProgram);

  QLabel* mLabelHeader = nullptr;
  QLabel* mPanelSubHeader = nullptr;
  QLineEdit* mEditEmail = nullptr;
  QLabel* mPanelEmail = nullptr;
  QLineEdit* mEditPassword = nullptr;
  QLabel* mPanelPassword = nullptr;
  QCheckBox* mCheckBoxRememberMe = nullptr;
  QPushButton* mButtonSignIn = nullptr;
  QToolButton* mButtonSettings = nullptr;
  QMenu* mPopupMenuSettings = nullptr;
  QAction* mMenuItemClearSignInData = nullptr;
  QAction* mMenuItemCheckForUpdates = nullptr;
  QLabel* mImageClose = nullptr;
  QLabel* mPasswordEyePanel = nullptr;
  bool mPasswordEyePanelNeverShow = true;
  QString mFullStateText;
  bool mStateShortened = false;
  QPoint mDragOffset;
  bool mDragging = false;
  bool mPlaced = false;  // centred once; later the user's position stays

  TNotifyEvent mCheckForUpdatesEvent;
  TNotifyEvent mClearSignInDataEvent;
  TNotifyEvent mSignInEvent;
  TTranslateEvent mTranslateEvent = TTranslateEvent::PassingFirst();
  TMessageBox mMessageBox;
};
