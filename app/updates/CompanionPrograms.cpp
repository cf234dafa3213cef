/*
 * Builds the launcher and the three parts that start programs through it, then forwards the
 * windows' requests to them. A click or a settled list arrives through a handler set in Serve,
 * passes a method here and ends in the updates or the exporter part. The token, user name and
 * password are read from the session at the moment of use, so a later sign-in takes effect without
 * rebuilding the parts.
 */
#include "app/updates/CompanionPrograms.h"

#include "app/VantiroConfiguration2014LoginForm.h"
#include "app/branding/BrandingValues.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/session/Session.h"
#include "app/updates/CompanionLauncher.h"
#include "app/updates/OutlookExporterControl.h"
#include "app/updates/Updates.h"
#include "app/updates/WebConfigurator.h"
#include "platform/ComputerIdentity.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

TCompanionPrograms::TCompanionPrograms(TCollaborators aWith) : mWith(std::move(aWith)) {
  // The launcher must exist first, since the updates and exporter parts keep a reference to it. It
  // is also declared before them, so it is destroyed after them.
  mLauncher = std::make_unique<TCompanionLauncher>(mWith.ProgramFolder, mWith.Log, mWith.Starter);
  // The lambdas below hold the session by reference, so it must outlive this object.
  TSession& session = mWith.Session;
  mUpdates = std::make_unique<TUpdates>(TUpdates::TCollaborators{
      *mLauncher,
      [&session](const QString& aApplication) {
        return session.Service().VerifyProductVersion(aApplication, session.SignInResult().SecurityToken);
      },
      [&session] { session.Store().SaveLegacySignInData(session.SignInUsername(), session.SignInPassword()); },
      mWith.Translate, mWith.LanguageId, mWith.InstalledProgramVersion});
  mExporter = std::make_unique<TOutlookExporterControl>(
      *mLauncher, mWith.OutlookType, ComputerName(),
      TBrandingValues::Current().ProductHeader + QStringLiteral(" Outlook Exporter"));
  mWebConfigurator = std::make_unique<TWebConfigurator>(*mLauncher);
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those types.
TCompanionPrograms::~TCompanionPrograms() = default;

void TCompanionPrograms::CheckForUpdates() { mUpdates->CheckForUpdates(); }

void TCompanionPrograms::UpdateApplication() {
  // No version request is sent: version and link are those of the sign-in result. Versions are not
  // compared either, and an updater that is present starts without a question.
  const auto& result = mWith.Session.SignInResult();
  RunUpdater(result.CurrentVersion, result.CurrentVersionUpdateLink);
}

void TCompanionPrograms::RunUpdater(const QString& aVersion, const QString& aDownloadUrl) {
  mUpdates->RunUpdater(aVersion, aDownloadUrl);
}

void TCompanionPrograms::InstallClient() { mUpdates->InstallClient(); }
void TCompanionPrograms::RunClient() { mUpdates->RunClient(); }
bool TCompanionPrograms::ClientInstalled() { return TUpdates::ClientInstalled(); }
void TCompanionPrograms::CheckOutlookExporter() { mExporter->CheckOutlookExporter(mWith.List); }

void TCompanionPrograms::UpdateOutlookExporter(bool aRun, bool aUpdateAutostart) {
  mExporter->UpdateOutlookExporter(aRun, aUpdateAutostart);
}

void TCompanionPrograms::OpenWebConfigurator() {
  mWebConfigurator->Open(TBrandingValues::Current().Product, mWith.Session.SignInResult().SecurityToken);
}

void TCompanionPrograms::Serve(TVantiroConfiguration2014LoginForm& aLoginForm,
                               TVantiroConfiguration2014ConfigurationForm& aForm, TCloudRecognitions& aRecognitions) {
  // The handlers capture this object, so it must still exist whenever one of them is called.
  aLoginForm.SetOnCheckForUpdates([this] { CheckForUpdates(); });
  aForm.SetOnUpdateApplication([this] { UpdateApplication(); });
  aForm.SetOnRunClient([this] { RunClient(); });
  aForm.SetOnInstallClient([this] { InstallClient(); });
  aRecognitions.SetOnListSettled([this] { CheckOutlookExporter(); });
}
