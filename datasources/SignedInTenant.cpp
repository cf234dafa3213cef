#include "datasources/SignedInTenant.h"

namespace {
// Set and read on the user-interface thread only.
QString& TenantGuid() {
  static QString guid;
  return guid;
}
}  // namespace

void PublishSignedInTenantGuid(const QString& aTenantGuid) { TenantGuid() = aTenantGuid; }

QString SignedInTenantGuid() { return TenantGuid(); }
