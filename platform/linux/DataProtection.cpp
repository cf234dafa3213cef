#include "platform/DataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemSettings.h"

namespace {

// blob = version tag, nonce, ciphertext, tag (AES-256-GCM, the version tag as
// associated data). Blobs of the first version ("RCP1", the stored key used
// directly) are not read: anyone with the machine key could open them.
const QByteArray kMagic = QByteArrayLiteral("RCP2");
// Names what the derived key is for, so it serves nothing else.
const QByteArray kKeyPurpose = QByteArrayLiteral("recognition-tool data protection RCP2");
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct TCipherDeleter {
  void operator()(EVP_CIPHER_CTX* aContext) const { EVP_CIPHER_CTX_free(aContext); }
};
using TCipher = std::unique_ptr<EVP_CIPHER_CTX, TCipherDeleter>;

struct TKdfDeleter {
  void operator()(EVP_KDF_CTX* aContext) const { EVP_KDF_CTX_free(aContext); }
};
using TKdf = std::unique_ptr<EVP_KDF_CTX, TKdfDeleter>;

QString DataHome() {
  const QString home = qEnvironmentVariable("XDG_DATA_HOME");
  return home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home;
}

QString KeyFile(TDataProtectionScope aScope) {
  return aScope == eDataProtectionScopeUser ? DataHome() + QStringLiteral("/recognition-tool/keys/user.key")
                                            : TSystemSettings::Value(QStringLiteral("MachineKeyFile"));
}

// A new key is written with its final mode from the start, and only once:
// two processes racing to make it agree on the first one written.
bool CreateKey(const QString& aPath, TDataProtectionScope aScope) {
  const QString folder = QFileInfo(aPath).absolutePath();
  if (!QDir().mkpath(folder)) return false;
  if (aScope == eDataProtectionScopeUser) ::chmod(QFile::encodeName(folder).constData(), 0700);
  unsigned char key[kKeyBytes];
  if (RAND_bytes(key, kKeyBytes) != 1) return false;
  const mode_t mode = aScope == eDataProtectionScopeUser ? 0600 : 0644;
  const int descriptor = ::open(QFile::encodeName(aPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor < 0) return errno == EEXIST;
  const bool written = ::write(descriptor, key, kKeyBytes) == kKeyBytes;
  OPENSSL_cleanse(key, kKeyBytes);
  ::close(descriptor);
  if (!written) QFile::remove(aPath);
  return written;
}

QByteArray ReadKey(TDataProtectionScope aScope, bool aCreate) {
  const QString path = KeyFile(aScope);
  if (path.isEmpty()) return {};
  if (aCreate && !QFileInfo::exists(path) && !CreateKey(path, aScope)) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray key = file.read(kKeyBytes + 1);
  return key.size() == kKeyBytes ? key : QByteArray();
}

const unsigned char* Bytes(const QByteArray& aData) { return reinterpret_cast<const unsigned char*>(aData.constData()); }

// The cipher key: HKDF-SHA256 over the stored key followed by the entropy (the
// stored key has a fixed length, so the two cannot be shifted into each
// other). The machine key is readable by every local user; with the entropy
// in the keying material a blob opens only for whoever holds both.
QByteArray CipherKey(const QByteArray& aStoredKey, const QByteArray& aEntropy) {
  EVP_KDF* hkdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
  TKdf context(hkdf ? EVP_KDF_CTX_new(hkdf) : nullptr);
  EVP_KDF_free(hkdf);
  if (!context) return {};
  QByteArray material = aStoredKey + aEntropy;
  QByteArray purpose = kKeyPurpose;
  char digest[] = "SHA256";
  const OSSL_PARAM parameters[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, material.data(), std::size_t(material.size())),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, purpose.data(), std::size_t(purpose.size())),
      OSSL_PARAM_construct_end(),
  };
  QByteArray key(kKeyBytes, 0);
  const bool derived =
      EVP_KDF_derive(context.get(), reinterpret_cast<unsigned char*>(key.data()), kKeyBytes, parameters) == 1;
  material.fill(0);
  if (!derived) key.fill(0);
  return derived ? key : QByteArray();
}

QByteArray KeyFor(TDataProtectionScope aScope, const QByteArray& aEntropy, bool aCreate) {
  QByteArray stored = ReadKey(aScope, aCreate);
  if (stored.isEmpty()) return {};
  const QByteArray key = CipherKey(stored, aEntropy);
  stored.fill(0);
  return key;
}

}  // namespace

QByteArray ProtectData(const QByteArray& aData, const QByteArray& aEntropy, TDataProtectionScope aScope) {
  QByteArray key = KeyFor(aScope, aEntropy, true);
  if (key.isEmpty()) return {};
  QByteArray nonce(kNonceBytes, 0);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1) return {};
  TCipher cipher(EVP_CIPHER_CTX_new());
  QByteArray ciphertext(aData.size(), 0);
  QByteArray tag(kTagBytes, 0);
  int length = 0;
  const bool sealed =
      cipher && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) == 1 &&
      EVP_EncryptUpdate(cipher.get(), nullptr, &length, Bytes(kMagic), int(kMagic.size())) == 1 &&
      EVP_EncryptUpdate(cipher.get(), reinterpret_cast<unsigned char*>(ciphertext.data()), &length, Bytes(aData),
                        int(aData.size())) == 1 &&
      EVP_EncryptFinal_ex(cipher.get(), nullptr, &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
  key.fill(0);
  return sealed ? kMagic + nonce + ciphertext + tag : QByteArray();
}

QByteArray UnprotectData(const QByteArray& aBlob, const QByteArray& aEntropy, TDataProtectionScope aScope) {
  if (aBlob.size() < kMagic.size() + kNonceBytes + kTagBytes || !aBlob.startsWith(kMagic)) return {};
  QByteArray key = KeyFor(aScope, aEntropy, false);
  if (key.isEmpty()) return {};
  const QByteArray nonce = aBlob.mid(kMagic.size(), kNonceBytes);
  const QByteArray ciphertext = aBlob.mid(kMagic.size() + kNonceBytes, aBlob.size() - kMagic.size() - kNonceBytes -
                                                                           kTagBytes);
  QByteArray tag = aBlob.right(kTagBytes);
  TCipher cipher(EVP_CIPHER_CTX_new());
  QByteArray plain(ciphertext.size(), 0);
  int length = 0;
  const bool opened =
      cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) == 1 &&
      EVP_DecryptUpdate(cipher.get(), nullptr, &length, Bytes(kMagic), int(kMagic.size())) == 1 &&
      EVP_DecryptUpdate(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, Bytes(ciphertext),
                        int(ciphertext.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(cipher.get(), nullptr, &length) == 1;
  key.fill(0);
  if (!opened) plain.fill(0);
  return opened ? plain : QByteArray();
}
