/*
 * Exercises TRegistry, which keeps registry keys and values in INI files, one store for the user
 * and one for the machine. TIsolatedUserEnvironment points both stores into a folder of the test's
 * own, so nothing is read from or written to the real user's settings. The first tests cover
 * types, key paths and deletion; the later ones look at the permission bits on disk. The user's
 * store must be closed to others whatever the umask, while the machine's must stay readable for
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Registry.h"
#include "tests/IsolatedUserEnvironment.h"

namespace {

const QString kKey = QStringLiteral("Software\\Zandel\\Recognition Configuration Tool");

class RegistryTest : public ::testing::Test {
 protected:
  // Declared before mUser so that the isolated environment is in place when CurrentUser() is
  // called.
  TIsolatedUserEnvironment mEnvironment;
  TRegistry mUser = TRegistry::CurrentUser();
};

TEST_F(RegistryTest, ValuesKeepTheirType) {
  EXPECT_FALSE(mUser.KeyExists(kKey));
  ASSERT_TRUE(mUser.WriteString(kKey, "Username", "jan@example.nl"));
  ASSERT_TRUE(mUser.WriteInteger(kKey, "LanguageId", 19));
  ASSERT_TRUE(mUser.WriteBool(kKey, "RememberMe", true));
  // Text that looks like a number: the store must remember that it was written as a string, so
  // ReadInteger further down gives its default -1 and not 42.
  ASSERT_TRUE(mUser.WriteString(kKey, "Number", "42"));
  EXPECT_TRUE(mUser.KeyExists(kKey));
  EXPECT_TRUE(mUser.KeyExists("Software\\Zandel"));  // a parent key exists with its subkey
  EXPECT_EQ(mUser.ReadString(kKey, "Username"), "jan@example.nl");
  EXPECT_EQ(mUser.ReadInteger(kKey, "LanguageId"), 19);
  EXPECT_TRUE(mUser.ReadBool(kKey, "RememberMe"));
  // A value of another type reads as the default.
  EXPECT_EQ(mUser.ReadInteger(kKey, "Number", -1), -1);
  EXPECT_EQ(mUser.ReadString(kKey, "LanguageId", "d"), "d");
  EXPECT_FALSE(mUser.ReadBool(kKey, "Username", false));
  EXPECT_EQ(mUser.ReadString(kKey, "Missing", "none"), "none");
  EXPECT_EQ(mUser.ReadString("Software\\Other", "Username", "none"), "none");
}

TEST_F(RegistryTest, KeyPathsAreKeptWithTheirBlanksAndCase) {
  ASSERT_TRUE(mUser.WriteString(kKey + "\\TestScriptValues", "Number", "0123"));
  // Slashes and backslashes name the same key, and "0123" keeps its leading zero because it is
  // stored as text.
  EXPECT_EQ(mUser.ReadString("Software/Zandel/Recognition Configuration Tool/TestScriptValues", "Number"), "0123");
  EXPECT_TRUE(mUser.ValueExists(kKey + "\\TestScriptValues", "Number"));
  // Unlike on Windows, key names differ by case here.
  EXPECT_FALSE(mUser.ValueExists(kKey + "\\testscriptvalues", "Number"));
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
  ASSERT_TRUE(mUser.WriteString(kKey, "A", "1"));
  ASSERT_TRUE(mUser.WriteString(kKey, "B", "2"));
  ASSERT_TRUE(mUser.WriteString(kKey + "\\Sub", "C", "3"));
  EXPECT_TRUE(mUser.DeleteValue(kKey, "A"));
  EXPECT_FALSE(mUser.ValueExists(kKey, "A"));
  EXPECT_TRUE(mUser.ValueExists(kKey, "B"));
  // Deletes the whole branch: value B and the subkey "Sub" go with the key.
  EXPECT_TRUE(mUser.DeleteKey(kKey));
  EXPECT_FALSE(mUser.KeyExists(kKey));
  EXPECT_FALSE(mUser.KeyExists(kKey + "\\Sub"));
  // An empty path would name the root of the store, so it is refused instead of emptying
  // everything.
  EXPECT_FALSE(mUser.DeleteKey(""));
}

TEST_F(RegistryTest, TheUserStoreIsPrivate) {
  ASSERT_TRUE(mUser.WriteString(kKey, "A", "1"));
  struct stat file {};
  ASSERT_EQ(stat(QFile::encodeName(mUser.File()).constData(), &file), 0);
  // Masks off the file type bits, which st_mode also holds, and compares the permissions alone.
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_EQ(mUser.File(), QString::fromUtf8(mEnvironment.Path("config/recognition-tool/registry.ini")));
  EXPECT_EQ(TRegistry::LocalMachine().File(), QString::fromUtf8(mEnvironment.Path("machine/registry.ini")));
}

// Permission bits including set-id and sticky, or 0 when the path can't be read. A missing file
// therefore never equals 0700 or 0600.
mode_t ModeOf(const QString& aPath) {
  struct stat status {};
  return stat(QFile::encodeName(aPath).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

struct TStoreCase {
  const char* Name;
  mode_t Umask;
  mode_t OldFolderMode;  // 0: no folder yet
};

class UserStoreModeTest : public ::testing::TestWithParam<TStoreCase> {
 protected:
  // The umask belongs to the whole process, so TearDown must put the old one back for the tests
  // that follow. With umask 0 nothing is masked, and a file created with the usual 0666 would be
  // open to everyone.
  void SetUp() override { mOldUmask = ::umask(GetParam().Umask); }
  void TearDown() override { ::umask(mOldUmask); }

  TIsolatedUserEnvironment mEnvironment;
  mode_t mOldUmask = 022;
};

// Nobody else may look into the store at any time: not while QSettings
// writes the file, not through a folder an older version left open.
TEST_P(UserStoreModeTest, IsPrivateFromTheStart) {
  TRegistry user = TRegistry::CurrentUser();
  const QString folder = QFileInfo(user.File()).absolutePath();
  if (GetParam().OldFolderMode != 0) {
    ASSERT_TRUE(QDir().mkpath(folder));
    // The mode is set with chmod because a folder made by mkpath gets its mode from the umask. The
    // case 0755 then starts with a folder that others can list.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), GetParam().OldFolderMode), 0);
  }
  ASSERT_TRUE(user.WriteString(kKey, "A", "1"));
  // Holds for an existing folder too: writing must tighten 0755 to 0700, not just create new
  // folders privately.
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(user.File()), 0600u);
  EXPECT_EQ(user.ReadString(kKey, "A"), "1");
}

INSTANTIATE_TEST_SUITE_P(Cases, UserStoreModeTest,
                         ::testing::Values(TStoreCase{"NewFolderWithAnOpenUmask", 0, 0},
                                           TStoreCase{"NewFolderWithTheUsualUmask", 022, 0},
                                           TStoreCase{"FolderLeftOpenByAnOlderVersion", 022, 0755}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Every local user's copy of the tool reads the uninstall entries, whoever wrote them last.
TEST_F(RegistryTest, TheMachineStoreStaysReadableForEveryone) {
  TRegistry machine = TRegistry::LocalMachine();
  ASSERT_TRUE(machine.WriteString(TRegistry::UninstallKey("{TOOL}"), "DisplayVersion", "1.0.0"));
  // Starts from a known 0644, whatever mode the first write gave the file under the current umask.
  ASSERT_TRUE(QFile::setPermissions(machine.File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // The second write is the one under test: replacing the file must not bring back a private mode.
  ASSERT_TRUE(machine.WriteString(TRegistry::UninstallKey("{TOOL}"), "DisplayVersion", "1.0.1"));
  struct stat file {};
  ASSERT_EQ(stat(QFile::encodeName(machine.File()).constData(), &file), 0);
  // Checks just the read bits of group and others (0044); the remaining bits may differ.
  EXPECT_EQ(file.st_mode & 0044, 0044u);
  // Spells the path out in full, which also pins down the key that UninstallKey("{TOOL}") yields.
  EXPECT_EQ(machine.ReadString("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{TOOL}", "DisplayVersion"),
            "1.0.1");
}

}  // namespace
