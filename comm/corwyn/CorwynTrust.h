#pragma once

#include <QByteArray>
#include <QString>

typedef struct ssl_ctx_st SSL_CTX;

// What the library trusts beyond the system store, set by the host.
namespace CorwynTrust {

void Set(const QString& aTrustFile, const QString& aWhitelistedFingerprints);
// Gives a new TLS context the system's authorities and the extra ones (read
// once, shared by every context) and installs the check that lets a
// whitelisted server certificate stand in for an untrusted chain.
bool Apply(SSL_CTX* aContext);

}  // namespace CorwynTrust
