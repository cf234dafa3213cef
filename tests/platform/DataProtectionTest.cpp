/*
 * Protects secrets under the user's or the machine's key and checks that they come back only with
 * the same scope, entropy and key. The tests work from two sides: through the protecting and
 * unprotecting calls, and through OpenSSL directly with the key file read from disk, which shows
 * what the stored key alone can reveal. TBlobParts cuts a blob for that second side, and
 * FirstVersionBlob builds the old format that must no longer open. A key file exists only once
 * something has been protected in its scope, so tests call ProtectData before they read it.
 */
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <memory>

#include "comm/ProtectedText.h"
#include "platform/DataProtection.h"
#include "platform/Registry.h"
#include "tests/IsolatedUserEnvironment.h"

namespace {

// Together with the 4-byte version tag, nonce and tag add 32 bytes to a plaintext; the ciphertext
// itself is as long as the plaintext.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

// OpenSSL wants unsigned char pointers. The constness of the argument picks the overload: this one
// only reads, the other goes through data(), which detaches a shared array first, so that writing
// cannot change another copy.
const unsigned char* Bytes(const QByteArray& aData) { return reinterpret_cast<const unsigned char*>(aData.constData()); }
unsigned char* Bytes(QByteArray& aData) { return reinterpret_cast<unsigned char*>(aData.data()); }

// Lets a unique_ptr own the context, so the early returns below free it as well.
struct TCipherDeleter {
  void operator()(EVP_CIPHER_CTX* aContext) const { EVP_CIPHER_CTX_free(aContext); }
};
using TCipher = std::unique_ptr<EVP_CIPHER_CTX, TCipherDeleter>;

// A blob as an outsider sees it: a 4-byte version tag, the nonce, the
// ciphertext and the GCM tag.
struct TBlobParts {
  // The blob must hold at least 32 bytes, as the length is not checked here. A 13-byte secret
  // gives a 45-byte blob: version at 0 to 3, nonce at 4 to 15, ciphertext at 16 to 28 and tag at
  // 29 to 44.
  explicit TBlobParts(const QByteArray& aBlob)
      : Version(aBlob.left(4)),
        Nonce(aBlob.mid(4, kNonceBytes)),
        Ciphertext(aBlob.mid(4 + kNonceBytes, aBlob.size() - 4 - kNonceBytes - kTagBytes)),
        Tag(aBlob.right(kTagBytes)) {}
  QByteArray Version, Nonce, Ciphertext, Tag;
};

// What anyone holding the stored key can try: AES-256-GCM with that key as it
// is, the given associated data. Empty when the tag does not verify.
QByteArray OpenWithRawKey(const QByteArray& aKey, const TBlobParts& aParts, const QByteArray& aAssociated) {
  // The order of the calls matters to GCM: key and nonce first, then the associated data (passed
  // with a null output), then the ciphertext. The expected tag has to be set before the final
  // call, which is the one that verifies it.
  TCipher cipher(EVP_CIPHER_CTX_new());
  QByteArray plain(aParts.Ciphertext.size(), 0);
  // A copy, because the control call takes a pointer to non-const data.
  QByteArray tag = aParts.Tag;
  int length = 0;
  if (EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(aKey), Bytes(aParts.Nonce)) != 1 ||
      EVP_DecryptUpdate(cipher.get(), nullptr, &length, Bytes(aAssociated), int(aAssociated.size())) != 1 ||
      EVP_DecryptUpdate(cipher.get(), Bytes(plain), &length, Bytes(aParts.Ciphertext), int(aParts.Ciphertext.size())) !=
          1 ||
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(cipher.get(), nullptr, &length) != 1)
    return {};
  // Decryption has filled this before the tag was verified, so it is handed out only after the
  // final call succeeded.
  return plain;
}

