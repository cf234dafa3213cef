/*
 * Checks the built-in list of countries against tables of access codes, calling codes and names,
 * and then the two ways to look up an entry. Entries are identified by a text of digits, which for
 * some territories is longer than or different from the real calling code. The first test proves
 * that list and table hold the same entries, so the later ones can go by that set. Lookup is
 * either by the exact text or by the start of a dialled number, and both give a null pointer when
 * nothing fits.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "models/CountryDiallingList.h"

namespace {

// Makes a std::string of the view, which GoogleTest can print readably and compare with a plain
// literal.
std::string S(QStringView aText) { return aText.toString().toStdString(); }

// Entries that share both access codes, given as digits without the letters of the dialling rules.
// An empty code means that the rule holds no digits.
struct TAccessCodeGroup {
  const char* LongDistance;
  const char* International;
  const char* Entries;
};

// The access codes of every list entry as the telephony dialling rules give them.
constexpr TAccessCodeGroup kAccessCodeGroups[] = {
    {"", "00",
     "216, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 232, 233, 237, 239, 240, "
     "241, 242, 243, 246, 248, 250, 253, 257, 258, 261, 266, 268, 269, 290, 297, 298, 30, "
     "34, 350, 351, 352, 356, 357, 376, 377, 378, 379, 39, 420, 423, 45, 47, 471, 501, 502, "
     "504, 506, 507, 508, 509, 56, 597, 670, 6721, 674, 676, 677, 678, 680, 681, 682, 683, "
     "686, 687, 688, 689, 690, 850, 853, 960, 964, 965, 968, 975, 977"},
    {"0", "00",
     "20, 212, 213, 218, 244, 249, 251, 260, 262, 263, 264, 267, 291, 31, 32, 353, 354, "
     "355, 358, 359, 372, 374, 385, 386, 387, 389, 40, 41, 421, 43, 44, 441, 442, 443, 444, "
     "46, 48, 49, 505, 51, 5399, 54, 55, 58, 590, 591, 593, 594, 595, 596, 598, 599, 60, "
     "6101, 6102, 63, 64, 673, 84, 855, 86, 880, 90, 91, 92, 93, 94, 961, 962, 963, 966, "
     "967, 970, 971, 972, 976, 98, 996"},
    {"1", "011",
     "101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115, 117, 121, 122, "
     "123, 124, 6701, 6702, 6703, 6704, 692"},
    {"8", "810", "370, 373, 375, 380, 7, 705, 992, 993, 994, 995, 998"},
    {"", "0", "231, 238, 500, 503, 685, 95, 973, 974"},
    {"00", "00", "870, 871, 872, 873, 874"},
    {"0", "", "33, 82, 886"},
    {"0", "000", "254, 255, 256"},
    {"0", "001", "592, 62, 66"},
    {"", "001", "65, 852"},
    {"", "011", "1, 691"},
    {"", "05", "675, 679"},
    {"", "19", "236, 252"},
    {"0", "99", "381, 382"},
    {"1", "0", "116, 118"},
    {"", "", "800"},
    {"", "009", "299"},
    {"", "01", "247"},
    {"", "0101", "672"},
    {"", "099", "245"},
    {"", "1", "684"},
    {"", "10", "2691"},
    {"", "101", "265"},
    {"", "14", "856"},
    {"", "15", "235"},
    {"0", "0011", "61"},
    {"0", "009", "234"},
    {"0", "010", "81"},
    {"0", "09", "27"},
    {"0", "119", "53"},
    {"01", "00", "52"},
    {"06", "00", "36"},
    {"09", "009", "57"},
    {"8", "00", "371"},
};

// Splits on a comma followed by a space, so in the table a string that goes on in the next literal
// must end with both; otherwise two entries would merge into one.
QStringList EntriesOf(const TAccessCodeGroup& aGroup) {
  return QString::fromLatin1(aGroup.Entries).split(QStringLiteral(", "));
}

TEST(CountryDiallingList, HoldsEveryEntryOnceWithItsAccessCodes) {
  QSet<QString> grouped;
  for (const TAccessCodeGroup& group : kAccessCodeGroups) {
    for (const QString& listEntry : EntriesOf(group)) {
      SCOPED_TRACE(S(listEntry));
      // Catches an entry that stands in two groups or twice in one, which the set alone would
      // silently absorb.
      EXPECT_FALSE(grouped.contains(listEntry));
      grouped.insert(listEntry);
      const TCountryDialRecord* entry = FindCountryByListEntry(listEntry);
      ASSERT_NE(entry, nullptr);
      // The stored rules can hold letters beside the digits, so only their digits are compared.
      EXPECT_EQ(S(DigitsOnly(entry->LongDistanceRule)), group.LongDistance);
      EXPECT_EQ(S(DigitsOnly(entry->InternationalRule)), group.International);
      EXPECT_FALSE(entry->Name.isEmpty());
    }
  }
  EXPECT_EQ(grouped.size(), 248);
  // Together with the comparison of sets below, this rules out duplicates in the list: 248 entries
  // that form a set of 248 different texts must each occur once.
  ASSERT_EQ(CountryDiallingList().size(), 248u);
  QSet<QString> listed;
  for (const TCountryDialRecord& entry : CountryDiallingList()) listed.insert(entry.ListEntry.toString());
  EXPECT_EQ(listed, grouped);
}

// For most entries the text is the calling code itself. The groups here are the exceptions, such
// as 107 with code 1 or 5399 with code 53, and the second loop checks that there are no others.
TEST(CountryDiallingList, DependentTerritoriesShareTheirCallingCode) {
  const struct {
    const char* ListEntries;
    unsigned CountryCode;
  } shared[] = {
      {"101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 117, 118, 121, 122, 123, 124", 1},
      {"2691", 269}, {"379", 39}, {"441, 442, 443, 444", 44}, {"471", 47}, {"5399", 53}, {"6101, 6102", 61},
      {"6701, 6702, 6703, 6704", 670}, {"6721", 672}, {"705", 7},
  };
  QSet<QString> exceptions;
  for (const auto& group : shared) {
    for (const QString& listEntry : QString::fromLatin1(group.ListEntries).split(QStringLiteral(", "))) {
      SCOPED_TRACE(S(listEntry));
      exceptions.insert(listEntry);
      const TCountryDialRecord* entry = FindCountryByListEntry(listEntry);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->CountryCode, group.CountryCode);
    }
  }
  // Guards the table itself: a territory entered twice would make the set smaller than 37.
  EXPECT_EQ(exceptions.size(), 37);
  for (const TCountryDialRecord& entry : CountryDiallingList()) {
    if (exceptions.contains(entry.ListEntry.toString())) continue;
    SCOPED_TRACE(S(entry.ListEntry));
    // toUInt gives 0 for text that is not a number, so such an entry fails here unless its code
    // were 0 too.
    EXPECT_EQ(entry.ListEntry.toUInt(), entry.CountryCode);
  }
}

TEST(CountryDiallingList, KnownCountriesHaveTheirNames) {
  const struct {
    const char* ListEntry;
    const char* Name;
  } countries[] = {
      {"1", "United States of America"}, {"31", "Netherlands"}, {"32", "Belgium"},  {"44", "United Kingdom"},
      {"49", "Germany"},                 {"55", "Brazil"},      {"353", "Ireland"}, {"107", "Canada"},
  };
  for (const auto& country : countries) {
    SCOPED_TRACE(country.ListEntry);
    const TCountryDialRecord* entry = FindCountryByListEntry(QString::fromLatin1(country.ListEntry));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(S(entry->Name), country.Name);
  }
}

// The text is compared as it stands: no trimming, no plus sign or leading zero removed, and
// neither a part of an entry nor a longer text will do.
TEST(CountryDiallingList, FindsByExactListEntryOnly) {
  const struct {
    const char* Text;
    const char* Found;
  } cases[] = {
      {"31", "31"}, {"6721", "6721"}, {"1", "1"}, {"031", nullptr}, {"3", nullptr},
      {"31 ", nullptr}, {"", nullptr}, {"67210", nullptr}, {"+31", nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Text);
    const TCountryDialRecord* entry = FindCountryByListEntry(QString::fromLatin1(test.Text));
    // A null Found stands for an expected miss; the other branch must check the pointer before
    // using it.
    if (test.Found == nullptr) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(S(entry->ListEntry), test.Found);
    }
  }
}

// Shorter beginnings win over longer ones: 2691234 finds 269 although 2691 is an entry too. The
// number must contain the whole entry, so "21" finds nothing, though 212 and 213 exist. No entry
// begins with 0, so a number with its access code still in front, like 0031, is not found.
TEST(CountryDiallingList, FindsByTheShortestMatchingPrefix) {
  const struct {
    const char* Number;
    const char* Found;
  } cases[] = {
      {"12125551234", "1"},      // the whole North American plan, not 121 Puerto Rico
      {"1", "1"},
      {"74951234567", "7"},      // Kazakhstan's 705 is never reached
      {"31201234567", "31"},
      {"35312345678", "353"},
      {"441534123456", "44"},    // Jersey's 441 is never reached
      {"2691234", "269"},
      {"6721234", "672"},
      {"3791234", "379"},
      {"80012345678", "800"},
      {"88812345", nullptr},
      {"2", nullptr},
      {"21", nullptr},
      {"", nullptr},
      {"0031", nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Number);
    const TCountryDialRecord* entry = FindCountryByPrefix(QString::fromLatin1(test.Number));
    if (test.Found == nullptr) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(S(entry->ListEntry), test.Found);
    }
  }
}

// Letters, spaces and punctuation are dropped wherever they stand, not just at the end: "8W10EFG"
// gives "810". A rule without digits gives an empty text, which the access code table relies on
// for its empty codes.
TEST(CountryDiallingList, DigitsOnlyKeepsTheDialledDigitsInOrder) {
  const struct {
    const char* Rule;
    const char* Digits;
  } cases[] = {
      {"00EFG", "00"}, {"0011EFG", "0011"}, {"FG", ""}, {"", ""}, {"1 (F) G-2", "12"}, {"8W10EFG", "810"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Rule);
    EXPECT_EQ(S(DigitsOnly(QString::fromLatin1(test.Rule))), test.Digits);
  }
}

}  // namespace
