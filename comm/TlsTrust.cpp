#include "comm/TlsTrust.h"

#include <QFile>
#include <memory>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "comm/CurlTransport.h"
#include "platform/SystemSettings.h"

namespace {

QString TrustFile() { return TSystemSettings::Value(QStringLiteral("TlsTrustFile")).trimmed(); }

struct TStoreDeleter {
  void operator()(X509_STORE* a) const { X509_STORE_free(a); }
};
struct TStoreContextDeleter {
  void operator()(X509_STORE_CTX* a) const { X509_STORE_CTX_free(a); }
};
struct TCertificateDeleter {
  void operator()(X509* a) const { X509_free(a); }
};
struct TStackDeleter {
  void operator()(STACK_OF(X509) * a) const { sk_X509_pop_free(a, X509_free); }
};
using TCertificate = std::unique_ptr<X509, TCertificateDeleter>;

TCertificate FromDer(const QByteArray& aDer) {
  const auto* data = reinterpret_cast<const unsigned char*>(aDer.constData());
  return TCertificate(d2i_X509(nullptr, &data, long(aDer.size())));
}

// A store of the trust file's authorities; empty when there is no file.
std::unique_ptr<X509_STORE, TStoreDeleter> TrustFileStore() {
  std::unique_ptr<X509_STORE, TStoreDeleter> store(X509_STORE_new());
  const QString path = TrustFile();
  if (!store || path.isEmpty()) return nullptr;
  if (X509_STORE_load_file(store.get(), QFile::encodeName(path).constData()) != 1) return nullptr;
  return store;
}

}  // namespace

namespace TlsTrust {

QByteArray CaBundle() { return CurlTransport::CaBundle(TrustFile()); }

bool VerifiesAgainstTrustFile(const QList<QByteArray>& aDerChain, const QString& aHost) {
  if (aDerChain.isEmpty() || aHost.isEmpty()) return false;
  auto store = TrustFileStore();
  if (!store) return false;
  TCertificate leaf = FromDer(aDerChain.first());
  std::unique_ptr<STACK_OF(X509), TStackDeleter> intermediates(sk_X509_new_null());
  if (!leaf || !intermediates) return false;
  for (qsizetype i = 1; i < aDerChain.size(); ++i) {
    TCertificate certificate = FromDer(aDerChain.at(i));
    if (!certificate || !sk_X509_push(intermediates.get(), certificate.get())) return false;
    certificate.release();
  }
  std::unique_ptr<X509_STORE_CTX, TStoreContextDeleter> context(X509_STORE_CTX_new());
  if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()) != 1) return false;
  X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
  X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
  const QByteArray host = aHost.toUtf8();
  // An address names the server by its IP, anything else by its host name.
  if (X509_VERIFY_PARAM_set1_ip_asc(parameters, host.constData()) != 1 &&
      X509_VERIFY_PARAM_set1_host(parameters, host.constData(), size_t(host.size())) != 1)
    return false;
  return X509_verify_cert(context.get()) == 1;
}

}  // namespace TlsTrust
