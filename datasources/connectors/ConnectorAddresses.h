#pragma once

#include <QDateTime>
#include <QString>

// The address and text rules of the connectors with logic of their own,
// kept apart from their pages so they can be checked alone.

// A Clio region: the code sent as "Domain", its name and the setting holding
// its application address.
struct TClioRegion {
  const char* Code;
  const char* Name;
  const char* HostSetting;
};
inline constexpr TClioRegion kClioRegions[] = {
    {"US", "United States", "ClioHostUS"},
    {"EU", "Europe", "ClioHostEU"},
    {"CA", "Canada", "ClioHostCA"},
    {"AU", "Australia", "ClioHostAU"},
};
// The list position of a "Domain" code; unknown codes (and any other case) give United States.
int ClioRegionIndex(const QString& aCode);

// The host of aUrl with aPrefix inserted directly after its first label
// ("https://app.x.com" and ".eu" give "https://app.eu.x.com"); empty when
// aPrefix is not made of host labels (it comes from the service's answer).
QString InsertHostPrefix(const QString& aUrl, const QString& aPrefix);

// The organisation address as sent and used for the scope: lower case,
// trimmed, https, cut after aOnlineDomain, ending in "/"; empty for an empty input.
QString DynamicsServiceUrl(const QString& aTyped, const QString& aOnlineDomain);

// The instance address a ServiceNow sign-in goes to: lower case, trimmed,
// https, no trailing "/", ending in aInstanceDomain; empty for an empty input.
QString ServiceNowInstanceUrl(const QString& aTyped, const QString& aInstanceDomain);

// aNow plus aExpiresIn seconds as "yyyy-MM-dd hh:mm:ss"; empty when
// aExpiresIn is no whole number.
QString AccessTokenExpires(const QDateTime& aNow, const QString& aExpiresIn);

// How a server is listed: "country [url]", the URL alone, or nothing without a URL.
QString ExactOnlineServerEntry(const QString& aCountry, const QString& aServerUrl);
