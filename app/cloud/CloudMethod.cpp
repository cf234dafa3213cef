/*
 * Requires both the account's IntegrationOne flag and a cloud method for the type in the pool.
 */
#include "app/cloud/CloudMethod.h"

#include "datasources/VantiroConfiguration2014DatasourcePool.h"

bool IsCloudMethodAvailable(const TSignInResultRecord& aSignIn, const TVantiroConfiguration2014DatasourcePool& aPool,
                            const QString& aType) {
  return aSignIn.IntegrationOne && aPool.GetDatasourceTypeCloudMethod(aType);
}
