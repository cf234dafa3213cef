#pragma once

#include <QByteArray>

// Protection of secrets at rest, for the current user or for every user of
// this machine (and its services). The optional entropy must be given again
// to unprotect; it is part of the key, so for machine scope, whose key every
// local user can read, the entropy is what keeps a blob secret. A blob that cannot be unprotected (wrong scope, wrong
// entropy, tampered, missing key) gives an empty result.
enum TDataProtectionScope { eDataProtectionScopeUser, eDataProtectionScopeMachine };

QByteArray ProtectData(const QByteArray& aData, const QByteArray& aEntropy, TDataProtectionScope aScope);
QByteArray UnprotectData(const QByteArray& aBlob, const QByteArray& aEntropy, TDataProtectionScope aScope);