// GCM's keystream is AES-CTR from the nonce with the counter at 2: this reads
// the ciphertext with the raw key, skipping the tag check altogether.
QByteArray KeystreamWithRawKey(const QByteArray& aKey, const TBlobParts& aParts) {
  TCipher cipher(EVP_CIPHER_CTX_new());
  // A 12-byte nonce and a 4-byte big-endian counter make up the 16-byte CTR block. GCM spends
  // counter 1 on masking the tag, so the data starts at 2.
  const QByteArray counter = aParts.Nonce + QByteArray::fromHex("00000002");
  QByteArray plain(aParts.Ciphertext.size(), 0);
  int length = 0;
  if (EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_ctr(), nullptr, Bytes(aKey), Bytes(counter)) != 1 ||
      EVP_DecryptUpdate(cipher.get(), Bytes(plain), &length, Bytes(aParts.Ciphertext), int(aParts.Ciphertext.size())) !=
          1)
    return {};
  // CTR is a stream mode: the update call already delivers each byte, and no final call is needed.
  return plain;
}

// A blob of the first version: the stored key used directly, the entropy only
// as associated data.
QByteArray FirstVersionBlob(const QByteArray& aKey, const QByteArray& aPlain, const QByteArray& aEntropy) {
  // The nonce is random for each blob and stored in it, since reading needs the same one.
  QByteArray nonce(kNonceBytes, 0);
  RAND_bytes(Bytes(nonce), kNonceBytes);
  TCipher cipher(EVP_CIPHER_CTX_new());
  QByteArray ciphertext(aPlain.size(), 0);
  QByteArray tag(kTagBytes, 0);
  int length = 0;
  EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(aKey), Bytes(nonce));
  EVP_EncryptUpdate(cipher.get(), nullptr, &length, Bytes(aEntropy), int(aEntropy.size()));
  EVP_EncryptUpdate(cipher.get(), Bytes(ciphertext), &length, Bytes(aPlain), int(aPlain.size()));
  EVP_EncryptFinal_ex(cipher.get(), nullptr, &length);
  // The tag can be fetched only after the final call has finished the computation. The return
  // codes are not looked at here; the test that uses this blob first opens it with OpenWithRawKey
  // to prove it well made.
  EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data());
  // The four-character version puts the fields at the offsets where TBlobParts cuts them.
  return QByteArrayLiteral("RCP1") + nonce + ciphertext + tag;
}

