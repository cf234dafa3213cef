#pragma once

#include <string>

// A finite real rounded to 15 significant digits, the precision every real
// of ours is written with: its digits without trailing zeros and the decimal
// exponent of the first one (-1234.5 is "12345", 3, negative; 0 is "0", 0).
struct TRealDigits {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;

  // The plain decimal form, never an exponent: "-1234.5", "0.00001", "100".
  std::string PlainText() const;
};

TRealDigits RealDigits15(double aValue);
