#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

// The plain connection-string editor that stands in for a data-link
// dialogue. The password is edited apart, in a field that hides it, so the
// string is never shown with the password in the clear.
class TConnectionStringDialog : public QDialog {
 public:
  using TTranslate = std::function<QString(const QString&)>;

  // Pre-filled from aConnectionString; aTranslate gives the shown texts.
  TConnectionStringDialog(QWidget* aParent, const QString& aConnectionString, const TTranslate& aTranslate = {});

  // The string as built: the edited text with the password put back.
  QString ConnectionString() const;

 private:
  QLineEdit* mEditConnectionString;
  QLineEdit* mEditPassword;
  QString mPasswordKey;
};
