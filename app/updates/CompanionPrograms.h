#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCloudRecognitions;
class TCompanionLauncher;
class TOutlookExporterControl;
class TReplicatorList;
class TSession;
class TUpdates;
class TVantiroConfiguration2014ConfigurationForm;
class TVantiroConfiguration2014LoginForm;
class TWebConfigurator;

// Updates and the companion programs as the controller's windows ask for
// them: the version check and the updater, the desktop client, the Outlook
// exporter and the web configurator. All on the user-interface thread.
class TCompanionPrograms {
 public:
  struct TCollaborators {
    TSession& Session;
    const TReplicatorList& List;
    // Where the updater and the exporter lie.
    QString ProgramFolder;
    // The pool's Outlook data-source type (its position 89).
    QString OutlookType;
    std::function<QString(const QString& aText)> Translate;
    std::function<int()> LanguageId;
    std::function<QString()> InstalledProgramVersion;
    // Start failures go here, never to the screen.
    std::function<void(const QString& aLine)> Log;
    // Empty: the operating system's (see TCompanionLauncher).
    std::function<QString(bool, const QString&, const QStringList&, const QString&)> Starter = {};
  };

  explicit TCompanionPrograms(TCollaborators aWith);
  ~TCompanionPrograms();
  TCompanionPrograms(const TCompanionPrograms&) = delete;
  TCompanionPrograms& operator=(const TCompanionPrograms&) = delete;

  // The sign-in form's "Check for updates".
  void CheckForUpdates();
  // The configuration window's "Update now": the sign-in result's current version and link.
  void UpdateApplication();
  void RunUpdater(const QString& aVersion, const QString& aDownloadUrl);
  void InstallClient();
  void RunClient();
  static bool ClientInstalled();
  // After every list fetched while the user waits, and after a create or delete.
  void CheckOutlookExporter();
  void UpdateOutlookExporter(bool aRun, bool aUpdateAutostart);
  // The web-configurator-only settings page's open action.
  void OpenWebConfigurator();
  // The windows' update and client actions, and the exporter check after each settled list.
  void Serve(TVantiroConfiguration2014LoginForm& aLoginForm, TVantiroConfiguration2014ConfigurationForm& aForm,
             TCloudRecognitions& aRecognitions);

 private:
  TCollaborators mWith;
  std::unique_ptr<TCompanionLauncher> mLauncher;
  std::unique_ptr<TUpdates> mUpdates;
  std::unique_ptr<TOutlookExporterControl> mExporter;
  std::unique_ptr<TWebConfigurator> mWebConfigurator;
};
