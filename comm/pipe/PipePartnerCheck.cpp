#include "comm/pipe/PipePartnerCheck.h"

#include "comm/pipe/ProcessPathCache.h"
#include "platform/CodeSignature.h"

QString CheckPipePartner(qint64 aProcessId, TProcessPathCache& aPaths, const QString& aExecutableAtConnect) {
  if (aProcessId <= 0) return QStringLiteral("Unable to get FileName from ProcessId for validation");
  // What the peer ran while connected is what counts; a later lookup could
  // see another program started in the same process. A peer of another user
  // cannot be looked into: its service's program stands in.
  QString file = aExecutableAtConnect;
  if (file.isEmpty()) file = aPaths.ExecutablePath(aProcessId);
  if (file.isEmpty()) return QStringLiteral("Unable to get FileName from ProcessId for validation");
  const TCodeSignature signature = VerifyCodeSignature(file);
  if (!signature.Valid) return QStringLiteral("FileName was not codesigned");
  if (!IsAcceptedSignerName(signature.SignerName))
    return QStringLiteral("FileName was not codesigned with the right certificate");
  return {};
}

bool IsAcceptedPipePartner(qint64 aProcessId, TProcessPathCache& aPaths, const QString& aExecutableAtConnect) {
  return CheckPipePartner(aProcessId, aPaths, aExecutableAtConnect).isEmpty();
}
