// Adds an RFC 3161 timestamp to a detached CMS signature, as a time-stamping
// authority does for Authenticode: the token covers the signer's signature
// value and goes into the signer's unsigned attributes (id-aa-timeStampToken).
//
//   cms-timestamp <file.sig> <tsa.crt> <tsa.key> [<unix time> [<stamped file>]]
//
// <unix time> is the time the authority states (default: now); <stamped file>
// is stamped instead of the signature value, for tests of forged stamps.
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/ts.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/OpenSslOwned.h"

namespace {

using TBio = TOpenSslOwned<BIO, BIO_free_all>;
using TCms = TOpenSslOwned<CMS_ContentInfo, CMS_ContentInfo_free>;
using TRequest = TOpenSslOwned<TS_REQ, TS_REQ_free>;
using TImprint = TOpenSslOwned<TS_MSG_IMPRINT, TS_MSG_IMPRINT_free>;
using TResponder = TOpenSslOwned<TS_RESP_CTX, TS_RESP_CTX_free>;
using TResponse = TOpenSslOwned<TS_RESP, TS_RESP_free>;
using TCertificate = TOpenSslOwned<X509, X509_free>;
using TKey = TOpenSslOwned<EVP_PKEY, EVP_PKEY_free>;
using TObject = TOpenSslOwned<ASN1_OBJECT, ASN1_OBJECT_free>;

// A policy of the development authority; real authorities have their own.
constexpr const char* kTestPolicy = "1.3.6.1.4.1.55555.1.1";

long gStatedTime = 0;

int StatedTime(TS_RESP_CTX*, void*, long* aSeconds, long* aMicroseconds) {
  *aSeconds = gStatedTime;
  *aMicroseconds = 0;
  return 1;
}

ASN1_INTEGER* RandomSerial(TS_RESP_CTX*, void*) {
  TOpenSslOwned<BIGNUM, BN_free> number(BN_new());
  if (!number || BN_rand(number.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1) return nullptr;
  return BN_to_ASN1_INTEGER(number.get(), nullptr);
}

bool Fail(const char* aWhat) {
  std::fprintf(stderr, "cms-timestamp: %s\n", aWhat);
  ERR_print_errors_fp(stderr);
  return false;
}

std::vector<unsigned char> ReadFile(const char* aPath) {
  std::ifstream file(aPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The DER request for a SHA-256 imprint of aData, asking for the authority's certificate.
TBio Request(const unsigned char* aData, std::size_t aSize) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(aData, aSize, digest);
  TImprint imprint(TS_MSG_IMPRINT_new());
  X509_ALGOR* algorithm = X509_ALGOR_new();
  X509_ALGOR_set0(algorithm, OBJ_nid2obj(NID_sha256), V_ASN1_NULL, nullptr);
  TS_MSG_IMPRINT_set_algo(imprint.get(), algorithm);
  X509_ALGOR_free(algorithm);
  TS_MSG_IMPRINT_set_msg(imprint.get(), digest, sizeof digest);
  TRequest request(TS_REQ_new());
  TS_REQ_set_version(request.get(), 1);
  TS_REQ_set_msg_imprint(request.get(), imprint.get());
  TS_REQ_set_cert_req(request.get(), 1);
  TBio bio(BIO_new(BIO_s_mem()));
  if (i2d_TS_REQ_bio(bio.get(), request.get()) != 1) return nullptr;
  return bio;
}

// The authority's signed token over the request.
PKCS7* Token(BIO* aRequest, const char* aCertificate, const char* aKey, TResponse& aResponse) {
  TBio certificateFile(BIO_new_file(aCertificate, "r"));
  TBio keyFile(BIO_new_file(aKey, "r"));
  if (!certificateFile || !keyFile) return nullptr;
  TCertificate certificate(PEM_read_bio_X509(certificateFile.get(), nullptr, nullptr, nullptr));
  TKey key(PEM_read_bio_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
  TObject policy(OBJ_txt2obj(kTestPolicy, 1));
  TResponder responder(TS_RESP_CTX_new());
  if (!certificate || !key || !policy || !responder ||
      TS_RESP_CTX_set_signer_cert(responder.get(), certificate.get()) != 1 ||
      TS_RESP_CTX_set_signer_key(responder.get(), key.get()) != 1 ||
      TS_RESP_CTX_set_signer_digest(responder.get(), EVP_sha256()) != 1 ||
      TS_RESP_CTX_set_def_policy(responder.get(), policy.get()) != 1 ||
      TS_RESP_CTX_add_md(responder.get(), EVP_sha256()) != 1 ||
      TS_RESP_CTX_set_ess_cert_id_digest(responder.get(), EVP_sha256()) != 1)
    return nullptr;
  TS_RESP_CTX_set_serial_cb(responder.get(), RandomSerial, nullptr);
  if (gStatedTime != 0) TS_RESP_CTX_set_time_cb(responder.get(), StatedTime, nullptr);
  aResponse.reset(TS_RESP_create_response(responder.get(), aRequest));
  if (!aResponse ||
      ASN1_INTEGER_get(TS_STATUS_INFO_get0_status(TS_RESP_get_status_info(aResponse.get()))) != TS_STATUS_GRANTED)
    return nullptr;
  return TS_RESP_get_token(aResponse.get());
}

bool Stamp(int aCount, char** aArguments) {
  const std::string signaturePath = aArguments[1];
  TCms cms;
  {
    TBio in(BIO_new_file(signaturePath.c_str(), "rb"));
    if (in) cms.reset(d2i_CMS_bio(in.get(), nullptr));
  }
  if (!cms) return Fail("cannot read the signature");
  STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms.get());
  if (sk_CMS_SignerInfo_num(signers) != 1) return Fail("the signature must have one signer");
  CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, 0);
  const ASN1_OCTET_STRING* value = CMS_SignerInfo_get0_signature(signer);

  if (aCount > 4) gStatedTime = std::strtol(aArguments[4], nullptr, 10);
  const std::vector<unsigned char> other = aCount > 5 ? ReadFile(aArguments[5]) : std::vector<unsigned char>();
  const TBio request = aCount > 5 ? Request(other.data(), other.size())
                                  : Request(ASN1_STRING_get0_data(value), std::size_t(ASN1_STRING_length(value)));
  TResponse response;
  PKCS7* token = request ? Token(request.get(), aArguments[2], aArguments[3], response) : nullptr;
  if (!token) return Fail("the time-stamping authority gave no token");

  unsigned char* der = nullptr;
  const int length = i2d_PKCS7(token, &der);
  const bool added =
      length > 0 && CMS_unsigned_add1_attr_by_NID(signer, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE, der, length);
  OPENSSL_free(der);
  if (!added) return Fail("cannot add the token to the signature");

  const std::string temporary = signaturePath + ".tmp";
  {
    TBio out(BIO_new_file(temporary.c_str(), "wb"));
    if (!out || i2d_CMS_bio(out.get(), cms.get()) != 1) return Fail("cannot write the signature");
  }
  return std::rename(temporary.c_str(), signaturePath.c_str()) == 0 || Fail("cannot replace the signature");
}

}  // namespace

int main(int aCount, char** aArguments) {
  if (aCount < 4) {
    std::fprintf(stderr, "usage: cms-timestamp <file.sig> <tsa.crt> <tsa.key> [<unix time> [<stamped file>]]\n");
    return 2;
  }
  return Stamp(aCount, aArguments) ? 0 : 1;
}
