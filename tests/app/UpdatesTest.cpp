#include <gtest/gtest.h>

#include "app/session/SignInService.h"
#include "platform/CompanionFiles.h"
#include "app/updates/Updates.h"
#include "platform/Registry.h"
#include "tests/app/CompanionTestSupport.h"
#include "tests/platform/PrivateAddressPageReading.h"

namespace {

// A link from the cloud with blanks, quotes and shell syntax: it must stay one argument.
const QString kHostileLink = QStringLiteral("https://example.com/files/a b\"c';d $(touch owned) `touch owned`.zip");
const QString kVersionError = QStringLiteral("Unable to verify product version");

class UpdatesTest : public TCompanionTest {
 protected:
  TUpdates MakeUpdates() {
    return TUpdates({mLauncher,
                     [this](const QString& aApplication) {
                       mEvents.append(QStringLiteral("query ") + aApplication);
                       return mProduct;
                     },
                     [this] { mEvents.append(QStringLiteral("save legacy sign-in")); },
                     [](const QString& aText) { return QStringLiteral("T(%1)").arg(aText); }, [] { return 19; },
                     [this] { return mInstalled; }});
  }
  void InstallUpdater(bool aPresent) {
    QFile::remove(Companion(TCompanionFiles::kUpdater) + QStringLiteral(".calls"));
    if (aPresent)
      ASSERT_TRUE(StandIn::Install(Companion(TCompanionFiles::kUpdater)));
    else
      QFile::remove(Companion(TCompanionFiles::kUpdater));
  }
  QJsonObject WaitForOneStart(const QString& aProgram) {
    EXPECT_TRUE(StandIn::WaitForCalls(aProgram, 1));
    const QList<QJsonObject> calls = StandIn::Calls(aProgram);
    EXPECT_EQ(calls.size(), 1);
    return calls.value(0);
  }

  void ExpectOpenedOnce(const QString& aAddress) {
    ASSERT_TRUE(StandIn::WaitUntil([this] { return !OpenedAddresses().isEmpty(); }));
    // The opener gets the private page that leads on to the address.
    const QStringList opened = OpenedAddresses();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrl(PrivateAddressPageTarget(opened.first())), QUrl(aAddress))
        << PrivateAddressPageTarget(opened.first()).toStdString();
    QFile::remove(Path("xdg-open.calls"));
  }

  QString mInstalled = QStringLiteral("2.4.0");
  TProductVersionResult mProduct{QStringLiteral("2.5.0"), kHostileLink, QString()};
};

