#include "platform/CodeSignature.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/SystemSettings.h"

namespace {

template <typename T, void (*Free)(T*)>
struct TOpenSslDeleter {
  void operator()(T* aObject) const { Free(aObject); }
};
using TBio = std::unique_ptr<BIO, TOpenSslDeleter<BIO, BIO_free_all>>;
using TCms = std::unique_ptr<CMS_ContentInfo, TOpenSslDeleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using TStore = std::unique_ptr<X509_STORE, TOpenSslDeleter<X509_STORE, X509_STORE_free>>;

void FreeCertificates(STACK_OF(X509) * aCertificates) { sk_X509_pop_free(aCertificates, X509_free); }
void FreeSignerList(STACK_OF(X509) * aCertificates) { sk_X509_free(aCertificates); }
using TCertificates = std::unique_ptr<STACK_OF(X509), TOpenSslDeleter<STACK_OF(X509), FreeCertificates>>;
using TSigners = std::unique_ptr<STACK_OF(X509), TOpenSslDeleter<STACK_OF(X509), FreeSignerList>>;

// Every queued error with its detail ("Verify error:certificate has expired"),
// so a refused signature says why.
QString OpenSslError() {
  QStringList errors;
  const char* data = nullptr;
  int flags = 0;
  while (const unsigned long code = ERR_get_error_all(nullptr, nullptr, nullptr, &data, &flags)) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    QString error = QString::fromLatin1(text);
    if (data && (flags & ERR_TXT_STRING) && *data) error += QStringLiteral(" (") + QString::fromUtf8(data) + u')';
    errors.append(error);
  }
  return errors.isEmpty() ? QStringLiteral("unknown error") : errors.join(QStringLiteral("; "));
}

TCodeSignature Failure(const QString& aError) {
  TCodeSignature result;
  result.Error = aError;
  return result;
}

QString CommonName(X509* aCertificate) {
  char name[256] = {};
  const int length = X509_NAME_get_text_by_NID(X509_get_subject_name(aCertificate), NID_commonName, name, sizeof name);
  return length > 0 ? QString::fromUtf8(name, length) : QString();
}

}  // namespace

TCodeSignature VerifyCodeSignature(const QString& aFile, const QString& aTrustFile) {
  QFile content(aFile);
  QFile signature(aFile + QStringLiteral(".sig"));
  if (!content.open(QIODevice::ReadOnly)) return Failure(QStringLiteral("cannot read ") + aFile);
  if (!signature.open(QIODevice::ReadOnly)) return Failure(QStringLiteral("no signature beside ") + aFile);
  return VerifyCodeSignatureData(content.readAll(), signature.readAll(), aTrustFile);
}

TCodeSignature VerifyCodeSignatureData(const QByteArray& aContent, const QByteArray& aSignature,
                                       const QString& aTrustFile) {
  TBio signatureBio(BIO_new_mem_buf(aSignature.constData(), int(aSignature.size())));
  TCms cms(d2i_CMS_bio(signatureBio.get(), nullptr));
  if (!cms) return Failure(QStringLiteral("the signature is not a CMS structure: ") + OpenSslError());

  const TCertificates certificates(CMS_get1_certs(cms.get()));
  if (!certificates || sk_X509_num(certificates.get()) != 1)
    return Failure(QStringLiteral("the signature must hold exactly one certificate"));

  TStore store(X509_STORE_new());
  if (aTrustFile.isEmpty() || X509_STORE_load_file(store.get(), QFile::encodeName(aTrustFile).constData()) != 1)
    return Failure(QStringLiteral("cannot load the code-signing trust store ") + aTrustFile);
  // The chain is checked here; that the signer may sign code is checked below.
  X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);

  TBio contentBio(BIO_new_mem_buf(aContent.constData(), int(aContent.size())));
  if (CMS_verify(cms.get(), nullptr, store.get(), contentBio.get(), nullptr, CMS_BINARY | CMS_DETACHED) != 1)
    return Failure(QStringLiteral("the signature does not verify: ") + OpenSslError());

  const TSigners signers(CMS_get0_signers(cms.get()));
  if (!signers || sk_X509_num(signers.get()) != 1) return Failure(QStringLiteral("the signature needs one signer"));
  X509* signer = sk_X509_value(signers.get(), 0);
  if ((X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) == 0 ||
      (X509_get_extended_key_usage(signer) & XKU_CODE_SIGN) == 0)
    return Failure(QStringLiteral("the signer's certificate is not meant for code signing"));

  TCodeSignature result;
  result.Valid = true;
  result.SignerName = CommonName(signer);
  return result;
}

TCodeSignature VerifyCodeSignature(const QString& aFile) {
  return VerifyCodeSignature(aFile, TSystemSettings::Value(QStringLiteral("CodeSigningTrustFile")));
}

bool IsAcceptedSignerName(const QString& aName) {
  const QStringList accepted = TSystemSettings::Value(QStringLiteral("AcceptedSignerNames")).split(u',');
  for (const QString& name : accepted)
    if (!name.trimmed().isEmpty() && name.trimmed() == aName) return true;
  return false;
}

bool IsSignedByAcceptedSigner(const QString& aFile) {
  const TCodeSignature signature = VerifyCodeSignature(aFile);
  return signature.Valid && IsAcceptedSignerName(signature.SignerName);
}
