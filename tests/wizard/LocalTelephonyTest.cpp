/*
 * Checks how a stored area code and a country's ISO code become the codes used in numbers, first
 * with a fixed location and then with the Linux one. The Linux tests write real files in a
 * temporary folder and steer the lookup there through environment variables. Those variables
 * belong to the whole process, so the fixture saves each old value before changing it and restores
 * it afterwards. System settings have to be reloaded after a change to the variables or the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

#include "platform/Registry.h"
#include "platform/SystemSettings.h"
#include "platform/linux/LinuxTelephonyLocation.h"
#include "models/LocalTelephony.h"

namespace {

std::string S(const QString& aText) { return aText.toStdString(); }

// Keeps the pointers without copying the text, so the arguments must outlive the object, as the
// string literals used here do.
class TFixedLocation : public TTelephonyLocation {
 public:
  TFixedLocation(const char* aAreaCode, const char* aIsoCode) : mAreaCode(aAreaCode), mIsoCode(aIsoCode) {}
  QString AreaCode() const override { return QString::fromLatin1(mAreaCode); }
  QString CountryIsoCode() const override { return QString::fromLatin1(mIsoCode); }

 private:
  const char* mAreaCode;
  const char* mIsoCode;
};

TEST(LocalTelephony, AreaCodeLosesItsLeadingZeros) {
  const struct {
    const char* Stored;
    // Only zeros at the front are removed: "0102" keeps its inner zero, and "0" ends up empty.
    const char* Local;
  } cases[] = {{"020", "20"}, {"00030", "30"}, {"20", "20"}, {"0", ""}, {"", ""}, {"0102", "102"}};
  for (const auto& test : cases) {
    // Adds the current input to a failure message; the loop would otherwise not tell which case
    // failed.
    SCOPED_TRACE(test.Stored);
    EXPECT_EQ(S(LocalAreaCode(TFixedLocation(test.Stored, ""))), test.Local);
  }
}

TEST(LocalTelephony, CountryCodeOfTheUsersCountry) {
  const struct {
    const char* IsoCode;
    // Empty for a country without a known calling code. The lookup is case-sensitive, so "nl"
    // gives nothing where "NL" gives 31.
    const char* CallingCode;
  } cases[] = {
      {"NL", "31"}, {"BE", "32"}, {"DE", "49"}, {"US", "1"}, {"CA", "1"},  {"IE", "353"}, {"BR", "55"},
      {"GB", "44"}, {"AU", "61"}, {"CW", "599"}, {"RS", "381"}, {"ME", "382"},
      {"HR", "385"},  // Croatia, not Finland's 358
      {"PL", ""},   {"ZZ", ""},   {"", ""},    {"nl", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.IsoCode);
    EXPECT_EQ(S(LocalCountryCode(TFixedLocation("", test.IsoCode))), test.CallingCode);
  }
}

// Points the user store and the system settings at a temporary folder and
// puts the environment back afterwards.
class LinuxTelephonyLocation : public ::testing::Test {
 protected:
  // If the folder could not be made, gtest skips the test body but still runs the teardown, which
  // then finds nothing to restore.
  void SetUp() override {
    ASSERT_TRUE(mFolder.isValid());
    Replace("XDG_CONFIG_HOME", mFolder.path().toUtf8());
    Replace("RCT_SETTINGS_FILE", mFolder.filePath(QStringLiteral("settings.ini")).toUtf8());
    TSystemSettings::Reload();
  }

  void TearDown() override {
    // Backwards, so a variable replaced twice gets its first value back.
    for (auto saved = mSaved.rbegin(); saved != mSaved.rend(); ++saved) {
      // A variable that did not exist is removed again, because setting it to empty text would
      // leave a different environment behind.
      if (saved->second) qputenv(saved->first, *saved->second);
      else qunsetenv(saved->first);
    }
    TSystemSettings::Reload();
  }

  // Stores the old value before overwriting it. The name is kept as a pointer, so it should be a
  // literal.
  void Replace(const char* aName, const QByteArray& aValue) {
    mSaved.emplace_back(aName, qEnvironmentVariableIsSet(aName) ? std::optional(qgetenv(aName)) : std::nullopt);
    qputenv(aName, aValue);
  }

  void SetUserAreaCode(const QString& aValue) {
    ASSERT_TRUE(TRegistry::CurrentUser().WriteString(TLinuxTelephonyLocation::LocationKey(), "AreaCode", aValue));
  }

  void SetDefaultAreaCode(const QString& aValue) {
    QSettings file(mFolder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    file.setValue(QStringLiteral("DefaultAreaCode"), aValue);
    // The file must be written out before the reload, which would otherwise read the old contents.
    file.sync();
    TSystemSettings::Reload();
  }

  QTemporaryDir mFolder;
  // No value in the optional means that the variable was not set.
  std::vector<std::pair<const char*, std::optional<QByteArray>>> mSaved;
};

TEST_F(LinuxTelephonyLocation, UserStoreFollowsXdgConfigHome) {
  EXPECT_EQ(S(TRegistry::CurrentUser().File()), S(mFolder.path() + "/recognition-tool/registry.ini"));
  // Keeps the fallback below the home folder inside the temporary folder as well.
  Replace("HOME", mFolder.path().toUtf8());
  // An empty value counts as not set, and the relative path further down is ignored in the same
  // way.
  Replace("XDG_CONFIG_HOME", "");
  EXPECT_EQ(S(TRegistry::CurrentUser().File()), S(mFolder.path() + "/.config/recognition-tool/registry.ini"));
  Replace("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(S(TRegistry::CurrentUser().File()), S(mFolder.path() + "/.config/recognition-tool/registry.ini"));
}

TEST_F(LinuxTelephonyLocation, AreaCodeFromTheUserElseTheSystemDefault) {
  // Created once, before any code is stored. The later checks pass only because each call reads
  // the current settings.
  const TLinuxTelephonyLocation location;
  EXPECT_EQ(S(location.AreaCode()), "");
  EXPECT_EQ(S(LocalAreaCode()), "");

  SetDefaultAreaCode(QStringLiteral("010"));
  EXPECT_EQ(S(location.AreaCode()), "010");
  EXPECT_EQ(S(LocalAreaCode()), "10");

  SetUserAreaCode(QStringLiteral("020"));
  EXPECT_TRUE(QFile::exists(mFolder.filePath(QStringLiteral("recognition-tool/registry.ini"))));
  EXPECT_EQ(S(location.AreaCode()), "020");
  EXPECT_EQ(S(LocalAreaCode()), "20");

  // An empty user value does not hide the system default: "010" applies again and becomes "10".
  SetUserAreaCode(QString());
  EXPECT_EQ(S(LocalAreaCode()), "10");
}

TEST_F(LinuxTelephonyLocation, CountryFromTheLocalesTerritory) {
  const struct {
    const char* Locale;
    const char* IsoCode;
    const char* CallingCode;
  } cases[] = {
      {"nl_NL", "NL", "31"}, {"nl_BE", "BE", "32"}, {"de_DE", "DE", "49"}, {"en_US", "US", "1"},
      {"en_IE", "IE", "353"}, {"pt_BR", "BR", "55"}, {"en_GB", "GB", "44"}, {"hr_HR", "HR", "385"},
      {"pl_PL", "PL", ""},   {"C", "", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Locale);
    // The locale is passed in, so the outcome does not depend on the machine running the test. "C"
    // has no territory and gives no country, while "pl_PL" gives a country without a calling code.
    const TLinuxTelephonyLocation location{QLocale(QString::fromLatin1(test.Locale))};
    EXPECT_EQ(S(location.CountryIsoCode()), test.IsoCode);
    EXPECT_EQ(S(LocalCountryCode(location)), test.CallingCode);
  }
}

}  // namespace
