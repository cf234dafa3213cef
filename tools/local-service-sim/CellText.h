#pragma once

#include <QString>

// How the service writes cell values as text, the same for every source.
class TCellText {
 public:
  enum TDateKind { eDateKindDate, eDateKindTime, eDateKindDateTime };

  // Shortest round-trip digits without an exponent: phone numbers stored as
  // numbers come out as the digits the user typed (31612345678, not 3.2E10).
  static QString Number(double aValue);
  // A spreadsheet date serial (days since the workbook's epoch, fraction =
  // time of day) as ISO text: "2024-03-01", "14:30:00" or
  // "2024-03-01T14:30:00". A serial outside the calendar stays a number.
  static QString SerialDate(double aSerial, bool aEpoch1904, TDateKind aKind);
  // "2024-03-01 14:30:00" (a driver's or library's form) as ISO text.
  static QString IsoDateTime(const QString& aDateTime);
};
