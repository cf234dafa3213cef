#pragma once

#include <QString>
#include <functional>

class QWidget;

// Editing an ODBC connection string, as the data-link dialogue does on other
// systems: confirmed or not, and the string built, password included.
struct TConnectionStringPromptResult {
  bool Confirmed = false;
  QString ConnectionString;
};

using TConnectionStringPrompt =
    std::function<TConnectionStringPromptResult(QWidget* aParentWindow, const QString& aConnectionString)>;

// Shows the prompt in place (a TConnectionStringDialog unless replaced).
TConnectionStringPromptResult PromptConnectionString(QWidget* aParentWindow, const QString& aConnectionString);
// Puts another prompt in place (tests answer without a dialog); an empty
// one brings the dialog back.
void SetConnectionStringPrompt(const TConnectionStringPrompt& aPrompt);
