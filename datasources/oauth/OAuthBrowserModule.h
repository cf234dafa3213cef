#pragma once

#include <QString>
#include <memory>

class QWidget;
class TChromiumOAuthClientForm;

// The embedded sign-in browser, loaded from its module beside the program the
// first time a page asks for a window, and kept loaded from then on.
class TOAuthBrowserModule {
 public:
  static QString DefaultPath();
  // A sign-in window, or nothing when the module is missing or not ours
  // (LoadProblem() then says why, for the log).
  static std::unique_ptr<TChromiumOAuthClientForm> CreateForm(QWidget* aParent);
  static QString LoadProblem();
  // Another module file, before the first window (tests, the build tree).
  static void UsePath(const QString& aPath);
};
