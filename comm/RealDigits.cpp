#include "comm/RealDigits.h"

#include <cstdio>
#include <cstdlib>

TRealDigits RealDigits15(double aValue) {
  TRealDigits real;
  if (aValue == 0.0) {
    real.Digits = "0";
    return real;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", aValue);
  // buffer: [-]d.dddddddddddddde[+-]xx
  const char* p = buffer;
  real.Negative = *p == '-';
  if (real.Negative) ++p;
  for (; *p != 'e'; ++p)
    if (*p != '.') real.Digits += *p;
  real.Exponent = std::atoi(p + 1);
  while (real.Digits.size() > 1 && real.Digits.back() == '0') real.Digits.pop_back();
  return real;
}

std::string TRealDigits::PlainText() const {
  std::string text = Negative ? "-" : "";
  if (Exponent < 0) return text + "0." + std::string(std::size_t(-Exponent - 1), '0') + Digits;
  const std::size_t integerDigits = std::size_t(Exponent) + 1;
  if (Digits.size() <= integerDigits) return text + Digits + std::string(integerDigits - Digits.size(), '0');
  return text + Digits.substr(0, integerDigits) + '.' + Digits.substr(integerDigits);
}
