#include <QFile>
#include <gtest/gtest.h>

#include "app/session/SignInDataStore.h"
#include "comm/ProtectedText.h"
#include "tests/IsolatedUserEnvironment.h"

namespace {

class SignInDataStoreTest : public ::testing::Test {
 protected:
  TIsolatedUserEnvironment mEnvironment;
  TRegistry mRegistry = TRegistry::CurrentUser();
  TSignInDataStore mStore;
  const QString mKey = TSignInDataStore::ToolKey();
};

TEST_F(SignInDataStoreTest, TheToolKeyFollowsTheProductWord) {
  EXPECT_EQ(mKey, "Software\\Zandel\\Recognition Configuration Tool");
}

TEST_F(SignInDataStoreTest, NothingStoredGivesEmptyData) {
  const TSignInData data = mStore.LoadSignInData();
  EXPECT_FALSE(data.RememberMe);
  EXPECT_TRUE(data.Username.isEmpty());
  EXPECT_TRUE(data.Password.isEmpty());
  EXPECT_FALSE(mStore.LoadLanguageId().has_value());
}

TEST_F(SignInDataStoreTest, RememberedCredentialsRoundTripProtected) {
  mStore.SaveSignInData({true, "jan@example.nl", "Canary-Secret-1"});
  EXPECT_TRUE(mRegistry.ReadBool(mKey, "RememberMe"));
  EXPECT_NE(mRegistry.ReadString(mKey, "Password"), "Canary-Secret-1");
  const TSignInData data = mStore.LoadSignInData();
  EXPECT_TRUE(data.RememberMe);
  EXPECT_EQ(data.Username, "jan@example.nl");
  EXPECT_EQ(data.Password, "Canary-Secret-1");
  QFile file(mRegistry.File());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("Canary"));
}

TEST_F(SignInDataStoreTest, WithoutRememberMeThePasswordIsStoredEmpty) {
  mStore.SaveSignInData({true, "jan@example.nl", "first"});
  mStore.SaveSignInData({false, "jan@example.nl", "second"});
  EXPECT_TRUE(mRegistry.ValueExists(mKey, "Password"));
  EXPECT_EQ(mRegistry.ReadString(mKey, "Password", "x"), "");
  EXPECT_EQ(mRegistry.ReadString(mKey, "Username"), "jan@example.nl");
  EXPECT_TRUE(mStore.LoadSignInData().Password.isEmpty());
}

TEST_F(SignInDataStoreTest, TheLegacyKeyIsTakenOverAndDeleted) {
  mStore.SaveSignInData({false, "tool@example.nl", ""});
  mStore.SaveLegacySignInData("client@example.nl", "client-secret");
  const TSignInData data = mStore.LoadSignInData();
  EXPECT_TRUE(data.RememberMe);
  EXPECT_EQ(data.Username, "client@example.nl");
  EXPECT_EQ(data.Password, "client-secret");
  EXPECT_FALSE(mRegistry.KeyExists(TSignInDataStore::LegacyKey()));
  // Next start: the tool's own key again.
  EXPECT_EQ(mStore.LoadSignInData().Username, "tool@example.nl");
}

TEST_F(SignInDataStoreTest, ClearDeletesExactlyTheSignInValues) {
  mStore.SaveSignInData({true, "jan@example.nl", "secret"});
  for (const char* name : {"Email", "RefreshToken", "Site"}) mRegistry.WriteString(mKey, name, "x");
  mStore.SaveLanguageId(19);
  mStore.SaveSessionCookie("cookie");
  mStore.ClearSignInData();
  for (const char* name : {"RememberMe", "Username", "Password", "Email", "RefreshToken", "Site"})
    EXPECT_FALSE(mRegistry.ValueExists(mKey, name)) << name;
  EXPECT_EQ(mStore.LoadLanguageId(), 19);
  EXPECT_EQ(mStore.LoadSessionCookie(), "cookie");
}

TEST_F(SignInDataStoreTest, SessionCookieAndLanguage) {
  mStore.SaveSessionCookie("Canary-Cookie");
  EXPECT_EQ(mStore.LoadSessionCookie(), "Canary-Cookie");
  EXPECT_NE(mRegistry.ReadString(mKey, "SessionCookie"), "Canary-Cookie");
  mStore.SaveSessionCookie("");
  EXPECT_EQ(mStore.LoadSessionCookie(), "");
  mStore.SaveLanguageId(7);
  EXPECT_EQ(mStore.LoadLanguageId(), 7);
}

TEST_F(SignInDataStoreTest, TheExtraPassIsProtectedForTheMachine) {
  const QString text = QStringLiteral("{0B7C1A4E-2F0D-4C59-9A5E-5C1E2B3D4F60}");
  mStore.SavePipeExtraPass(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  const QString stored = mRegistry.ReadString(mKey, "ExtraPass");
  EXPECT_EQ(UnprotectText(stored, eDataProtectionScopeMachine, EntropySetting("ExtraPassEntropy")), text);
  EXPECT_TRUE(UnprotectText(stored, eDataProtectionScopeUser).isEmpty());
}

TEST_F(SignInDataStoreTest, TestValuesReplaceTheFirstSixWhenStored) {
  TVantiro2014CommunicationIdentifierValueRecordArray fields = {
      {"Caller number", "0123456789"}, {"Caller name", "John Doe"}, {"Device number", "100"},
      {"Device name", "Device 100"},   {"Ddi number", "200"},       {"Ddi name", "Support"},
      {"Start time", "now"},           {"Application name", ""}};
  const auto samples = fields;
  mStore.LoadTestScriptValues(fields);
  EXPECT_EQ(fields, samples);  // nothing stored: the samples stay

  auto changed = samples;
  SetIdentifierValue(changed, "Caller number", "+31201234567");
  SetIdentifierValue(changed, "Ddi name", "Sales");
  mStore.SaveTestScriptValues(changed);
  EXPECT_EQ(mRegistry.ReadString(mKey + "\\TestScriptValues", "Number"), "+31201234567");
  EXPECT_EQ(mRegistry.ReadString(mKey + "\\TestScriptValues", "DDIName"), "Sales");
  mRegistry.DeleteValue(mKey + "\\TestScriptValues", "DeviceName");
  auto loaded = samples;
  mStore.LoadTestScriptValues(loaded);
  EXPECT_EQ(GetIdentifierValue(loaded, "Caller number").Text(), "+31201234567");
  EXPECT_EQ(GetIdentifierValue(loaded, "Ddi name").Text(), "Sales");
  EXPECT_EQ(GetIdentifierValue(loaded, "Device name").Text(), "");  // a missing value reads as empty
  EXPECT_EQ(GetIdentifierValue(loaded, "Start time").Text(), "now");
  EXPECT_EQ(loaded.size(), 8);
}

}  // namespace