TEST_F(UpdatesTest, CheckForUpdates) {
  struct TCase {
    const char* Name;
    QString Installed;
    QString Current;
    QString Error;
    bool Updater;
    QMessageBox::StandardButton Answer;
    QStringList Boxes;
    QStringList Events;
  };
  const QString newer = QStringLiteral("question: T(A newer version is available)\nT(Do you want to update now?)");
  const QString manual = QStringLiteral(
      "question: T(A newer version is available): 2.5.0\nT(It cannot be installed automatically on this system)\n"
      "T(Do you want to open the download page?)");
  const TCase cases[] = {
      {"not installed: warning, no request", "", "2.5.0", "", true, QMessageBox::Ok,
       {"warning: T($BrandApplication is not installed on this computer)\n"
        "T(You cannot update when running from a shared location)"},
       {}},
      {"products failing", "2.4.0", "", kVersionError, true, QMessageBox::Ok, {"critical: " + kVersionError},
       {"query RecognitionConfigurationTool"}},
      {"equal", "2.5.0", "2.5.0", "", true, QMessageBox::Ok, {"information: T(This application is up-to-date)"},
       {"query RecognitionConfigurationTool"}},
      {"different, Yes", "2.4.0", "2.5.0", "", true, QMessageBox::Yes, {newer},
       {"query RecognitionConfigurationTool", "elevated Updater"}},
      {"different, No", "2.4.0", "2.5.0", "", true, QMessageBox::No, {newer}, {"query RecognitionConfigurationTool"}},
      // Older counts as different too: the cloud's version is the one to have.
      {"different and older, Yes", "2.6.0", "2.5.0", "", true, QMessageBox::Yes, {newer},
       {"query RecognitionConfigurationTool", "elevated Updater"}},
      // Without an updater (a distribution's package) the box says so and offers the cloud's link.
      {"updater missing, Yes", "2.4.0", "2.5.0", "", false, QMessageBox::Yes, {manual},
       {"query RecognitionConfigurationTool", "start xdg-open"}},
      {"updater missing, No", "2.4.0", "2.5.0", "", false, QMessageBox::No, {manual},
       {"query RecognitionConfigurationTool"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    InstallUpdater(c.Updater);
    mEvents.clear();
    mInstalled = c.Installed;
    mProduct = {c.Current, kHostileLink, c.Error};
    TUpdateBoxAnswerer boxes(c.Answer);
    MakeUpdates().CheckForUpdates();
    EXPECT_EQ(boxes.Shown, c.Boxes);
    EXPECT_EQ(mEvents, c.Events);
    if (c.Events.contains("start xdg-open")) ExpectOpenedOnce(kHostileLink);
    if (!c.Events.contains("elevated Updater")) continue;
    const QJsonObject call = WaitForOneStart(Companion(TCompanionFiles::kUpdater));
    EXPECT_TRUE(call["Elevated"].toBool());
    EXPECT_EQ(StandIn::Arguments(call).last(), "/version=" + c.Current);
  }
}

// "Update now" never does nothing: without an updater it tells the version and offers the link, if any.
TEST_F(UpdatesTest, UpdateNowWithoutUpdaterSaysWhatIsPossible) {
  InstallUpdater(false);
  {
    TUpdateBoxAnswerer boxes(QMessageBox::Yes);
    MakeUpdates().RunUpdater("2.5.0", kHostileLink);
    EXPECT_EQ(boxes.Shown, QStringList("question: T(A newer version is available): 2.5.0\n"
                                       "T(It cannot be installed automatically on this system)\n"
                                       "T(Do you want to open the download page?)"));
    EXPECT_EQ(mEvents, QStringList("start xdg-open"));
    ExpectOpenedOnce(kHostileLink);
  }
  // No link, or one that is not a web page, is told without an offer to open it.
  for (const QString& link : {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("-v"),
                              QStringLiteral("/usr/bin/xterm")}) {
    SCOPED_TRACE(link.toStdString());
    mEvents.clear();
    TUpdateBoxAnswerer boxes(QMessageBox::Yes);
    MakeUpdates().RunUpdater("2.5.0", link);
    EXPECT_EQ(boxes.Shown, QStringList("information: T(A newer version is available): 2.5.0\n"
                                       "T(It cannot be installed automatically on this system)"));
    EXPECT_TRUE(mEvents.isEmpty());
  }
}

// Seven arguments in their order, the link one of them whatever it holds; the pkexec started it.
TEST_F(UpdatesTest, TheUpdaterStartsElevatedWithSevenArguments) {
  InstallUpdater(true);
  MakeUpdates().RunUpdater("2.5.0", kHostileLink);
  const QJsonObject call = WaitForOneStart(Companion(TCompanionFiles::kUpdater));
  EXPECT_TRUE(call["Elevated"].toBool());
  EXPECT_EQ(call["Program"].toString(), Companion(TCompanionFiles::kUpdater));
  EXPECT_EQ(call["WorkingFolder"].toString(), ProgramFolder());
  EXPECT_EQ(StandIn::Arguments(call),
            QStringList({"/applicationname=Pelmora Recognition Configuration Tool",
                         "/applicationwindowname=Configuration2014_$$#QRZ#$$", "/downloadurl=" + kHostileLink,
                         "/languageid=19", "/servicename=RecognitionUpdateClientService", "/showupdater",
                         "/version=2.5.0"}));
  EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + "/owned"));
}

