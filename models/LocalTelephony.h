#pragma once

#include <QString>

class TTelephonyLocation;

// The computer's own area code (digits without trunk prefix) and country
// calling code, the defaults of a recognition's number settings; empty when
// unknown.
QString LocalAreaCode();
QString LocalAreaCode(const TTelephonyLocation& aLocation);
QString LocalCountryCode();
QString LocalCountryCode(const TTelephonyLocation& aLocation);
