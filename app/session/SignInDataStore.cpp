/*
 * Maps the tool's remembered values to registry values under ToolKey, with the test call values in
 * a subkey. The password and session cookie are protected for the user, while the pipe extra pass
 * is protected for the machine with added entropy. Loading must use the same scope as saving, or
 * the text cannot be recovered.
 */
#include "app/session/SignInDataStore.h"

#include <array>

#include "app/branding/BrandingValues.h"
#include "comm/ProtectedText.h"

namespace {

// Registry value name of each test call value, with its call field.
struct TTestValue {
  const char* Name;
  const char* CallField;
};
// Name is the stored registry value and CallField the identifier looked up in the call fields.
// Load and save both walk this table, so a changed Name loses touch with values already stored.
constexpr std::array<TTestValue, 6> kTestValues = {{{"Number", "Caller number"},
                                                    {"NumberName", "Caller name"},
                                                    {"Device", "Device number"},
                                                    {"DeviceName", "Device name"},
                                                    {"DDI", "Ddi number"},
                                                    {"DDIName", "Ddi name"}}};

QString TestValuesKey() { return TSignInDataStore::ToolKey() + QStringLiteral("\\TestScriptValues"); }

}  // namespace

TSignInDataStore::TSignInDataStore(TRegistry aRegistry) : mRegistry(std::move(aRegistry)) {}

QString TSignInDataStore::ToolKey() {
  return QStringLiteral("Software\\") + TBrandingValues::Current().Product +
         QStringLiteral("\\Recognition Configuration Tool");
}

// The hand-over key wins over the tool's own key and counts as remembered. It is deleted once
// read, so a second call falls through to ToolKey, and the values last only if the caller saves
// them.
TSignInData TSignInDataStore::LoadSignInData() {
  TSignInData data;
  if (mRegistry.KeyExists(LegacyKey())) {
    data.RememberMe = true;
    data.Username = mRegistry.ReadString(LegacyKey(), "Username");
    data.Password = UnprotectText(mRegistry.ReadString(LegacyKey(), "Password"), eDataProtectionScopeUser);
    mRegistry.DeleteKey(LegacyKey());
  } else if (mRegistry.KeyExists(ToolKey())) {
    data.RememberMe = mRegistry.ReadBool(ToolKey(), "RememberMe");
    data.Username = mRegistry.ReadString(ToolKey(), "Username");
    data.Password = UnprotectText(mRegistry.ReadString(ToolKey(), "Password"), eDataProtectionScopeUser);
  }
  return data;
}

// Without RememberMe the user name is still written, but an empty password overwrites any earlier
// one.
void TSignInDataStore::SaveSignInData(const TSignInData& aData) {
  mRegistry.WriteBool(ToolKey(), "RememberMe", aData.RememberMe);
  mRegistry.WriteString(ToolKey(), "Username", aData.Username);
  mRegistry.WriteString(ToolKey(), "Password",
                        aData.RememberMe ? ProtectText(aData.Password, eDataProtectionScopeUser) : QString());
}

// Deletes the named values rather than the whole key, so the language, session cookie, extra pass
// and test values stay.
void TSignInDataStore::ClearSignInData() {
  if (!mRegistry.KeyExists(ToolKey())) return;
  for (const char* name : {"RememberMe", "Username", "Password", "Email", "RefreshToken", "Site"})
    mRegistry.DeleteValue(ToolKey(), QString::fromLatin1(name));
}

void TSignInDataStore::SaveLegacySignInData(const QString& aUsername, const QString& aPassword) {
  mRegistry.WriteString(LegacyKey(), "Username", aUsername);
  mRegistry.WriteString(LegacyKey(), "Password", ProtectText(aPassword, eDataProtectionScopeUser));
}

// An empty result tells "no language chosen yet" apart from a stored number.
std::optional<qint32> TSignInDataStore::LoadLanguageId() const {
  if (!mRegistry.ValueExists(ToolKey(), "LanguageId")) return std::nullopt;
  return mRegistry.ReadInteger(ToolKey(), "LanguageId", 9);
}

void TSignInDataStore::SaveLanguageId(qint32 aLanguageId) { mRegistry.WriteInteger(ToolKey(), "LanguageId", aLanguageId); }

QString TSignInDataStore::LoadSessionCookie() const {
  return UnprotectText(mRegistry.ReadString(ToolKey(), "SessionCookie"), eDataProtectionScopeUser);
}

void TSignInDataStore::SaveSessionCookie(const QString& aCookie) {
  // An empty cookie is stored as plain empty text, which clears the earlier one without protecting
  // anything.
  mRegistry.WriteString(ToolKey(), "SessionCookie",
                        aCookie.isEmpty() ? QString() : ProtectText(aCookie, eDataProtectionScopeUser));
}

void TSignInDataStore::SavePipeExtraPass(const QByteArray& aExtraPass) {
  // Reverses the packing in TSession::CreatePipeExtraPass: 76 bytes become 38 characters again.
  // The byte count must be even, as half a character would be dropped.
  const QString text(reinterpret_cast<const QChar*>(aExtraPass.constData()), aExtraPass.size() / 2);
  mRegistry.WriteString(ToolKey(), "ExtraPass",
                        ProtectText(text, eDataProtectionScopeMachine, EntropySetting("ExtraPassEntropy")));
}

// The key's presence decides for all six: once it exists, a value missing from it replaces its
// sample with empty text.
void TSignInDataStore::LoadTestScriptValues(TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields) const {
  // Without stored values the samples stay: a first start should not blank them.
  if (!mRegistry.KeyExists(TestValuesKey())) return;
  for (const TTestValue& value : kTestValues)
    SetIdentifierValue(aCallFields, QString::fromLatin1(value.CallField),
                       mRegistry.ReadString(TestValuesKey(), QString::fromLatin1(value.Name)));
}

void TSignInDataStore::SaveTestScriptValues(const TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields) {
  for (const TTestValue& value : kTestValues)
    mRegistry.WriteString(TestValuesKey(), QString::fromLatin1(value.Name),
                          GetIdentifierValue(aCallFields, QString::fromLatin1(value.CallField)).Text());
}
