#pragma once

#include <QString>
#include <functional>

class TCompanionLauncher;
struct TProductVersionResult;

// Updates of this tool and of the desktop client: the version check, the
// updater's start, and the client's start. Boxes are modal QMessageBoxes named
// "MessageBox_Updates", titled with the application name.
class TUpdates {
 public:
  static constexpr const char* kToolApplication = "RecognitionConfigurationTool";
  static constexpr const char* kClientApplication = "Client";
  static constexpr const char* kServiceName = "RecognitionUpdateClientService";

  struct TCollaborators {
    TCompanionLauncher& Launcher;
    // The cloud's current version and update link of an application.
    std::function<TProductVersionResult(const QString& aApplication)> VerifyProductVersion;
    // So the client signs in with the same credentials.
    std::function<void()> SaveLegacySignInData;
    std::function<QString(const QString& aText)> Translate;
    std::function<int()> LanguageId;
    // Empty when this tool is not installed (it runs from a shared location).
    std::function<QString()> InstalledProgramVersion;
  };

  explicit TUpdates(TCollaborators aWith) : mWith(std::move(aWith)) {}

  void CheckForUpdates();
  void RunUpdater(const QString& aVersion, const QString& aDownloadUrl);
  void InstallClient();
  void RunClient();

  // The desktop client's program, from its uninstall entry ("DisplayIcon", its icon index removed).
  static QString ClientProgram();
  static bool ClientInstalled();

  // The updater's arguments, one per parameter.
  QStringList UpdaterArguments(const QString& aVersion, const QString& aDownloadUrl) const;
  QStringList ClientInstallArguments(const QString& aVersion, const QString& aDownloadUrl) const;

 private:
  QString Translate(const QString& aText) const;
  void OfferManualUpdate(const QString& aVersion, const QString& aDownloadUrl);
  void OfferDownloadPage(const QString& aText, const QString& aAddress, const QString& aWhat);

  TCollaborators mWith;
};
