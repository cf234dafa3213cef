#pragma once

#include <QString>

struct TConfigurationFormSettings;

// Process-wide texts of the brand edition. The branding file may replace them
// before the controller is created; afterwards they are only read.
struct TBrandingValues {
  QString Product = QStringLiteral("Zandel");
  QString SigninMethod = QStringLiteral("Vantiro");
  QString ProductHeader = QStringLiteral("Pelmora");
  QString Application = QStringLiteral("Pelmora Recognition Configuration Tool");
  QString UsernameIdentifier = QStringLiteral("Email");
  QString WebsiteAddress;
  QString ManualExtension;
  QString WebsiteCaption;
  QString PasswordEncryption = QStringLiteral("MD5");
  QString FontRegular = QStringLiteral("Segoe UI");
  QString FontBold = QStringLiteral("Segoe UI");

  // Not read from the branding file.
  static QString ClientName() { return QStringLiteral("Pelmora Client"); }

  static TBrandingValues& Current();
  // What the configuration window shows of the brand; the program folder and computer name are the caller's.
  void FillConfigurationFormSettings(TConfigurationFormSettings& aSettings) const;
};
