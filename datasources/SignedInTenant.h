#pragma once

#include <QString>

// The signed-in account's tenant, published at sign-in for the connector pages
// that put it into their settings; empty while nobody is signed in.
void PublishSignedInTenantGuid(const QString& aTenantGuid);
QString SignedInTenantGuid();
