#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the program's own HTTPS pieces trust: the system's authorities plus
// the PEM file named by the TlsTrustFile setting.
namespace TlsTrust {

// The system's authorities and the extra ones, as one PEM text.
QByteArray CaBundle();
// Whether a server's chain (DER certificates, the server's own first) verifies
// against the extra authorities of TlsTrustFile alone, for aHost, and is in
// date. The system store is left out: this decides whether to overrule a
// browser that already refused the chain.
bool VerifiesAgainstTrustFile(const QList<QByteArray>& aDerChain, const QString& aHost);

}  // namespace TlsTrust
