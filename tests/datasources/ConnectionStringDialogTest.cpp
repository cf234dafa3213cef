#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "datasources/local/ConnectionStringDialog.h"
#include "datasources/local/ConnectionStringPrompt.h"

namespace {

const QString kConnectionString = QStringLiteral("DSN=crm;UID=anna;PWD={ge;heim}");

// Answers the modal dialog once it shows: types into the string, then
// presses the named button.
void AnswerDialog(const QString& aButton, const QString& aAppend = {}) {
  QTimer::singleShot(0, [aButton, aAppend] {
    auto* dialog = dynamic_cast<TConnectionStringDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_ConnectionString"));
    if (edit) edit->setText(edit->text() + aAppend);
    if (auto* button = dialog->findChild<QPushButton*>(aButton)) button->click();
  });
}

TEST(ConnectionStringDialog, IsPrefilledWithThePasswordHidden) {
  TConnectionStringDialog dialog(nullptr, kConnectionString);
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_ConnectionString"));
  auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Password"));
  ASSERT_TRUE(edit && password);
  EXPECT_EQ(edit->text(), "DSN=crm;UID=anna");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Button_OK")));
  EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Button_Cancel")));
  EXPECT_EQ(dialog.ConnectionString(), "DSN=crm;UID=anna;PWD={ge;heim}");

  password->setText(QStringLiteral("new}pass"));
  edit->setText(QStringLiteral("DSN=sales"));
  EXPECT_EQ(dialog.ConnectionString(), "DSN=sales;PWD={new}}pass}");
  password->clear();
  edit->setText(QStringLiteral("DSN=sales;Password=typed"));
  EXPECT_EQ(dialog.ConnectionString(), "DSN=sales;Password=typed");
}

TEST(ConnectionStringDialog, OkGivesTheEditedString) {
  AnswerDialog(QStringLiteral("Button_OK"), QStringLiteral(";Database=sales"));
  const TConnectionStringPromptResult result = PromptConnectionString(nullptr, kConnectionString);
  EXPECT_TRUE(result.Confirmed);
  EXPECT_EQ(result.ConnectionString, "DSN=crm;UID=anna;Database=sales;PWD={ge;heim}");
}

TEST(ConnectionStringDialog, CancelKeepsTheGivenString) {
  AnswerDialog(QStringLiteral("Button_Cancel"), QStringLiteral(";Database=sales"));
  const TConnectionStringPromptResult result = PromptConnectionString(nullptr, kConnectionString);
  EXPECT_FALSE(result.Confirmed);
  EXPECT_EQ(result.ConnectionString, kConnectionString);
}

TEST(ConnectionStringDialog, ThePromptCanBeReplaced) {
  SetConnectionStringPrompt([](QWidget*, const QString& aGiven) {
    return TConnectionStringPromptResult{true, aGiven + QStringLiteral(";X=1")};
  });
  EXPECT_EQ(PromptConnectionString(nullptr, QStringLiteral("DSN=a")).ConnectionString, "DSN=a;X=1");
  SetConnectionStringPrompt({});
  AnswerDialog(QStringLiteral("Button_Cancel"));
  EXPECT_FALSE(PromptConnectionString(nullptr, QStringLiteral("DSN=a")).Confirmed);
}

}  // namespace
