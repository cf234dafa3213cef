/*
 * Compares the installed version with the cloud's and starts the updater or the desktop client
 * through the launcher. CheckForUpdates and InstallClient request the version first and stop with
 * a box on an error. Where the updater's file is missing, the user gets a box that can open the
 * download page instead. The boxes are modal, so a method goes on only after the answer.
 */
#include "app/updates/Updates.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

#include "app/VantiroConfiguration2014MainForm.h"
#include "app/branding/BrandingValues.h"
#include "app/session/SignInService.h"
#include "platform/CompanionFiles.h"
#include "app/updates/CompanionLauncher.h"
#include "platform/Registry.h"
#include "platform/SystemSettings.h"

namespace {

// The entry is found by the installer id from the system settings. ClientInstalled takes an empty
// text as not installed.
QString ClientUninstallValue(const QString& aName) {
  return TRegistry::LocalMachine().ReadString(
      TRegistry::UninstallKey(TSystemSettings::Value(QStringLiteral("ClientInstallerId"))), aName);
}

QMessageBox::StandardButton ShowBox(QMessageBox::Icon aIcon, const QString& aText,
                                    QMessageBox::StandardButtons aButtons = QMessageBox::Ok) {
  // With no active window the parent is null and the box stands alone; exec still blocks until it
  // is closed.
  QMessageBox box(aIcon, TBrandingValues::Current().Application, aText, aButtons, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("MessageBox_Updates"));
  return QMessageBox::StandardButton(box.exec());
}

}  // namespace

// The translator is optional, and without one the text is shown as it was passed.
// InstalledProgramVersion, VerifyProductVersion and LanguageId are called untested and must be
// set.
QString TUpdates::Translate(const QString& aText) const { return mWith.Translate ? mWith.Translate(aText) : aText; }

