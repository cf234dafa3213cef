/*
 * Unpacks the built package into a folder of its own and checks it as if it were installed: its
 * files, its metadata, what its setup script makes and removes, and whether its program can sign
 * in. Settings are rewritten so that their paths lie below the unpacked folder, and both this
 * process and the programs it starts read that rewritten file. Tests that need machine files
 * therefore prepare the settings first and run the setup script after that. Two tests go as far as
 * a sign-in at the cloud simulator, one inside this process with the package's library and one by
 * starting the packaged launcher.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#include "app/VantiroConfiguration2014.h"
#include "comm/HttpsClientLibrary.h"
#include "comm/HttpsWithCertCheck.h"
#include "platform/Registry.h"
#include "platform/SystemSettings.h"
#include "tests/IsolatedUserEnvironment.h"
#include "tests/cloudsim/CloudSimProcess.h"
#include "tests/packaging/UnpackedPackage.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

const QString kMachineSetup = QStringLiteral(RCT_INSTALLED_PROGRAM_DIR "/machine-setup");
const QString kLauncher = QStringLiteral("/usr/bin/recognition-configuration-tool");
constexpr int kSignInMs = 60000;

// Put together at each call, because the installer id comes from the settings, which a test
// reloads after this file's constants are already set.
QString UninstallKey() {
  return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
         TSystemSettings::Value(QStringLiteral("ToolInstallerId"));
}

QString InstalledVersion() { return TRegistry::LocalMachine().ReadString(UninstallKey(), QStringLiteral("DisplayVersion")); }

// Gives the permission bits including set-id and sticky, and leaves out the file type. A path that
// cannot be read gives 0, which matches none of the expected modes, so a missing file fails the
// check.
mode_t Mode(const QString& aPath) {
  struct stat status {};
  return ::stat(QFile::encodeName(aPath).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A missing label gives a text such as \"(no Label_X)\", so the check fails with the name in its
// message instead of through a null pointer.
QString Text(const QWidget& aParent, const char* aName) {
  const auto* label = aParent.findChild<QLabel*>(QLatin1String(aName));
  return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(aName));
}

class UnpackedPackage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mPackage.Unpack()) << mPackage.Error().toStdString(); }

  // This process and the programs it starts read the package's settings, rooted.
  void UseRootedSettings(const QStringList& aExtra = {}) {
    // The order counts: the file is written, the variable is pointed at it, and only then are the
    // settings reloaded. Programs started later inherit the variable.
    const QString file = mPackage.WriteRootedSettings(aExtra);
    // A failure here returns from this helper only, before the variable is changed; the calling
    // test goes on.
    ASSERT_FALSE(file.isEmpty());
    qputenv("RCT_SETTINGS_FILE", file.toUtf8());  // mUser restores it
    TSystemSettings::Reload();
  }

  // Signs in at the simulator over TLS trusted through the build's development CA.
  void UseCloud(TCloudSimProcess& aCloud) {
    // The simulator has to run first, since its origin becomes part of the settings.
    ASSERT_TRUE(aCloud.Start()) << aCloud.Errors().toStdString();
    UseRootedSettings({QStringLiteral("SignInServiceUrl=") + aCloud.Origin() + QStringLiteral("/signin/api/"),
                       QStringLiteral("TlsTrustFile=" RCT_DEV_SIGNING_DIR "/ca.crt")});
  }

  // Declared first and so destroyed last: the environment is put back only after the package
  // object is gone.
  TIsolatedUserEnvironment mUser;
  TUnpackedPackage mPackage;
};

// What the package puts where, as installed.
class PackageLayout : public UnpackedPackage, public ::testing::WithParamInterface<const char*> {};

TEST_P(PackageLayout, IsInstalled) {
  const QFileInfo file(mPackage.Path(QString::fromUtf8(GetParam())));
  ASSERT_TRUE(file.exists()) << GetParam();
  // Only files directly inside the folder count; one that holds nothing but subfolders is taken as
  // empty.
  if (file.isDir()) EXPECT_FALSE(QDir(file.filePath()).isEmpty(QDir::Files)) << GetParam();
  else EXPECT_GT(file.size(), 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Files, PackageLayout,
    ::testing::Values(RCT_INSTALLED_PROGRAM_DIR "/recognition-configuration-tool",
                      RCT_INSTALLED_PROGRAM_DIR "/recognition-configuration-tool.sig",
                      RCT_INSTALLED_PROGRAM_DIR "/libcorwyn.so", RCT_INSTALLED_PROGRAM_DIR "/libcorwyn.so.sig",
                      RCT_INSTALLED_PROGRAM_DIR "/librct-oauth-browser.so",
                      RCT_INSTALLED_PROGRAM_DIR "/settings.ini", RCT_INSTALLED_PROGRAM_DIR "/code-signing-ca.pem",
                      RCT_INSTALLED_PROGRAM_DIR "/applications", RCT_INSTALLED_PROGRAM_DIR "/scripts",
                      "/usr/share/applications/" RCT_APPSTREAM_ID ".desktop",
                      "/usr/share/metainfo/" RCT_APPSTREAM_ID ".metainfo.xml",
                      "/usr/share/icons/hicolor/scalable/apps/recognition-configuration-tool.svg",
                      "/usr/share/icons/hicolor/48x48/apps/recognition-configuration-tool.png",
                      "/usr/share/icons/hicolor/256x256/apps/recognition-configuration-tool.png",
                      "/usr/share/man/man1/recognition-configuration-tool.1.gz",
                      "/usr/share/doc/recognition-configuration-tool/copyright",
                      "/usr/lib/tmpfiles.d/recognition-tool.conf"),
    [](const auto& aInfo) {
      // GoogleTest wants names of letters, digits and underscores. The leading slash is dropped
      // and every other character is replaced, so \"/usr/share/icons\" becomes
      // \"usr_share_icons\".
      QString name = QString::fromUtf8(aInfo.param).mid(1);
      for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = u'_';
      return name.toStdString();
    });

TEST_F(UnpackedPackage, TheLauncherIsARelativeLinkToTheProgram) {
  const QFileInfo launcher(mPackage.Path(kLauncher));
  ASSERT_TRUE(launcher.isSymLink());
  // An absolute link would lead out of the unpacked folder to the program installed on this
  // computer, if there is one. The link's own text is read here, before the next line follows it.
  EXPECT_TRUE(std::filesystem::read_symlink(QFile::encodeName(launcher.filePath()).toStdString()).is_relative());
  EXPECT_EQ(launcher.canonicalFilePath(), QFileInfo(mPackage.ProgramFolder() + "/recognition-configuration-tool").canonicalFilePath());
}

// Reads only the package's control fields, so it needs neither the fixture nor an unpacked copy.
TEST(PackageControl, VersionIsTheProjectsAndDependenciesComeFromTheLinkedLibraries) {
  EXPECT_EQ(TUnpackedPackage::ControlField(QStringLiteral("Version")), QStringLiteral(RCT_PRODUCT_VERSION));
  const QString depends = TUnpackedPackage::ControlField(QStringLiteral("Depends"));
  EXPECT_TRUE(depends.contains(QStringLiteral("libqt6widgets6"))) << depends.toStdString();
  EXPECT_TRUE(depends.contains(QStringLiteral("libcurl4"))) << depends.toStdString();
}

// The desktop entry and the AppStream metainfo as installed pass their validators.
struct TValidation {
  const char* Name;
  QStringList Command;
  const char* File;
};
void PrintTo(const TValidation& aValidation, std::ostream* aOut) { *aOut << aValidation.Name; }

class InstalledMetadata : public UnpackedPackage, public ::testing::WithParamInterface<TValidation> {};

TEST_P(InstalledMetadata, PassesItsValidator) {
  QProcess validator;
  // Output and errors are joined, so the failure message below holds all that the validator said.
  validator.setProcessChannelMode(QProcess::MergedChannels);
  const QStringList command = GetParam().Command;
  // The first word of the command is the program and the others are its arguments; the unpacked
  // file is added last.
  validator.start(command.first(), command.mid(1) << mPackage.Path(QString::fromUtf8(GetParam().File)));
  // Also false when the validator could not be started, for instance because it is not installed.
  ASSERT_TRUE(validator.waitForFinished(60000)) << command.first().toStdString() << " did not finish";
  EXPECT_EQ(validator.exitCode(), 0) << validator.readAll().toStdString();
}

// The metainfo check runs with --no-net, so its outcome does not depend on reaching the addresses
// named in the file.
INSTANTIATE_TEST_SUITE_P(
    Validators, InstalledMetadata,
    ::testing::Values(TValidation{"DesktopEntry", {"desktop-file-validate"}, "/usr/share/applications/" RCT_APPSTREAM_ID ".desktop"},
                      TValidation{"Metainfo", {"appstreamcli", "validate", "--no-net"},
                                  "/usr/share/metainfo/" RCT_APPSTREAM_ID ".metainfo.xml"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The files the maintainer scripts make, with the mode every local user needs.
struct TMachineFile {
  const char* Name;
  const char* Setting;
  const char* Below;  // a path inside the one the setting names
  mode_t Mode;
};
void PrintTo(const TMachineFile& aFile, std::ostream* aOut) {
  *aOut << aFile.Name << " mode " << std::oct << aFile.Mode;
}

class MachineFiles : public UnpackedPackage, public ::testing::WithParamInterface<TMachineFile> {};

TEST_P(MachineFiles, AreMadeWithTheirMode) {
  UseRootedSettings();
  ASSERT_EQ(mPackage.Run(kMachineSetup, {QStringLiteral("install")}), 0);
  // Joins the folder or file a setting names with an optional part below it, so PipeFolder and
  // \"/users\" give the users' folder inside the pipe folder.
  const QString path =
      TSystemSettings::Value(QString::fromLatin1(GetParam().Setting)) + QString::fromLatin1(GetParam().Below);
  // Makes sure the path lies in the unpacked folder. Otherwise the test might judge a file of the
  // computer it runs on.
  ASSERT_TRUE(path.startsWith(mPackage.Path(QStringLiteral("/")))) << path.toStdString();
  EXPECT_EQ(Mode(path), GetParam().Mode) << path.toStdString();
}

// The mode 01777 lets every user create files in the folder, while the sticky bit keeps them from
// removing each other's. With 0755 only the owner can write.
INSTANTIATE_TEST_SUITE_P(Settings, MachineFiles,
                         ::testing::Values(TMachineFile{"MachineRegistryFile", "MachineRegistryFile", "", 0644},
                                           TMachineFile{"MachineKeyFile", "MachineKeyFile", "", 0644},
                                           // Only the service writes its own sockets' folder.
                                           TMachineFile{"PipeFolder", "PipeFolder", "", 0755},
                                           TMachineFile{"UserPipeFolder", "PipeFolder", "/users", 01777}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(UnpackedPackage, RemovingDeletesTheUninstallEntryAndKeepsTheMachineKey) {
  UseRootedSettings();
  ASSERT_EQ(mPackage.Run(kMachineSetup, {QStringLiteral("install")}), 0);
  // Shows that the entry was there, so finding it gone afterwards is the work of the removal.
  ASSERT_EQ(InstalledVersion(), TUnpackedPackage::ControlField(QStringLiteral("Version")));
  ASSERT_EQ(mPackage.Run(kMachineSetup, {QStringLiteral("remove")}), 0);
  EXPECT_TRUE(InstalledVersion().isEmpty());
  // An empty version could also mean that only the value was deleted; the key itself has to be
  // gone too.
  EXPECT_FALSE(TRegistry::LocalMachine().KeyExists(UninstallKey()));
  EXPECT_TRUE(QFileInfo::exists(TSystemSettings::Value(QStringLiteral("MachineKeyFile"))));
}

// The unpacked, signed client library under the package's trust file and
// signer name carries the sign-in; the general page shows the entry the
// maintainer script wrote.
TEST_F(UnpackedPackage, SignedInTheGeneralPageShowsThePackageVersionAsInstalled) {
  TCloudSimProcess cloud;
  // Comes before the setup script and the library, so that both work with the rewritten settings.
  UseCloud(cloud);
  ASSERT_EQ(mPackage.Run(kMachineSetup, {QStringLiteral("install")}), 0);
  auto library = std::make_shared<THttpsClientLibrary>(mPackage.ProgramFolder() + QStringLiteral("/libcorwyn.so"));
  // Checked before the library is put to use, so a signature problem is reported with its cause
  // and not as a failed sign-in.
  ASSERT_TRUE(library->Trusted()) << library->Failure().toStdString();
  THttpsWithCertCheck::UseLibrary(library);
  THttpsWithCertCheck::SetWhitelistedFingerprints({});

  TVantiroConfiguration2014 controller;
  controller.Start({QStringLiteral("username=demo@example.com"), QStringLiteral("password=demo")});
  ASSERT_TRUE(controller.ConfigurationForm().isVisible()) << cloud.Errors().toStdString();
  const QString version = TUnpackedPackage::ControlField(QStringLiteral("Version"));
  // With an empty version the text would only have to end in \" version \", so the check below
  // would say little.
  ASSERT_FALSE(version.isEmpty());
  EXPECT_TRUE(Text(controller.ConfigurationForm(), "Label_GeneralInformationApplication").endsWith(" version " + version))
      << Text(controller.ConfigurationForm(), "Label_GeneralInformationApplication").toStdString();
  EXPECT_EQ(Text(controller.ConfigurationForm(), "Label_GeneralInformationApplicationUpToDate"),
            QStringLiteral("This application is up-to-date"));
}

// The installed program itself, started through the launcher: it finds the
// client library beside itself and signs in, so the simulator issues a token.
TEST_F(UnpackedPackage, TheLauncherStartsTheProgramThatSignsIn) {
  TCloudSimProcess cloud;
  UseCloud(cloud);
  // The folder must exist before the program starts, since it is passed to it as TMPDIR.
  QDir().mkpath(mPackage.Path(QStringLiteral("/tmp")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program show its windows without a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The single-instance socket lives in the temporary folder: away from any running copy.
  environment.insert(QStringLiteral("TMPDIR"), mPackage.Path(QStringLiteral("/tmp")));
  QProcess program;
  program.setProcessEnvironment(environment);
  // The program's output goes straight to the test's own, so it can be read next to a failure.
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(mPackage.Path(kLauncher), {QStringLiteral("username=demo@example.com"), QStringLiteral("password=demo")});
  ASSERT_TRUE(program.waitForStarted());

  // Counts the tokens in the simulator's state file. A file that cannot be opened, does not parse
  // or has no Tokens array gives 0, so the loop below just tries again.
  const auto tokens = [&cloud] {
    QFile state(cloud.StateFile());
    if (!state.open(QIODevice::ReadOnly)) return 0;
    return int(QJsonDocument::fromJson(state.readAll()).object().value(QStringLiteral("Tokens")).toArray().size());
  };
  // The wait ends with the first token, with the program's exit or after 60 seconds. No event loop
  // runs here, so waitForFinished serves both as the 200 ms pause and as the means by which
  // QProcess notices an exit.
  QDeadlineTimer deadline(kSignInMs);
  while (tokens() == 0 && program.state() == QProcess::Running && !deadline.hasExpired()) program.waitForFinished(200);
  EXPECT_GT(tokens(), 0) << cloud.Errors().toStdString();
  // A token alone is not enough: the program has to stay up after signing in and not end or crash.
  EXPECT_EQ(program.state(), QProcess::Running);
  program.terminate();
  program.waitForFinished();
}

}  // namespace
