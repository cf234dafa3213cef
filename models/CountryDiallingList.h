#pragma once

#include <QString>
#include <QStringView>
#include <span>

// One country of the telephony dialling list. In the rules digits are dialled
// and letters stand for parts of the number (E country, F area, G subscriber).
struct TCountryDialRecord {
  QStringView ListEntry;
  QStringView Name;
  unsigned CountryCode;
  QStringView SameAreaRule;
  QStringView LongDistanceRule;
  QStringView InternationalRule;
};

// The 248 countries of the telephony dialling list, ordered by ListEntry value.
std::span<const TCountryDialRecord> CountryDiallingList();

// The entry whose ListEntry is exactly aText; nullptr when there is none.
const TCountryDialRecord* FindCountryByListEntry(QStringView aText);

// The entry a number in international form (without "+") starts with.
const TCountryDialRecord* FindCountryByPrefix(QStringView aNumber);

// The dialled digits of a dialling rule, in order.
QString DigitsOnly(QStringView aRule);
