#pragma once

#include <cctype>
#include <string>

// A parameterised case's name from its position and a text that says what it
// is: runs of characters a test name may not hold become one "_", so a failure
// names its case ("3_2_hours_ago") instead of the bytes of its parameter.
inline std::string CaseName(std::size_t aIndex, const std::string& aText) {
  std::string name = std::to_string(aIndex);
  bool gap = true;
  for (const char c : aText) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}
