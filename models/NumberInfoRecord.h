#pragma once

#include <QString>

enum TNumberFormatEnum {
  eNumberInfoFormatInternal,
  eNumberInfoFormatInternational,
  eNumberInfoFormatNationalDialableOnly,
  eNumberInfoFormatNationalFull,
  eNumberInfoFormatNationalShort,
};

// The analysis of one cleaned number.
struct TNumberInfoRecord {
  QString CountryCode;
  QString LongDistanceAccessCode;
  QString NationalNumberPart;
  TNumberFormatEnum NumberFormat = eNumberInfoFormatInternal;
  // "#", two digits and "#", found before the number.
  QString Prefix;
};
