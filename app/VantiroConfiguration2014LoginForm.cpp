#include "app/VantiroConfiguration2014LoginForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/branding/BrandingValues.h"
#include "app/LoginFormPictures.h"

const QColor TVantiroConfiguration2014LoginForm::kWarningColor = QColor(0xFF, 0xD7, 0x00);
const QColor TVantiroConfiguration2014LoginForm::kPromptColor = Qt::white;

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 440;
constexpr int kMargin = 36;
constexpr int kCloseCorner = 16;

bool IsPrintableAscii(QChar aChar) { return aChar.unicode() >= 32 && aChar.unicode() <= 127; }

bool IsEnter(QEvent* aEvent) {
  if (aEvent->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(aEvent)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SetTextColor(QWidget* aWidget, const QColor& aColor) {
  QPalette palette = aWidget->palette();
  palette.setColor(QPalette::WindowText, aColor);
  palette.setColor(QPalette::Text, aColor);
  aWidget->setPalette(palette);
}

template <typename TWidget>
TWidget* Named(TWidget* aWidget, const char* aName) {
  aWidget->setObjectName(QString::fromLatin1(aName));
  return aWidget;
}

}  // namespace

TVantiroConfiguration2014LoginForm::TVantiroConfiguration2014LoginForm(QWidget* aParent)
    : QWidget(aParent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("VantiroConfiguration2014LoginForm"));
  setFixedSize(kWidth, kHeight);
  QFont regular(TBrandingValues::Current().FontRegular);
  regular.setPixelSize(13);
  setFont(regular);
  mMessageBox = [this](const QString& aText) { QMessageBox::warning(this, windowTitle(), aText); };
  CreateControls();
  PlaceControls();
  LanguageChanged();
}

void TVantiroConfiguration2014LoginForm::CreateControls() {
  mLabelHeader = Named(new QLabel(this), "Label_Header");
  QFont bold(TBrandingValues::Current().FontBold);
  bold.setPixelSize(26);
  bold.setBold(true);
  mLabelHeader->setFont(bold);
  SetTextColor(mLabelHeader, Qt::white);

  mPanelSubHeader = Named(new QLabel(this), "Panel_SubHeader");
  mPanelSubHeader->installEventFilter(this);

  mEditEmail = Named(new QLineEdit(this), "Edit_Email");
  mEditEmail->installEventFilter(this);
  mPanelEmail = Named(new QLabel(this), "Panel_Email");
  mPanelEmail->installEventFilter(this);

  mEditPassword = Named(new QLineEdit(this), "Edit_Password");
  mEditPassword->setEchoMode(QLineEdit::Password);
  mEditPassword->installEventFilter(this);
  mPanelPassword = Named(new QLabel(this), "Panel_Password");
  mPanelPassword->installEventFilter(this);

  mPasswordEyePanel = Named(new QLabel(this), "PasswordEyePanel");
  mPasswordEyePanel->setPixmap(LoginFormPictures::PasswordEye());
  mPasswordEyePanel->setCursor(Qt::PointingHandCursor);
  mPasswordEyePanel->installEventFilter(this);
  mPasswordEyePanel->hide();

  mCheckBoxRememberMe = Named(new QCheckBox(this), "CheckBox_RememberMe");
  SetTextColor(mCheckBoxRememberMe, Qt::white);
  mButtonSignIn = Named(new QPushButton(this), "Button_SignIn");
  mButtonSignIn->setDefault(true);

  mPopupMenuSettings = Named(new QMenu(this), "PopupMenu_Settings");
  mMenuItemClearSignInData = mPopupMenuSettings->addAction(QString());
  mMenuItemClearSignInData->setObjectName(QStringLiteral("MenuItem_ClearSignInData"));
  mMenuItemCheckForUpdates = mPopupMenuSettings->addAction(QString());
  mMenuItemCheckForUpdates->setObjectName(QStringLiteral("MenuItem_CheckForUpdates"));
  mButtonSettings = Named(new QToolButton(this), "Button_Settings");
  mButtonSettings->setText(QStringLiteral("\u2699"));
  mButtonSettings->setAutoRaise(true);
  mButtonSettings->setMenu(mPopupMenuSettings);
  mButtonSettings->setPopupMode(QToolButton::InstantPopup);
  mButtonSettings->setStyleSheet(
      QStringLiteral("QToolButton { color: white; font-size: 20px; border: none; }"
                     "QToolButton::menu-indicator { image: none; }"));

  mImageClose = Named(new QLabel(this), "Image_Close");
  mImageClose->setPixmap(LoginFormPictures::CloseCorner());
  mImageClose->setCursor(Qt::PointingHandCursor);
  mImageClose->installEventFilter(this);

  for (QLabel* placeholder : {mPanelEmail, mPanelPassword}) {
    SetTextColor(placeholder, QColor(0x80, 0x80, 0x80));
    placeholder->setCursor(Qt::IBeamCursor);
  }

  connect(mEditEmail, &QLineEdit::textEdited, this, [this] {
    FilterPrintableAscii(mEditEmail, QStringLiteral("A user may only consist of"));
  });
  connect(mEditEmail, &QLineEdit::textChanged, this, [this] { UpdatePlaceholders(); });
  connect(mEditPassword, &QLineEdit::textEdited, this, [this] {
    FilterPrintableAscii(mEditPassword, QStringLiteral("A password may only consist of"));
    UpdatePasswordEye(false);
  });
  connect(mEditPassword, &QLineEdit::textChanged, this, [this] { UpdatePlaceholders(); });
  connect(mButtonSignIn, &QPushButton::clicked, this, [this] { mSignInEvent(); });
  connect(mMenuItemClearSignInData, &QAction::triggered, this, [this] { mClearSignInDataEvent(); });
  connect(mMenuItemCheckForUpdates, &QAction::triggered, this, [this] { mCheckForUpdatesEvent(); });

  setTabOrder(mEditEmail, mEditPassword);
  setTabOrder(mEditPassword, mCheckBoxRememberMe);
  setTabOrder(mCheckBoxRememberMe, mButtonSignIn);
  setTabOrder(mButtonSignIn, mButtonSettings);
}

