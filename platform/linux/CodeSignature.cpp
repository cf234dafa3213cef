#include "platform/CodeSignature.h"

#include <QFile>
#include <QStringList>
#include <ctime>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/ts.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <optional>

#include "platform/SystemSettings.h"
#include "platform/linux/OpenSslOwned.h"

namespace {

using TBio = TOpenSslOwned<BIO, BIO_free_all>;
using TCms = TOpenSslOwned<CMS_ContentInfo, CMS_ContentInfo_free>;
using TStore = TOpenSslOwned<X509_STORE, X509_STORE_free>;
using TStoreContext = TOpenSslOwned<X509_STORE_CTX, X509_STORE_CTX_free>;
using TPkcs7 = TOpenSslOwned<PKCS7, PKCS7_free>;
using TTimestampCheck = TOpenSslOwned<TS_VERIFY_CTX, TS_VERIFY_CTX_free>;
using TTimestampInfo = TOpenSslOwned<TS_TST_INFO, TS_TST_INFO_free>;

void FreeCertificates(STACK_OF(X509) * aCertificates) { sk_X509_pop_free(aCertificates, X509_free); }
void FreeSignerList(STACK_OF(X509) * aCertificates) { sk_X509_free(aCertificates); }
using TCertificates = TOpenSslOwned<STACK_OF(X509), FreeCertificates>;
using TSigners = TOpenSslOwned<STACK_OF(X509), FreeSignerList>;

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

TStore LoadStore(const QString& aTrustFile) {
  TStore store(X509_STORE_new());
  if (aTrustFile.isEmpty() || X509_STORE_load_file(store.get(), QFile::encodeName(aTrustFile).constData()) != 1)
    return nullptr;
  return store;
}

// A signature's RFC 3161 timestamp: the time a trusted time-stamping
// authority saw the signature value, as Authenticode's countersignatures do.
struct TTimestamp {
  std::optional<time_t> Time;  // none without a timestamp
  QString Error;               // a timestamp that does not verify
};

TPkcs7 TimestampToken(CMS_SignerInfo* aSigner, QString& aError) {
  const int index = CMS_unsigned_get_attr_by_NID(aSigner, NID_id_smime_aa_timeStampToken, -1);
  if (index < 0) return nullptr;
  X509_ATTRIBUTE* attribute = CMS_unsigned_get_attr(aSigner, index);
  const ASN1_TYPE* value = X509_ATTRIBUTE_count(attribute) == 1 ? X509_ATTRIBUTE_get0_type(attribute, 0) : nullptr;
  const unsigned char* der = value && value->type == V_ASN1_SEQUENCE ? value->value.sequence->data : nullptr;
  TPkcs7 token(der ? d2i_PKCS7(nullptr, &der, value->value.sequence->length) : nullptr);
  if (!token || CMS_unsigned_get_attr_by_NID(aSigner, NID_id_smime_aa_timeStampToken, index) >= 0)
    aError = QStringLiteral("the signature's timestamp is malformed");
  return token;
}

// The token must be signed by a time-stamping authority of the trust store
// and cover this signer's signature value.
TTimestamp VerifyTimestamp(CMS_SignerInfo* aSigner, const QString& aTrustFile) {
  TTimestamp result;
  const TPkcs7 token = TimestampToken(aSigner, result.Error);
  if (!token || !result.Error.isEmpty()) return result;
  // A store of its own: the code-signing store accepts any purpose, and a
  // timestamp needs a certificate meant for time stamping.
  TStore store = LoadStore(aTrustFile);
  const ASN1_OCTET_STRING* value = CMS_SignerInfo_get0_signature(aSigner);
  TTimestampCheck check(TS_VERIFY_CTX_new());
  if (!store || !check) {
    result.Error = QStringLiteral("cannot check the signature's timestamp");
    return result;
  }
  TS_VERIFY_CTX_set_flags(check.get(), TS_VFY_VERSION | TS_VFY_SIGNATURE | TS_VFY_SIGNER | TS_VFY_DATA);
  TS_VERIFY_CTX_set_data(check.get(), BIO_new_mem_buf(ASN1_STRING_get0_data(value), ASN1_STRING_length(value)));
  TS_VERIFY_CTX_set_store(check.get(), store.release());
  const TTimestampInfo info(PKCS7_to_TS_TST_INFO(token.get()));
  struct tm time {};
  if (TS_RESP_verify_token(check.get(), token.get()) != 1 || !info ||
      ASN1_TIME_to_tm(TS_TST_INFO_get_time(info.get()), &time) != 1) {
    result.Error = QStringLiteral("the signature's timestamp does not verify: ") + OpenSslError();
    return result;
  }
  result.Time = timegm(&time);
  return result;
}

// The signer's chain to the trust store, at aTime when a timestamp vouches
// for it (a signer may have expired since), else now.
QString VerifySigner(X509* aSigner, STACK_OF(X509) * aCertificates, X509_STORE* aStore, std::optional<time_t> aTime) {
  TStoreContext context(X509_STORE_CTX_new());
  if (!context || X509_STORE_CTX_init(context.get(), aStore, aSigner, aCertificates) != 1)
    return QStringLiteral("cannot check the signer's certificate");
  if (aTime) X509_VERIFY_PARAM_set_time(X509_STORE_CTX_get0_param(context.get()), *aTime);
  if (X509_verify_cert(context.get()) == 1) return {};
  return QStringLiteral("certificate verify error (Verify error:") +
         QString::fromLatin1(X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get()))) + u')';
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

  TStore store = LoadStore(aTrustFile);
  if (!store) return Failure(QStringLiteral("cannot load the code-signing trust store ") + aTrustFile);
  // The chain is checked here; that the signer may sign code is checked below.
  X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);

  // The signature and content first; the chain below, at the right time.
  TBio contentBio(BIO_new_mem_buf(aContent.constData(), int(aContent.size())));
  if (CMS_verify(cms.get(), nullptr, nullptr, contentBio.get(), nullptr,
                 CMS_BINARY | CMS_DETACHED | CMS_NO_SIGNER_CERT_VERIFY) != 1)
    return Failure(QStringLiteral("the signature does not verify: ") + OpenSslError());

  const TSigners signers(CMS_get0_signers(cms.get()));
  STACK_OF(CMS_SignerInfo)* signerInfos = CMS_get0_SignerInfos(cms.get());
  if (!signers || sk_X509_num(signers.get()) != 1 || sk_CMS_SignerInfo_num(signerInfos) != 1)
    return Failure(QStringLiteral("the signature needs one signer"));
  X509* signer = sk_X509_value(signers.get(), 0);
  const TTimestamp timestamp = VerifyTimestamp(sk_CMS_SignerInfo_value(signerInfos, 0), aTrustFile);
  if (!timestamp.Error.isEmpty()) return Failure(timestamp.Error);
  const QString chainError = VerifySigner(signer, certificates.get(), store.get(), timestamp.Time);
  if (!chainError.isEmpty()) return Failure(QStringLiteral("the signature does not verify: ") + chainError);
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
