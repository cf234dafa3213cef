#include "datasources/local/ConnectionStringDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datasources/local/ConnectionString.h"
#include "datasources/local/ConnectionStringPrompt.h"

namespace {

TConnectionStringPrompt& CurrentPrompt() {
  static TConnectionStringPrompt prompt;
  return prompt;
}

TConnectionStringPromptResult ShowDialog(QWidget* aParentWindow, const QString& aConnectionString) {
  TConnectionStringDialog dialog(aParentWindow, aConnectionString);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  return {confirmed, confirmed ? dialog.ConnectionString() : aConnectionString};
}

}  // namespace

TConnectionStringPromptResult PromptConnectionString(QWidget* aParentWindow, const QString& aConnectionString) {
  const TConnectionStringPrompt& prompt = CurrentPrompt();
  return prompt ? prompt(aParentWindow, aConnectionString) : ShowDialog(aParentWindow, aConnectionString);
}

void SetConnectionStringPrompt(const TConnectionStringPrompt& aPrompt) { CurrentPrompt() = aPrompt; }

TConnectionStringDialog::TConnectionStringDialog(QWidget* aParent, const QString& aConnectionString,
                                                 const TTranslate& aTranslate)
    : QDialog(aParent) {
  const auto text = [&aTranslate](const char* aEnglish) {
    const QString english = QString::fromLatin1(aEnglish);
    return aTranslate ? aTranslate(english) : english;
  };
  setObjectName(QStringLiteral("ConnectionStringDialog"));
  setWindowTitle(text("ODBC connection"));
  QString password;
  const QString withoutPassword = TConnectionString::WithoutPassword(aConnectionString, mPasswordKey, password);

  mEditConnectionString = new QLineEdit(withoutPassword, this);
  mEditConnectionString->setObjectName(QStringLiteral("Edit_ConnectionString"));
  mEditConnectionString->setMinimumWidth(420);
  mEditConnectionString->setPlaceholderText(QStringLiteral("Driver={SQLite3};Database=/path/contacts.db"));
  mEditPassword = new QLineEdit(password, this);
  mEditPassword->setObjectName(QStringLiteral("Edit_Password"));
  mEditPassword->setEchoMode(QLineEdit::Password);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(text("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button_OK"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(text("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Button_Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* fields = new QFormLayout;
  fields->addRow(text("Connection string"), mEditConnectionString);
  fields->addRow(text("Password"), mEditPassword);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
}

QString TConnectionStringDialog::ConnectionString() const {
  QString typedKey;
  QString typedPassword;
  const QString typed = TConnectionString::WithoutPassword(mEditConnectionString->text(), typedKey, typedPassword);
  // A password typed into the string itself counts when the field is empty.
  if (mEditPassword->text().isEmpty()) return mEditConnectionString->text();
  return TConnectionString::WithPassword(typed, typedKey.isEmpty() ? mPasswordKey : typedKey, mEditPassword->text());
}
