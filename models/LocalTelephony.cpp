/*
 * Derives the local area code and country calling code from a telephony location. The area code
 * loses its leading zeros; the country code is looked up by ISO code in a fixed table. The
 * overloads without argument create a location for that one call and hand it to the others.
 */
#include "models/LocalTelephony.h"

#include "platform/TelephonyLocation.h"

namespace {

struct TCountryCallingCode {
  QStringView IsoCode;
  QStringView CallingCode;
};

// The countries whose calling code a user's location gives.
constexpr TCountryCallingCode kCallingCodes[] = {
    {u"AL", u"355"}, {u"AS", u"1"},   {u"AT", u"43"},  {u"AU", u"61"},  {u"AW", u"297"}, {u"BD", u"880"},
    {u"BE", u"32"},  {u"BN", u"673"}, {u"BR", u"55"},  {u"CA", u"1"},   {u"CN", u"86"},  {u"CW", u"599"},
    {u"CZ", u"420"}, {u"DE", u"49"},  {u"DK", u"45"},  {u"EE", u"372"}, {u"ES", u"34"},  {u"FI", u"358"},
    {u"FR", u"33"},  {u"GB", u"44"},  {u"HR", u"385"}, {u"ID", u"62"},  {u"IE", u"353"}, {u"IN", u"91"},
    {u"IT", u"39"},  {u"JM", u"1"},   {u"JP", u"81"},  {u"KH", u"855"}, {u"LA", u"856"}, {u"LI", u"423"},
    {u"LK", u"94"},  {u"LT", u"370"}, {u"LU", u"352"}, {u"LV", u"371"}, {u"ME", u"382"}, {u"MY", u"60"},
    {u"NL", u"31"},  {u"NO", u"47"},  {u"NP", u"977"}, {u"PH", u"63"},  {u"RS", u"381"}, {u"SE", u"46"},
    {u"SG", u"65"},  {u"US", u"1"},   {u"VN", u"84"},
};

}  // namespace

// "020" gives "20"; a code of nothing but zeros gives an empty text.
QString LocalAreaCode(const TTelephonyLocation& aLocation) {
  const QString areaCode = aLocation.AreaCode();
  qsizetype start = 0;
  while (start < areaCode.size() && areaCode[start] == u'0') ++start;
  return areaCode.mid(start);
}

QString LocalAreaCode() { return LocalAreaCode(*CreateTelephonyLocation()); }

// The match is exact, so the location must give the ISO code in capitals as in the table: "NL"
// gives "31". A country not listed gives an empty text.
QString LocalCountryCode(const TTelephonyLocation& aLocation) {
  const QString isoCode = aLocation.CountryIsoCode();
  for (const TCountryCallingCode& country : kCallingCodes)
    if (country.IsoCode == isoCode) return country.CallingCode.toString();
  return {};
}

QString LocalCountryCode() { return LocalCountryCode(*CreateTelephonyLocation()); }