void TVantiroConfiguration2014LoginForm::PlaceControls() {
  const int width = kWidth - 2 * kMargin;
  mImageClose->setGeometry(kWidth - kCloseCorner, 0, kCloseCorner, kCloseCorner);
  mLabelHeader->setGeometry(kMargin, 48, width, 40);
  mPanelSubHeader->setGeometry(kMargin, 94, width, 22);
  mEditEmail->setGeometry(kMargin, 140, width, 34);
  mPanelEmail->setGeometry(kMargin + 8, 141, width - 16, 32);
  mEditPassword->setGeometry(kMargin, 188, width, 34);
  mEditPassword->setTextMargins(0, 0, 26, 0);
  mPanelPassword->setGeometry(kMargin + 8, 189, width - 40, 32);
  mPasswordEyePanel->setGeometry(kMargin + width - 28, 188 + (34 - 11) / 2, 18, 11);
  mCheckBoxRememberMe->setGeometry(kMargin, 236, width, 24);
  mButtonSignIn->setGeometry(kMargin, 278, width, 38);
  mButtonSettings->setGeometry(kMargin - 6, kHeight - 46, 34, 34);
}

QString TVantiroConfiguration2014LoginForm::GetUsername() const { return mEditEmail->text(); }
void TVantiroConfiguration2014LoginForm::SetUsername(const QString& aUsername) { mEditEmail->setText(aUsername); }
QString TVantiroConfiguration2014LoginForm::GetPassword() const { return mEditPassword->text(); }
bool TVantiroConfiguration2014LoginForm::GetRememberMe() const { return mCheckBoxRememberMe->isChecked(); }
void TVantiroConfiguration2014LoginForm::SetRememberMe(bool aRememberMe) { mCheckBoxRememberMe->setChecked(aRememberMe); }

void TVantiroConfiguration2014LoginForm::ShowSignInData(const TSignInData& aData) {
  SetRememberMe(aData.RememberMe);
  SetUsername(aData.Username);
  SetPassword(aData.Password);
}

void TVantiroConfiguration2014LoginForm::SetPassword(const QString& aPassword) {
  mEditPassword->setText(aPassword);
  UpdatePasswordEye(true);
}

void TVantiroConfiguration2014LoginForm::ShowEx() {
  if (!isVisible() && !mPlaced) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
    mPlaced = true;
  }
  show();
  if (!GetUsername().isEmpty())
    mEditPassword->setFocus();
  else
    mEditEmail->setFocus();
}

void TVantiroConfiguration2014LoginForm::ShowState(const QString& aText, const QColor& aColor) {
  const QFontMetrics metrics(mPanelSubHeader->font());
  const int available = mPanelSubHeader->width();
  QString shown = aText;
  mStateShortened = metrics.horizontalAdvance(aText) > available;
  if (mStateShortened) {
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown + QStringLiteral("...")) > available) shown.chop(1);
    shown += QStringLiteral("...");
  }
  mFullStateText = aText;
  mPanelSubHeader->setText(shown);
  mPanelSubHeader->setToolTip(mStateShortened ? aText : QString());
  QFont font = mPanelSubHeader->font();
  font.setUnderline(mStateShortened);
  mPanelSubHeader->setFont(font);
  mPanelSubHeader->setCursor(mStateShortened ? Qt::PointingHandCursor : Qt::ArrowCursor);
  SetTextColor(mPanelSubHeader, aColor);
}

