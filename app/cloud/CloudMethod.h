#pragma once

#include <QString>

#include "app/session/Identity.h"

class TVantiroConfiguration2014DatasourcePool;

// Whether the cloud can synchronise a data source of aType for this account.
bool IsCloudMethodAvailable(const TSignInResultRecord& aSignIn, const TVantiroConfiguration2014DatasourcePool& aPool,
                            const QString& aType);
