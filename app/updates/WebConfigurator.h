#pragma once

#include <QString>

class TCompanionLauncher;

// The web configurator, where the data-source types that cannot be set up in
// this tool are configured: opened in the user's browser, signed in by the
// session's token.
class TWebConfigurator {
 public:
  static constexpr const char* kSecondEditionProduct = "Ombrix Contact Connect";

  explicit TWebConfigurator(TCompanionLauncher& aLauncher) : mLauncher(aLauncher) {}

  // The page's address for the product word, with the token handed over (percent-encoded).
  static QString Address(const QString& aProductWord, const QString& aSecurityToken);
  void Open(const QString& aProductWord, const QString& aSecurityToken) const;

 private:
  TCompanionLauncher& mLauncher;
};
