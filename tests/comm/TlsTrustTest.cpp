#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "comm/TlsTrust.h"
#include "tests/comm/TransportEnvironment.h"

namespace {

// The DER form of the first certificate of a PEM file; empty when unreadable.
QByteArray DerOf(const QString& aPemFile) {
  QFile file(aPemFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray pem = file.readAll();
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!certificate) return {};
  unsigned char* der = nullptr;
  const int length = i2d_X509(certificate, &der);
  X509_free(certificate);
  if (length <= 0) return {};
  QByteArray result(reinterpret_cast<const char*>(der), length);
  OPENSSL_free(der);
  return result;
}

// Whether the embedded browser may be overruled decides on these answers: a
// regression to "accept" here would let any certificate through.
class TlsTrustTest : public ::testing::Test {
 protected:
  void SetUp() override { UseBuiltLibrary(); }  // TlsTrustFile: the development CA
};

TEST_F(TlsTrustTest, TheTrustFilesAuthorityVerifiesForTheNamesItsCertificateCarries) {
  const QByteArray server = DerOf(DevSigningFile("tls.crt"));
  ASSERT_FALSE(server.isEmpty());
  EXPECT_TRUE(TlsTrust::VerifiesAgainstTrustFile({server}, "localhost"));
  EXPECT_TRUE(TlsTrust::VerifiesAgainstTrustFile({server}, "127.0.0.1"));
}

TEST_F(TlsTrustTest, AnotherHostNameIsRefused) {
  const QByteArray server = DerOf(DevSigningFile("tls.crt"));
  ASSERT_FALSE(server.isEmpty());
  for (const char* host : {"wronghost.test", "localhost.evil.test", "127.0.0.2", "*.localhost", ""})
    EXPECT_FALSE(TlsTrust::VerifiesAgainstTrustFile({server}, QString::fromLatin1(host))) << host;
}

TEST_F(TlsTrustTest, AnotherAuthorityIsRefused) {
  QTemporaryDir otherCa;
  ASSERT_TRUE(RunDevSigning({"init", otherCa.path(), "Somebody Else's CA"}));
  const QByteArray stranger = DerOf(otherCa.filePath("tls.crt"));
  ASSERT_FALSE(stranger.isEmpty());
  EXPECT_FALSE(TlsTrust::VerifiesAgainstTrustFile({stranger}, "localhost"));
  // Its own authority sent along in the chain does not make it trusted.
  EXPECT_FALSE(TlsTrust::VerifiesAgainstTrustFile({stranger, DerOf(otherCa.filePath("ca.crt"))}, "localhost"));
  EXPECT_FALSE(TlsTrust::VerifiesAgainstTrustFile({}, "localhost"));
}

}  // namespace