class DataProtectionTest : public ::testing::Test {
 protected:
  // Returns an empty array while the scope has no key file yet. Callers therefore assert the size
  // of 32 before they use the key, as OpenSSL would read past the end of a shorter one.
  QByteArray StoredKey(TDataProtectionScope aScope) const {
    QFile file(QString::fromUtf8(mEnvironment.Path(aScope == eDataProtectionScopeUser
                                                       ? "data/recognition-tool/keys/user.key"
                                                       : "machine/machine.key")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TIsolatedUserEnvironment mEnvironment;
};

struct TScopeCase {
  const char* Name;
  TDataProtectionScope Scope;
  const char* EntropyHex;  // empty: none
};

// GoogleTest finds this overload by argument lookup and prints the case's name in messages instead
// of the struct's raw bytes.
void PrintTo(const TScopeCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

const TScopeCase kScopeCases[] = {
    {"UserWithEntropy", eDataProtectionScopeUser, "7A3E9C15B4D2608F"},
    {"UserWithoutEntropy", eDataProtectionScopeUser, ""},
    {"MachineWithEntropy", eDataProtectionScopeMachine, "5E2B8D41C7A9063F"},
    {"MachineWithoutEntropy", eDataProtectionScopeMachine, ""},
};

// Takes the isolated environment from the plain fixture and the parameter from WithParamInterface,
// so the TEST_F and TEST_P tests share one setup.
class DataProtectionScopeTest : public DataProtectionTest, public ::testing::WithParamInterface<TScopeCase> {
 protected:
  TDataProtectionScope Scope() const { return GetParam().Scope; }
  QByteArray Entropy() const { return QByteArray::fromHex(GetParam().EntropyHex); }
};

TEST_P(DataProtectionScopeTest, RoundTripsWithTheSameScopeAndEntropyOnly) {
  const QByteArray secret = "correct horse battery staple";
  const QByteArray blob = ProtectData(secret, Entropy(), Scope());
  ASSERT_FALSE(blob.isEmpty());
  EXPECT_EQ(UnprotectData(blob, Entropy(), Scope()), secret);
  EXPECT_TRUE(UnprotectData(blob, Entropy() + 'x', Scope()).isEmpty());
  const QString text = QStringLiteral("{\"Event\":\"KeepAliveEvent\"}");
  // The text calls take the scope before the entropy, the byte calls the entropy before the scope.
  EXPECT_EQ(UnprotectText(ProtectText(text, Scope(), Entropy()), Scope(), Entropy()), text);
}

// Every local user may read the machine key: the entropy must be needed to
// read a blob, not only to pass its tag check.
TEST_P(DataProtectionScopeTest, AesWithTheRawStoredKeyDoesNotOpenABlob) {
  const QByteArray secret = "Canary-secret-of-the-extra-pass";
  // Must come before StoredKey, because protecting is what creates the key file in the fresh
  // environment.
  const TBlobParts parts(ProtectData(secret, Entropy(), Scope()));
  const QByteArray key = StoredKey(Scope());
  ASSERT_EQ(key.size(), 32);
  // The obvious guesses for the associated data: the entropy, as the first version used it,
  // nothing at all, and the version tag.
  for (const QByteArray& associated : {Entropy(), QByteArray(), parts.Version}) {
    EXPECT_TRUE(OpenWithRawKey(key, parts, associated).isEmpty()) << associated.toHex().toStdString();
  }
  const QByteArray keystreamRead = KeystreamWithRawKey(key, parts);
  // The size is checked first, because an empty result from a failed decryption would also differ
  // from the secret and let the next check pass for the wrong reason.
  ASSERT_EQ(keystreamRead.size(), secret.size());
  EXPECT_NE(keystreamRead, secret);
}

TEST_P(DataProtectionScopeTest, BlobsOfTheFirstVersionReadAsEmpty) {
  // Only the side effect counts: the old blob has to be sealed with the very key that
  // UnprotectData will find, so that a wrong key cannot explain the refusal.
  ProtectData("make the key", {}, Scope());
  const QByteArray key = StoredKey(Scope());
  ASSERT_EQ(key.size(), 32);
  const QByteArray secret = "an old secret";
  const QByteArray old = FirstVersionBlob(key, secret, Entropy());
  ASSERT_EQ(OpenWithRawKey(key, TBlobParts(old), Entropy()), secret);  // a well-made old blob
  EXPECT_TRUE(UnprotectData(old, Entropy(), Scope()).isEmpty());
  EXPECT_TRUE(UnprotectText(MimeBase64(old), Scope(), Entropy()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scopes, DataProtectionScopeTest, ::testing::ValuesIn(kScopeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(DataProtectionTest, WhatIsProtectedOnlyComesBackTheSameWay) {
  const QByteArray secret = "correct horse battery staple";
  const QByteArray entropy = QByteArray::fromHex("7A3E9C15B4D2608F");
  for (const auto scope : {eDataProtectionScopeUser, eDataProtectionScopeMachine}) {
    SCOPED_TRACE(scope);
    const QByteArray blob = ProtectData(secret, entropy, scope);
    ASSERT_FALSE(blob.isEmpty());
    EXPECT_FALSE(blob.contains(secret));
    EXPECT_NE(ProtectData(secret, entropy, scope), blob);  // a fresh nonce every time
    EXPECT_EQ(UnprotectData(blob, entropy, scope), secret);

    const auto otherScope = scope == eDataProtectionScopeUser ? eDataProtectionScopeMachine : eDataProtectionScopeUser;
    // Makes sure the other scope has a key, so the refusal below comes from a key that does not
    // fit and not from a missing one.
    ProtectData("make the other key", {}, otherScope);
    EXPECT_TRUE(UnprotectData(blob, entropy, otherScope).isEmpty());
    EXPECT_TRUE(UnprotectData(blob, "other entropy", scope).isEmpty());
    EXPECT_TRUE(UnprotectData(blob, {}, scope).isEmpty());
    // One position for each part of the blob. The 28-byte secret gives 60 bytes, so these are 0 in
    // the version tag, 5 in the nonce, 30 in the ciphertext and 59 in the GCM tag.
    for (const int position : {0, 5, int(blob.size()) / 2, int(blob.size()) - 1}) {
      QByteArray tampered = blob;
      // Flipping a single bit guarantees a changed byte, whatever its value was.
      tampered[position] = char(tampered[position] ^ 0x01);
      EXPECT_TRUE(UnprotectData(tampered, entropy, scope).isEmpty()) << position;
    }
    // Ten bytes end inside the nonce, too short for even an empty secret. Such input and an empty
    // blob must give an empty result, not a read beyond the end.
    EXPECT_TRUE(UnprotectData(blob.left(10), entropy, scope).isEmpty());
    EXPECT_TRUE(UnprotectData({}, entropy, scope).isEmpty());
  }
}

TEST_F(DataProtectionTest, KeysAreMadeOnceWithTheirModes) {
  ProtectData("x", {}, eDataProtectionScopeUser);
  ProtectData("x", {}, eDataProtectionScopeMachine);
  struct stat userKey {};
  ASSERT_EQ(stat(mEnvironment.Path("data/recognition-tool/keys/user.key").constData(), &userKey), 0);
  // The mask drops the file type from the mode. The user's key is for its owner alone, as is its
  // folder, while the machine key is readable by every account because the programs of all users
  // share it.
  EXPECT_EQ(userKey.st_mode & 0777, 0600u);
  struct stat keyFolder {};
  ASSERT_EQ(stat(mEnvironment.Path("data/recognition-tool/keys").constData(), &keyFolder), 0);
  EXPECT_EQ(keyFolder.st_mode & 0777, 0700u);
  struct stat machineKey {};
  ASSERT_EQ(stat(mEnvironment.Path("machine/machine.key").constData(), &machineKey), 0);
  EXPECT_EQ(machineKey.st_mode & 0777, 0644u);

  // A lost key makes old blobs unreadable instead of wrong.
  const QByteArray blob = ProtectData("secret", {}, eDataProtectionScopeUser);
  ASSERT_TRUE(QFile::remove(QString::fromUtf8(mEnvironment.Path("data/recognition-tool/keys/user.key"))));
  EXPECT_TRUE(UnprotectData(blob, {}, eDataProtectionScopeUser).isEmpty());
}

TEST_F(DataProtectionTest, StoredTextsAreMimeBase64AndNeverClear) {
  // Long enough to force a line break: even at one byte a character, 78 characters and 32 bytes of
  // overhead make 110 bytes, which is 148 characters of base64 against a limit of 76 a line. The
  // accented letter checks that text outside ASCII survives.
  const QString password = QStringLiteral("Canary-Pa55word-\u00E9-") + QString(60, u'x');
  const QString stored = ProtectText(password, eDataProtectionScopeUser);
  ASSERT_FALSE(stored.isEmpty());
  for (const QString& line : stored.split(QStringLiteral("\r\n"))) EXPECT_LE(line.size(), 76);
  EXPECT_TRUE(stored.contains(QStringLiteral("\r\n")));  // long enough to need a second line
  EXPECT_EQ(UnprotectText(stored, eDataProtectionScopeUser), password);
  EXPECT_TRUE(UnprotectText(stored, eDataProtectionScopeMachine).isEmpty());
  EXPECT_TRUE(UnprotectText(QStringLiteral("not base64 at all!"), eDataProtectionScopeUser).isEmpty());

  // Goes through the registry's file to see what really reaches the disk; the word Canary marks
  // the password and must not turn up there.
  TRegistry user = TRegistry::CurrentUser();
  ASSERT_TRUE(user.WriteString("Software\\Test", "Password", stored));
  QFile file(user.File());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray contents = file.readAll();
  EXPECT_FALSE(contents.contains("Canary"));
  EXPECT_FALSE(QString::fromUtf8(contents).contains(QStringLiteral("Canary")));
}

TEST_F(DataProtectionTest, TheEntropySettingIsPartOfTheSecret) {
  const QString stored = ProtectText(QStringLiteral("secret"), eDataProtectionScopeUser);
  // Neither text call names an entropy, so changing this setting in between is the only difference
  // between protecting and reading.
  mEnvironment.WriteSetting("SecretEntropy", "0011223344556677");
  EXPECT_TRUE(UnprotectText(stored, eDataProtectionScopeUser).isEmpty());
}

}  // namespace