void TVantiroConfiguration2014LoginForm::LanguageChanged() {
  setWindowTitle(Translate(QStringLiteral("$BrandApplication")));
  mLabelHeader->setText(Translate(QStringLiteral("Sign in")));
  mButtonSignIn->setText(Translate(QStringLiteral("Sign in")));
  ShowState(Translate(QStringLiteral("Enter your $BrandProductHeader credentials")), kPromptColor);
  mPanelEmail->setText(Translate(TBrandingValues::Current().UsernameIdentifier));
  mPanelPassword->setText(Translate(QStringLiteral("Password")));
  mCheckBoxRememberMe->setText(Translate(QStringLiteral("Remember my credentials")));
  mMenuItemClearSignInData->setText(Translate(QStringLiteral("Clear stored credentials")));
  mMenuItemCheckForUpdates->setText(Translate(QStringLiteral("Check for updates")));
  UpdatePlaceholders();
}

void TVantiroConfiguration2014LoginForm::FilterPrintableAscii(QLineEdit* aEdit, const QString& aWarningHeader) {
  const QString text = aEdit->text();
  QString kept;
  int cursor = aEdit->cursorPosition();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsPrintableAscii(text[i]))
      kept += text[i];
    else if (i < aEdit->cursorPosition())
      --cursor;
  }
  if (kept == text) return;
  {
    const QSignalBlocker blocker(aEdit);  // no second change event for the repair
    aEdit->setText(kept);
    aEdit->setCursorPosition(qMax(0, cursor));
  }
  UpdatePlaceholders();
  const QStringList lines = {Translate(aWarningHeader),
                             QStringLiteral("* ") + Translate(QStringLiteral("Uppercase letters")) +
                                 QStringLiteral(" (A-Z)"),
                             QStringLiteral("* ") + Translate(QStringLiteral("Lowercase letters")) +
                                 QStringLiteral(" (a-z)"),
                             QStringLiteral("* ") + Translate(QStringLiteral("Digits")) + QStringLiteral(" (0-9)"),
                             QStringLiteral("* ") + Translate(QStringLiteral("Special characters")) +
                                 QStringLiteral(" (~`!@#$%^&*()+=_-{}[]\\|:;\u201D\u2019?/<>,.)")};
  mMessageBox(lines.join(u'\r'));
}

void TVantiroConfiguration2014LoginForm::UpdatePlaceholders() {
  mPanelEmail->setVisible(mEditEmail->text().isEmpty());
  mPanelPassword->setVisible(mEditPassword->text().isEmpty());
}

// A remembered password set by the program shows no eye until the user edits
// the box, so nobody can reveal what they did not type.
void TVantiroConfiguration2014LoginForm::UpdatePasswordEye(bool aSetByProgram) {
  const bool empty = mEditPassword->text().isEmpty();
  mPasswordEyePanelNeverShow = empty;
  mPasswordEyePanel->setVisible(!aSetByProgram && !empty && !mPasswordEyePanelNeverShow);
}

void TVantiroConfiguration2014LoginForm::closeEvent(QCloseEvent* aEvent) {
  aEvent->accept();
  QApplication::quit();
}

bool TVantiroConfiguration2014LoginForm::eventFilter(QObject* aWatched, QEvent* aEvent) {
  if (aWatched == mEditEmail && IsEnter(aEvent)) return true;  // swallowed
  if (aWatched == mEditPassword && IsEnter(aEvent)) {
    mSignInEvent();
    return true;
  }
  if (aEvent->type() == QEvent::MouseButtonPress) {
    if (aWatched == mPanelEmail) mEditEmail->setFocus();
    if (aWatched == mPanelPassword) mEditPassword->setFocus();
    if (aWatched == mPasswordEyePanel) mEditPassword->setEchoMode(QLineEdit::Normal);
    if (aWatched == mImageClose) QApplication::quit();
    if (aWatched == mPanelSubHeader && mStateShortened) mMessageBox(mFullStateText);
  }
  if (aEvent->type() == QEvent::MouseButtonRelease && aWatched == mPasswordEyePanel)
    mEditPassword->setEchoMode(QLineEdit::Password);
  return QWidget::eventFilter(aWatched, aEvent);
}

void TVantiroConfiguration2014LoginForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  LoginFormPictures::PaintBackground(painter, rect(), TBrandingValues::Current().Product);
}

void TVantiroConfiguration2014LoginForm::mousePressEvent(QMouseEvent* aEvent) {
  const QRect closeCorner(width() - kCloseCorner, 0, kCloseCorner, kCloseCorner);
  mDragging = aEvent->button() == Qt::LeftButton && !closeCorner.contains(aEvent->position().toPoint());
  if (mDragging) mDragOffset = aEvent->globalPosition().toPoint() - frameGeometry().topLeft();
  QWidget::mousePressEvent(aEvent);
}

void TVantiroConfiguration2014LoginForm::mouseMoveEvent(QMouseEvent* aEvent) {
  if (mDragging && (aEvent->buttons() & Qt::LeftButton)) move(aEvent->globalPosition().toPoint() - mDragOffset);
  QWidget::mouseMoveEvent(aEvent);
}
