#include "comm/corwyn/CorwynTrust.h"

#include <QSet>
#include <QStringList>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "comm/CurlTransport.h"

namespace CorwynTrust {

namespace {

std::mutex gMutex;
QSet<QByteArray> gFingerprints;  // upper-case hex, no separators
// The bundle as OpenSSL holds it, made once per trust setting and shared by
// every connection: parsing the system's bundle costs more than a handshake.
X509_STORE* gStore = nullptr;

X509_STORE* BuildStore(const QByteArray& aBundle) {
  X509_STORE* store = X509_STORE_new();
  BIO* bio = BIO_new_mem_buf(aBundle.constData(), int(aBundle.size()));
  STACK_OF(X509_INFO)* entries = bio ? PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr) : nullptr;
  for (int i = 0; store && entries && i < sk_X509_INFO_num(entries); ++i) {
    const X509_INFO* entry = sk_X509_INFO_value(entries, i);
    if (entry->x509) X509_STORE_add_cert(store, entry->x509);
    if (entry->crl) X509_STORE_add_crl(store, entry->crl);
  }
  sk_X509_INFO_pop_free(entries, X509_INFO_free);
  BIO_free(bio);
  return store;
}

void ReplaceStore(X509_STORE* aStore) {
  X509_STORE_free(gStore);
  gStore = aStore;
}

// Chain errors that only say "nobody we trust vouches for this certificate".
// A whitelisted certificate may overcome these, never an expired or
// malformed one, and the host name is still checked afterwards.
bool IsUntrustedChainError(int aError) {
  switch (aError) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
      return true;
    default:
      return false;
  }
}

QByteArray Digest(X509* aCertificate, const EVP_MD* aType) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (X509_digest(aCertificate, aType, digest, &length) != 1) return {};
  return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex().toUpper();
}

bool IsWhitelisted(X509* aCertificate) {
  if (!aCertificate) return false;
  std::lock_guard lock(gMutex);
  if (gFingerprints.isEmpty()) return false;
  return gFingerprints.contains(Digest(aCertificate, EVP_sha256())) ||
         gFingerprints.contains(Digest(aCertificate, EVP_sha1()));
}

int VerifyCallback(int aPreverified, X509_STORE_CTX* aContext) {
  if (aPreverified) return 1;
  if (!IsUntrustedChainError(X509_STORE_CTX_get_error(aContext))) return 0;
  // The server's own certificate decides, whichever link of its chain failed.
  if (!IsWhitelisted(X509_STORE_CTX_get0_cert(aContext))) return 0;
  X509_STORE_CTX_set_error(aContext, X509_V_OK);
  return 1;
}

QByteArray NormalisedFingerprint(const QString& aText) {
  QByteArray hex;
  for (const QChar c : aText.trimmed())
    if (c.isLetterOrNumber()) hex += char(c.toUpper().unicode());
  return hex;
}

}  // namespace

void Set(const QString& aTrustFile, const QString& aWhitelistedFingerprints) {
  X509_STORE* store = BuildStore(CurlTransport::CaBundle(aTrustFile));
  QSet<QByteArray> fingerprints;
  for (const QString& entry : aWhitelistedFingerprints.split(u',')) {
    const QByteArray fingerprint = NormalisedFingerprint(entry);
    if (!fingerprint.isEmpty()) fingerprints.insert(fingerprint);
  }
  std::lock_guard lock(gMutex);
  gFingerprints = fingerprints;
  ReplaceStore(store);
}

bool Apply(SSL_CTX* aContext) {
  X509_STORE* store = nullptr;
  {
    std::lock_guard lock(gMutex);
    if (!gStore) gStore = BuildStore(CurlTransport::CaBundle({}));
    if (gStore && X509_STORE_up_ref(gStore) == 1) store = gStore;
  }
  if (!store) return false;
  // The context takes a reference of its own; a later Set() leaves it whole.
  SSL_CTX_set1_cert_store(aContext, store);
  X509_STORE_free(store);
  SSL_CTX_set_verify(aContext, SSL_CTX_get_verify_mode(aContext), VerifyCallback);
  return true;
}

}  // namespace CorwynTrust