void TUpdates::CheckForUpdates() {
  const QString installed = mWith.InstalledProgramVersion();
  if (installed.isEmpty()) {
    ShowBox(QMessageBox::Warning, Translate(QStringLiteral("$BrandApplication is not installed on this computer")) +
                                      u'\n' + Translate(QStringLiteral("You cannot update when running from a shared location")));
    return;
  }
  const TProductVersionResult current = mWith.VerifyProductVersion(QString::fromLatin1(kToolApplication));
  if (!current.Error.isEmpty()) {
    ShowBox(QMessageBox::Critical, current.Error);
    return;
  }
  // The versions are compared as text and for equality only, so any difference leads to the offer:
  // "2.0" and "2.0.0" count as different.
  if (current.CurrentVersion != installed) {
    // Tested before the question, so that nobody is asked to update now when no updater could do
    // it. RunUpdater tests again because it is also called directly.
    if (!mWith.Launcher.Exists(TCompanionFiles::kUpdater)) {
      OfferManualUpdate(current.CurrentVersion, current.UpdateLink);
      return;
    }
    const QString question = Translate(QStringLiteral("A newer version is available")) + u'\n' +
                             Translate(QStringLiteral("Do you want to update now?"));
    if (ShowBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
      RunUpdater(current.CurrentVersion, current.UpdateLink);
    return;
  }
  ShowBox(QMessageBox::Information, Translate(QStringLiteral("This application is up-to-date")));
}

QStringList TUpdates::UpdaterArguments(const QString& aVersion, const QString& aDownloadUrl) const {
  // Name and value share one list element, so a value with spaces needs no quotes. Language 9
  // gives "/languageid=9".
  return {QStringLiteral("/applicationname=") + TBrandingValues::Current().Application,
          QStringLiteral("/applicationwindowname=") +
              QString::fromLatin1(TVantiroConfiguration2014MainForm::kWindowClassName),
          QStringLiteral("/downloadurl=") + aDownloadUrl,
          QStringLiteral("/languageid=") + QString::number(mWith.LanguageId()),
          QStringLiteral("/servicename=") + QString::fromLatin1(kServiceName),
          QStringLiteral("/showupdater"),
          QStringLiteral("/version=") + aVersion};
}

QStringList TUpdates::ClientInstallArguments(const QString& aVersion, const QString& aDownloadUrl) const {
  // The client's installation passes no window name, service name or "/showupdater", which only
  // the tool's own update uses.
  return {QStringLiteral("/applicationname=") + TBrandingValues::ClientName(),
          QStringLiteral("/downloadurl=") + aDownloadUrl,
          QStringLiteral("/languageid=") + QString::number(mWith.LanguageId()),
          QStringLiteral("/version=") + aVersion};
}

void TUpdates::RunUpdater(const QString& aVersion, const QString& aDownloadUrl) {
  if (!mWith.Launcher.Exists(TCompanionFiles::kUpdater)) {
    OfferManualUpdate(aVersion, aDownloadUrl);
    return;
  }
  // The tool's own update starts elevated, while InstallClient starts the same updater without
  // elevation.
  mWith.Launcher.StartElevated(mWith.Launcher.Path(TCompanionFiles::kUpdater), UpdaterArguments(aVersion, aDownloadUrl));
}

void TUpdates::InstallClient() {
  const TProductVersionResult client = mWith.VerifyProductVersion(QString::fromLatin1(kClientApplication));
  if (!client.Error.isEmpty()) {
    ShowBox(QMessageBox::Critical, client.Error);
    return;
  }
  // This test follows the version request because the box needs the link from its reply.
  if (!mWith.Launcher.Exists(TCompanionFiles::kUpdater)) {
    OfferDownloadPage(Translate(QStringLiteral("The client is not available for this system")),
                      client.UpdateLink, QStringLiteral("The client's download page"));
    return;
  }
  // Saved before the updater starts, so the data is in place by the time the client runs. The
  // returns above leave the stored data untouched.
  mWith.SaveLegacySignInData();
  mWith.Launcher.Start(mWith.Launcher.Path(TCompanionFiles::kUpdater),
                       ClientInstallArguments(client.CurrentVersion, client.UpdateLink));
}

// Without an updater beside the program (a distribution's package has none) the
// user installs by hand: the box says so and opens the cloud's link on request.
void TUpdates::OfferManualUpdate(const QString& aVersion, const QString& aDownloadUrl) {
  QString text = Translate(QStringLiteral("A newer version is available"));
  // Version "2.1" gives "A newer version is available: 2.1"; an empty one leaves out the colon as
  // well.
  if (!aVersion.isEmpty()) text += QStringLiteral(": ") + aVersion;
  text += u'\n' + Translate(QStringLiteral("It cannot be installed automatically on this system"));
  OfferDownloadPage(text, aDownloadUrl, QStringLiteral("The update link"));
}

void TUpdates::OfferDownloadPage(const QString& aText, const QString& aAddress, const QString& aWhat) {
  // Only a web page is opened: another scheme from the reply could start a local program.
  const QString scheme = QUrl(aAddress).scheme().toLower();
  // An empty or relative address has no scheme and ends here too: the user sees the text without
  // the question.
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
    ShowBox(QMessageBox::Information, aText);
    return;
  }
  const QString question = aText + u'\n' + Translate(QStringLiteral("Do you want to open the download page?"));
  if (ShowBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
    mWith.Launcher.OpenAddress(aAddress, aWhat);
}

void TUpdates::RunClient() {
  const QString program = ClientProgram();
  // The uninstall entry can outlive the program, so the file itself is tested as well as the
  // entry.
  if (program.isEmpty() || !QFileInfo(program).isFile()) {
    ShowBox(QMessageBox::Critical, Translate(QStringLiteral("Unable to find Client file")));
    return;
  }
  // Written only once the program is found, and before the start, so that the client can read it
  // as it comes up.
  mWith.SaveLegacySignInData();
  mWith.Launcher.Start(program, {});
}

QString TUpdates::ClientProgram() {
  // Removes a trailing icon index: "/opt/client/client,0" becomes "/opt/client/client", and
  // ",-101" would go too. The pattern is tied to the end, so a comma earlier in the path stays.
  static const QRegularExpression kIconIndex(QStringLiteral(",-?\\d+$"));
  return ClientUninstallValue(QStringLiteral("DisplayIcon")).remove(kIconIndex);
}

// Judges by the uninstall entry alone, so RunClient may still find no program file when this is
// true.
bool TUpdates::ClientInstalled() { return !ClientUninstallValue(QStringLiteral("DisplayVersion")).isEmpty(); }