TEST_F(UpdatesTest, InstallClient) {
  struct TCase {
    const char* Name;
    bool Updater;
    QString Error;
    QMessageBox::StandardButton Answer;
    QStringList Boxes;
    QStringList Events;
  };
  const QString unavailable = QStringLiteral(
      "question: T(The client is not available for this system)\nT(Do you want to open the download page?)");
  const TCase cases[] = {
      {"no updater, Yes: the download page", false, "", QMessageBox::Yes, {unavailable},
       {"query Client", "start xdg-open"}},
      {"no updater, No: nothing started", false, "", QMessageBox::No, {unavailable}, {"query Client"}},
      {"version error: the box, nothing saved or started", true, kVersionError, QMessageBox::Ok,
       {"critical: " + kVersionError}, {"query Client"}},
      {"success: legacy sign-in first, then the updater", true, "", QMessageBox::Ok, {},
       {"query Client", "save legacy sign-in", "start Updater"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    InstallUpdater(c.Updater);
    mEvents.clear();
    mProduct = {c.Error.isEmpty() ? "3.0.1" : "", c.Error.isEmpty() ? kHostileLink : "", c.Error};
    TUpdateBoxAnswerer boxes(c.Answer);
    MakeUpdates().InstallClient();
    EXPECT_EQ(boxes.Shown, c.Boxes);
    EXPECT_EQ(mEvents, c.Events);
    if (c.Events.contains("start xdg-open")) ExpectOpenedOnce(kHostileLink);
    if (!c.Events.contains("start Updater")) continue;
    const QJsonObject call = WaitForOneStart(Companion(TCompanionFiles::kUpdater));
    EXPECT_FALSE(call["Elevated"].toBool());
    EXPECT_EQ(StandIn::Arguments(call), QStringList({"/applicationname=Pelmora Client", "/downloadurl=" + kHostileLink,
                                                     "/languageid=19", "/version=3.0.1"}));
  }
}

TEST_F(UpdatesTest, RunClient) {
  const QString client = ProgramFolder() + "/client dir/pelmora-client";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(client).absolutePath()));
  TRegistry machine = TRegistry::LocalMachine();
  const QString key = TRegistry::UninstallKey(TSystemSettings::Value("ClientInstallerId"));
  ASSERT_TRUE(machine.WriteString(key, "DisplayIcon", client + ",0"));
  ASSERT_TRUE(machine.WriteString(key, "DisplayVersion", "3.0.0"));
  EXPECT_EQ(TUpdates::ClientProgram(), client);
  EXPECT_TRUE(TUpdates::ClientInstalled());
  struct TCase {
    const char* Name;
    bool Present;
    QStringList Boxes;
    QStringList Events;
  };
  const TCase cases[] = {
      {"file missing: the box", false, {"critical: T(Unable to find Client file)"}, {}},
      {"file present: legacy sign-in, then the client", true, {}, {"save legacy sign-in", "start pelmora-client"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Present) {
      ASSERT_TRUE(StandIn::Install(client));
    }
    mEvents.clear();
    TUpdateBoxAnswerer boxes;
    MakeUpdates().RunClient();
    EXPECT_EQ(boxes.Shown, c.Boxes);
    EXPECT_EQ(mEvents, c.Events);
    if (c.Present) {
      EXPECT_TRUE(StandIn::Arguments(WaitForOneStart(client)).isEmpty());
    }
  }
}

TEST_F(UpdatesTest, StartFailuresAreLoggedNotShown) {
  InstallUpdater(true);
  qputenv("PATH", Path("empty").toUtf8());
  TUpdateBoxAnswerer boxes;
  MakeUpdates().RunUpdater("2.5.0", kHostileLink);
  EXPECT_TRUE(boxes.Shown.isEmpty());
  EXPECT_EQ(mLog, QStringList("[UPDATES] Updater could not be started with administrator rights: pkexec is not installed"));
}

}  // namespace
