#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/VantiroConfiguration2014LoginForm.h"

namespace {

// Types text as a keyboard would, characters outside ASCII included.
void Type(QWidget* aWidget, const QString& aText) {
  for (const QChar character : aText) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(aWidget, &press);
  }
}

class LoginFormTest : public ::testing::Test {
 protected:
  LoginFormTest() {
    mForm.SetMessageBox([this](const QString& aText) { mMessages.push_back(aText); });
    mForm.SetOnSignIn([this] { ++mSignIns; });
    mForm.show();
    QApplication::setActiveWindow(&mForm);  // focus needs an active window
  }
  template <typename T>
  T* Control(const char* aName) {
    T* control = mForm.findChild<T*>(QString::fromLatin1(aName));
    EXPECT_NE(control, nullptr) << aName;
    return control;
  }

  TVantiroConfiguration2014LoginForm mForm;
  std::vector<QString> mMessages;
  int mSignIns = 0;
};

TEST_F(LoginFormTest, OnlyPrintableAsciiIsKeptWithAWarning) {
  auto* email = Control<QLineEdit>("Edit_Email");
  email->setFocus();
  Type(email, QStringLiteral("jan\u00E9@example.nl"));
  EXPECT_EQ(email->text(), "jan@example.nl");
  ASSERT_EQ(mMessages.size(), 1u);
  EXPECT_EQ(mMessages[0],
            "A user may only consist of\r* Uppercase letters (A-Z)\r* Lowercase letters (a-z)\r* Digits (0-9)\r"
            "* Special characters (~`!@#$%^&*()+=_-{}[]\\|:;\u201D\u2019?/<>,.)");

  auto* password = Control<QLineEdit>("Edit_Password");
  password->setFocus();
  Type(password, QStringLiteral("p\u20ACw~ d"));
  EXPECT_EQ(password->text(), "pw~ d");
  ASSERT_EQ(mMessages.size(), 2u);
  EXPECT_TRUE(mMessages[1].startsWith("A password may only consist of\r"));
}

TEST_F(LoginFormTest, ClosingTheWindowEndsTheProgram) {
  QTimer::singleShot(0, &mForm, [this] { mForm.close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // the program would stay, with no window
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(LoginFormTest, EnterSignsInOnlyFromThePasswordBox) {
  auto* email = Control<QLineEdit>("Edit_Email");
  QTest::keyClick(email, Qt::Key_Return);
  EXPECT_EQ(mSignIns, 0);
  QTest::keyClick(Control<QLineEdit>("Edit_Password"), Qt::Key_Return);
  EXPECT_EQ(mSignIns, 1);
  QTest::mouseClick(Control<QPushButton>("Button_SignIn"), Qt::LeftButton);
  EXPECT_EQ(mSignIns, 2);
}

TEST_F(LoginFormTest, ThePasswordEyeShowsOnlyForTypedPasswords) {
  auto* eye = Control<QLabel>("PasswordEyePanel");
  auto* password = Control<QLineEdit>("Edit_Password");
  mForm.SetPassword("remembered");
  EXPECT_FALSE(eye->isVisible());
  EXPECT_FALSE(mForm.PasswordEyePanelNeverShow());
  QTest::keyClick(password, Qt::Key_Backspace);
  EXPECT_TRUE(eye->isVisible());
  QTest::mousePress(eye, Qt::LeftButton);
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  QTest::mouseRelease(eye, Qt::LeftButton);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  password->selectAll();
  QTest::keyClick(password, Qt::Key_Delete);
  EXPECT_TRUE(mForm.PasswordEyePanelNeverShow());
  EXPECT_FALSE(eye->isVisible());
}

TEST_F(LoginFormTest, PlaceholdersShowWhileTheBoxesAreEmpty) {
  auto* placeholder = Control<QLabel>("Panel_Email");
  EXPECT_TRUE(placeholder->isVisible());
  EXPECT_EQ(placeholder->text(), "Email");
  mForm.SetUsername("jan@example.nl");
  EXPECT_FALSE(placeholder->isVisible());
  QTest::mouseClick(Control<QLabel>("Panel_Password"), Qt::LeftButton);
  EXPECT_TRUE(Control<QLineEdit>("Edit_Password")->hasFocus());
}

TEST_F(LoginFormTest, LongStatesAreShortenedWithTheirFullTextAtHand) {
  auto* state = Control<QLabel>("Panel_SubHeader");
  mForm.ShowState("Short", Qt::white);
  EXPECT_EQ(state->text(), "Short");
  EXPECT_TRUE(state->toolTip().isEmpty());
  EXPECT_FALSE(state->font().underline());
  QTest::mouseClick(state, Qt::LeftButton);
  EXPECT_TRUE(mMessages.empty());

  const QString long_ = QString("Unable to connect. Please check your username/password ").repeated(4);
  mForm.ShowState(long_, TVantiroConfiguration2014LoginForm::kWarningColor);
  EXPECT_TRUE(state->text().endsWith("..."));
  EXPECT_TRUE(long_.startsWith(state->text().chopped(3)));
  EXPECT_LE(state->fontMetrics().horizontalAdvance(state->text()), state->width());
  EXPECT_EQ(state->toolTip(), long_);
  EXPECT_TRUE(state->font().underline());
  EXPECT_EQ(state->palette().color(QPalette::WindowText), QColor(0xFF, 0xD7, 0x00));
  QTest::mouseClick(state, Qt::LeftButton);
  ASSERT_EQ(mMessages.size(), 1u);
  EXPECT_EQ(mMessages[0], long_);
}

TEST_F(LoginFormTest, TextsPassTheTranslator) {
  mForm.SetOnTranslate([](const QString& aText) { return "[" + aText + "]"; });
  mForm.LanguageChanged();
  EXPECT_EQ(Control<QLabel>("Label_Header")->text(), "[Sign in]");
  EXPECT_EQ(Control<QPushButton>("Button_SignIn")->text(), "[Sign in]");
  EXPECT_EQ(Control<QCheckBox>("CheckBox_RememberMe")->text(), "[Remember my credentials]");
  EXPECT_EQ(mForm.windowTitle(), "[$BrandApplication]");
  auto* menu = Control<QMenu>("PopupMenu_Settings");
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "[Clear stored credentials]");
  EXPECT_EQ(menu->actions()[1]->text(), "[Check for updates]");
}

TEST_F(LoginFormTest, MenuItemsRaiseTheirEvents) {
  int cleared = 0, checked = 0;
  mForm.SetOnClearSignInData([&] { ++cleared; });
  mForm.SetOnCheckForUpdates([&] { ++checked; });
  auto* menu = Control<QMenu>("PopupMenu_Settings");
  menu->actions()[0]->trigger();
  menu->actions()[1]->trigger();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(checked, 1);
}

}  // namespace
