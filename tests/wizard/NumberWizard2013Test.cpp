/*
 * Checks how phone numbers in free notation become international digits under an own country code
 * and area code. Tables per country run the whole conversion. Further tables look at its parts:
 * CleanNumber strips and completes the text, AnalyseNumber splits and classifies it, and the
 * setters derive the access codes that both depend on. Several tables share one wizard between
 * their rows, so a result must depend on the current settings and number and not on the row
 * before.
 */
#include <gtest/gtest.h>

#include <span>

#include "models/NumberWizard2013.h"

namespace {

std::string S(const QString& aText) { return aText.toStdString(); }
QString Q(const char* aText) { return QString::fromUtf8(aText); }

// Own country, own area code, the value as written in the data, and its
// international digits.
struct TFormatCase {
  const char* Country;
  const char* Area;
  const char* Number;
  // Empty for a number that can be dialled only inside its country, such as a service number. That
  // is no failure: the error text must be empty as well.
  const char* Expected;
};

// Like the fields step: one normaliser for everything, country and area set
// before every number.
void ExpectFormats(std::span<const TFormatCase> aCases) {
  TNumberWizard2013 wizard;
  for (const TFormatCase& test : aCases) {
    SCOPED_TRACE(std::string(test.Country) + "/" + test.Area + ": " + test.Number);
    wizard.SetCountryCode(Q(test.Country));
    wizard.SetAreaCode(Q(test.Area));
    QString info;
    // Filled beforehand to prove that a successful call clears the error, so a caller may reuse
    // one string for many numbers.
    QString error = QStringLiteral("stale");
    EXPECT_EQ(S(wizard.InternationalFormatEx(Q(test.Number), info, error)), test.Expected);
    EXPECT_EQ(S(error), "");
    // Converts the same number a second time on the same wizard, so anything the first call left
    // behind would show up here.
    EXPECT_EQ(S(wizard.InternationalFormat(Q(test.Number))), test.Expected);
  }
}

// The digit count decides what is added: 1234567 gets 31 and 20, 201234567 gets only 31, and 12345
// is kept as an internal number. A zero after a foreign country code is dropped, so +49 0 30
// 1234567 gives 49301234567. A plus behind the first digit is ignored, which turns 1+23 into 123.
TEST(NumberWizard2013, EdgeCases) {
  const TFormatCase cases[] = {
      {"31", "20", "020-1234567", "31201234567"},
      {"31", "20", "201234567", "31201234567"},
      {"31", "20", "1234567", "31201234567"},
      {"31", "20", "0031201234567", "31201234567"},
      {"31", "20", "+49 0 30 1234567", "49301234567"},
      {"44", "20", "+490301234567", "49301234567"},
      {"31", "20", "12345", "12345"},
      {"31", "20", "1234", "1234"},
      {"44", "20", "7", "7"},
      {"31", "20", "0900-1234567", ""},
      {"31", "20", "14020", ""},
      {"31", "20", "skype:+31201234567?call", "31201234567"},
      {"31", "20", "call me +31201234567 ?call  ", "31201234567"},
      {"31", "20", "1+23", "123"},
      {"31", "20", "+0031201234567", "31201234567"},
  };
  ExpectFormats(cases);
}

// The area code is given with its leading zero here and must act like 20. Digits that already
// begin with the country code, such as 31104123456, are kept, while 612345678 gets 31 in front.
// The 0800, 0906, 116 and 140 numbers have no international form, and a number with +32 is
// converted as a foreign one.
TEST(NumberWizard2013, Netherlands) {
  const TFormatCase cases[] = {
      {"31", "020", "020 123 4567", "31201234567"},
      {"31", "020", "(020) 123 45 67", "31201234567"},
      {"31", "020", "020-12 34 567", "31201234567"},
      {"31", "020", "06-12345678", "31612345678"},
      {"31", "020", "06 1234 5678", "31612345678"},
      {"31", "020", "612345678", "31612345678"},
      {"31", "020", "+31 6 12345678", "31612345678"},
      {"31", "020", "+31 (0)20 123 4567", "31201234567"},
      {"31", "020", "0031-(0)6-12345678", "31612345678"},
      {"31", "020", "00 31 10 412 34 56", "31104123456"},
      {"31", "020", "010 - 412 34 56", "31104123456"},
      {"31", "020", "31104123456", "31104123456"},
      {"31", "020", "123 45 67", "31201234567"},
      {"31", "010", "412 34 56", "31104123456"},
      {"31", "020", "tel:+31104123456", "31104123456"},
      {"31", "020", "callto:+31104123456?call", "31104123456"},
      {"31", "020", "%2B31%2010%20412%203456", "31104123456"},
      {"31", "020", "0800-0123", ""},
      {"31", "020", "0906 123 4567", ""},
      {"31", "020", "116 123", ""},
      {"31", "020", "140 20", ""},
      {"31", "020", "140 010", ""},
      {"31", "020", "+32 2 123 45 67", "3221234567"},
  };
  ExpectFormats(cases);
}

// Local numbers come in two lengths: 123 45 67 with area 2 gives 3221234567, and 12 34 56 with
// area 9 gives 329123456. A national number without its zero, such as 2 123 45 67, must not get
// the area code once more.
TEST(NumberWizard2013, Belgium) {
  const TFormatCase cases[] = {
      {"32", "02", "02 123 45 67", "3221234567"},
      {"32", "02", "02/123.45.67", "3221234567"},
      {"32", "02", "+32 2 123 45 67", "3221234567"},
      {"32", "02", "+32 (0)2 123 45 67", "3221234567"},
      {"32", "02", "0032 2 123 45 67", "3221234567"},
      {"32", "02", "09 123 45 67", "3291234567"},
      {"32", "02", "0470 12 34 56", "32470123456"},
      {"32", "02", "0470/12.34.56", "32470123456"},
      {"32", "02", "470 12 34 56", "32470123456"},
      {"32", "02", "2 123 45 67", "3221234567"},
      {"32", "02", "3221234567", "3221234567"},
      {"32", "02", "32470123456", "32470123456"},
      {"32", "02", "123 45 67", "3221234567"},
      {"32", "09", "12 34 56", "329123456"},
      {"32", "02", "+31 20 123 4567", "31201234567"},
  };
  ExpectFormats(cases);
}

// Subscriber numbers vary in length, so both 030 1234567 and 030-123 456 78 count as complete. A
// leading zero settles that the area code is present, and the own area code is left out for 0171
// and 089. Three digits stay an internal number.
TEST(NumberWizard2013, Germany) {
  const TFormatCase cases[] = {
      {"49", "030", "030 1234567", "49301234567"},
      {"49", "030", "030/1234567", "49301234567"},
      {"49", "030", "030-123 456 78", "493012345678"},
      {"49", "030", "(030) 12 34 56 78", "493012345678"},
      {"49", "030", "+49 30 1234567", "49301234567"},
      {"49", "030", "+49 (0)30 1234567", "49301234567"},
      {"49", "030", "0049 30 1234567", "49301234567"},
      {"49", "030", "0049 (0)30 1234567", "49301234567"},
      {"49", "030", "0171 1234567", "491711234567"},
      {"49", "030", "+49 171 1234567", "491711234567"},
      {"49", "030", "089 / 12 34 56 78", "498912345678"},
      {"49", "030", "skype:+4930123456?call", "4930123456"},
      {"49", "030", "%2B49%2030%201234567", "49301234567"},
      {"49", "030", "00 43 1 234 5678", "4312345678"},
      {"49", "030", "123", "123"},
  };
  ExpectFormats(cases);
}

// There is no long distance digit here, and 011 opens an international call, so 011 31 20 123 4567
// gives 31201234567. A leading 1 is read as the country code. Seven digits get the own area code,
// and x4321 loses its letter and stays internal.
TEST(NumberWizard2013, UnitedStates) {
  const TFormatCase cases[] = {
      {"1", "212", "(212) 555-1234", "12125551234"},
      {"1", "212", "212-555-1234", "12125551234"},
      {"1", "212", "212.555.1234", "12125551234"},
      {"1", "212", "+1 (212) 555-1234", "12125551234"},
      {"1", "212", "1-212-555-1234", "12125551234"},
      {"1", "212", "1 (800) 555-0199", "18005550199"},
      {"+1", "415", "+1 415 555 2671", "14155552671"},
      {"1", "212", "tel:+1-212-555-1234", "12125551234"},
      {"1", "212", "011 31 20 123 4567", "31201234567"},
      {"1", "212", "011-44-20-7946-0958", "442079460958"},
      {"1", "212", "555-1234", "12125551234"},
      {"1", "415", "555 2671", "14155552671"},
      {"1", "212", "x4321", "4321"},
  };
  ExpectFormats(cases);
}

// An area code in the number wins over the own one: 021 123 4567 gives 353211234567 although 01 is
// set. Eight digits as in 1 234 5678 already hold the area code, while seven as in 234 5678 do
// not. The 0800, 1512 and 1599 numbers give no result.
TEST(NumberWizard2013, Ireland) {
  const TFormatCase cases[] = {
      {"353", "01", "01 234 5678", "35312345678"},
      {"353", "01", "(01) 234 5678", "35312345678"},
      {"353", "01", "+353 1 234 5678", "35312345678"},
      {"353", "01", "00353 1 234 5678", "35312345678"},
      {"353", "01", "+353 (0)1 234 5678", "35312345678"},
      {"353", "01", "087 123 4567", "353871234567"},
      {"353", "01", "+353 87 123 4567", "353871234567"},
      {"353", "01", "87 123 4567", "353871234567"},
      {"353", "01", "1 234 5678", "35312345678"},
      {"353", "01", "234 5678", "35312345678"},
      {"353", "021", "123 4567", "353211234567"},
      {"353", "01", "021 123 4567", "353211234567"},
      {"353", "01", "353871234567", "353871234567"},
      {"353", "01", "0800 123 456", ""},
      {"353", "01", "1512 123 456", ""},
      {"353", "01", "1599 123456", ""},
  };
  ExpectFormats(cases);
}

// Local numbers have eight or nine digits, and both get country and area: 3456-7890 gives
// 551134567890 and 98765-4321 gives 5511987654321. With 021 in front the zero is dropped and 21
// replaces the own area 11.
TEST(NumberWizard2013, Brazil) {
  const TFormatCase cases[] = {
      {"55", "11", "(11) 98765-4321", "5511987654321"},
      {"55", "11", "11 98765 4321", "5511987654321"},
      {"55", "11", "(11) 3456-7890", "551134567890"},
      {"55", "11", "+55 11 98765-4321", "5511987654321"},
      {"55", "11", "+55 (11) 3456-7890", "551134567890"},
      {"55", "11", "0055 11 3456 7890", "551134567890"},
      {"55", "11", "(021) 2345-6789", "552123456789"},
      {"55", "11", "98765-4321", "5511987654321"},
      {"55", "11", "3456-7890", "551134567890"},
      {"55", "11", "5511987654321", "5511987654321"},
      {"55", "21", "2345-6789", "552123456789"},
  };
  ExpectFormats(cases);
}

// Escapes are decoded before the digits are read: %2B becomes the plus and %20 a space. If they
// were not, their own digits would end up in the number. Words around the number, as in "Tel: ...
// (office)", are dropped.
TEST(NumberWizard2013, UnitedKingdom) {
  const TFormatCase cases[] = {
      {"44", "020", "020 7946 0958", "442079460958"},
      {"44", "020", "+44 20 7946 0958", "442079460958"},
      {"44", "020", "+44 (0)20 7946 0958", "442079460958"},
      {"44", "020", "0044 20 7946 0958", "442079460958"},
      {"44", "020", "00 44 161 496 0000", "441614960000"},
      {"44", "020", "(0161) 496 0000", "441614960000"},
      {"44", "020", "0161-496-0000", "441614960000"},
      {"44", "020", "07700 900123", "447700900123"},
      {"44", "020", "+44 7700 900123", "447700900123"},
      {"44", "020", "%2B44%2020%207946%200958", "442079460958"},
      {"44", "020", "callto:+442079460958?call", "442079460958"},
      {"44", "020", "Tel: 020 7946 0958 (office)", "442079460958"},
  };
  ExpectFormats(cases);
}

struct TErrorCase {
  const char* Country;
  const char* Number;
  const char* Error;
};

// The country is settled before the length: with neither country nor number the message is about
// the country. With +31 the country is found but no digit remains, so the number is too short, and
// #31# is a prefix without a number. The info text is filled in even when the conversion fails.
TEST(NumberWizard2013, NumbersWithoutResultSayWhy) {
  const TErrorCase cases[] = {
      {"31", "+8888 123", "Country code not recognized"},
      {"31", "+", "Country code not recognized"},
      {"31", "+21 123456", "Country code not recognized"},
      {"", "020 123 4567", "Country code not recognized"},
      {"", "", "Country code not recognized"},
      {"31", "", "Number too short"},
      {"31", "n/a", "Number too short"},
      {"31", "+31", "Number too short"},
      {"31", "+31 (0)", "Number too short"},
      {"31", "#31#", "Number too short"},
  };
  for (const TErrorCase& test : cases) {
    SCOPED_TRACE(std::string(test.Country) + ": " + test.Number);
    TNumberWizard2013 wizard;
    wizard.SetCountryCode(Q(test.Country));
    QString info;
    QString error;
    EXPECT_EQ(S(wizard.InternationalFormatEx(Q(test.Number), info, error)), "");
    EXPECT_EQ(S(error), test.Error);
    EXPECT_FALSE(info.isEmpty());
  }
}

struct TInfoCase {
  const char* Country;
  const char* Area;
  const char* Number;
  // Compared character by character, including the places where a semicolon has no space after it.
  const char* Info;
};

// The international access code belongs to the own country, but the long distance code follows the
// country of the number: with 31 set, a +1 number reports 00 and an empty code. A dialable only
// number keeps its leading zero in BasePart, whereas a full national number loses it. An unknown
// country leaves code and name empty.
TEST(NumberWizard2013, DescribesHowANumberWasRead) {
  const TInfoCase cases[] = {
      {"31", "20", "+31 20 123 4567",
       "international format; CountryCode=31 (Netherlands); BasePart=201234567; Native international access code=00; "
       "Native long distance access code=0"},
      {"31", "20", "+1 212 555 1234",
       "international format; CountryCode=1 (United States of America); BasePart=2125551234; Native international "
       "access code=00; Native long distance access code="},
      {"31", "20", "+8888123",
       "international format; CountryCode= (); BasePart=8888123; Native international access code=00; Native long "
       "distance access code="},
      {"31", "20", "020-1234567",
       "national format; CountryCode=31 (Netherlands);full number; BasePart=201234567; Native international access "
       "code=00; Native long distance access code=0"},
      {"31", "20", "1234567",
       "national format; CountryCode=31 (Netherlands);local number; BasePart=1234567; Native international access "
       "code=00; Native long distance access code=0"},
      {"31", "20", "0900 1234567",
       "national format; CountryCode=31 (Netherlands);dialable only number; BasePart=09001234567; Native "
       "international access code=00; Native long distance access code=0"},
      {"31", "20", "14020",
       "public authority;dialable only number; BasePart=14020; Native international access code=00; Native long "
       "distance access code=0"},
      {"31", "20", "1234",
       "internal number; BasePart=1234; Native international access code=00; Native long distance access code=0"},
      {"1", "212", "(212) 555-1234",
       "national format; CountryCode=1 (United States of America);unknown numbertype; BasePart=2125551234; Native "
       "international access code=011; Native long distance access code="},
      {"1", "212", "555-1234",
       "national format; CountryCode=1 (United States of America);local number; BasePart=5551234; Native "
       "international access code=011; Native long distance access code="},
  };
  TNumberWizard2013 wizard;
  for (const TInfoCase& test : cases) {
    SCOPED_TRACE(test.Number);
    wizard.SetCountryCode(Q(test.Country));
    wizard.SetAreaCode(Q(test.Area));
    QString info;
    QString error;
    wizard.InternationalFormatEx(Q(test.Number), info, error);
    EXPECT_EQ(S(info), test.Info);
  }
}

struct TCleanCase {
  const char* Number;
  const char* Cleaned;
  // Tells that the cleaned number lacks an area code. CleanNumber only reports this and does not
  // add the code itself: 1234567 stays as it is.
  bool FillAreaCode;
};

// A prefix like #31# is kept in front, while in #3# the 3 simply joins the digits. The access code
// 00 becomes a plus, and a trunk zero behind the country code goes: 00 49 030 1234567 gives
// +49301234567. A number of full length gets its missing zero or plus, so 201234567 becomes
// 0201234567. Broken escapes lose the percent sign and any letters, but keep their digits.
TEST(NumberWizard2013, CleanNumber) {
  const TCleanCase cases[] = {
      {"#31#020-1234567", "#31#0201234567", false},
      {"Tel. #31# +31 20 1234567", "#31#+31201234567", false},
      {"#3#0201234567", "+30201234567", false},
      {"#31", "31", false},
      {"%2B31%2020%201234567", "+31201234567", false},
      {"100%", "100", false},
      {"%2", "2", false},
      {"%zz 12", "12", false},
      {"1%4", "14", false},
      {"skype:+31201234567?call", "+31201234567", false},
      {"skype:+0031201234567?call", "+31201234567", false},
      {"skype:0201234567?call", "0201234567", false},
      {"+0031201234567", "+31201234567", false},
      {"+49 (0)30 1234567", "+49301234567", false},
      {"00 49 030 1234567", "+49301234567", false},
      {"1234567", "1234567", true},
      {"123456", "123456", true},
      {"0201234567", "0201234567", false},
      {"201234567", "0201234567", false},
      {"31201234567", "+31201234567", false},
      {"11612345678", "11612345678", false},
      {"123456789012345678901", "123456789012345678901", false},
      {"a+b1-2", "+12", false},
      {"abc", "", false},
      {"", "", false},
  };
  TNumberWizard2013 wizard;
  wizard.SetCountryCode(QStringLiteral("31"));
  wizard.SetAreaCode(QStringLiteral("20"));
  for (const TCleanCase& test : cases) {
    SCOPED_TRACE(test.Number);
    EXPECT_EQ(S(wizard.CleanNumber(Q(test.Number))), test.Cleaned);
    // Describes the number cleaned last, so it is read right after the call. The rows go from true
    // back to false to show that it is reset.
    EXPECT_EQ(wizard.FillAreaCode(), test.FillAreaCode);
  }
}

struct TAnalyseCase {
  const char* Number;
  const char* Prefix;
  TNumberFormatEnum Format;
  const char* CountryCode;
  const char* LongDistance;
  const char* National;
};

// Only the country code is set, since classifying needs no area code. The part after 140 has a
// limited length: 140010 is dialable only, but with one more digit 1400100 counts as a short
// national number. An unknown country as in +8888 keeps its digits and has empty codes, and #1 is
// all prefix with no number left.
TEST(NumberWizard2013, AnalyseNumber) {
  const TAnalyseCase cases[] = {
      {"#31#+31201234567", "#31#", eNumberInfoFormatInternational, "31", "0", "201234567"},
      {"+44020794609", "", eNumberInfoFormatInternational, "44", "0", "20794609"},
      {"+74951234567", "", eNumberInfoFormatInternational, "7", "8", "4951234567"},
      {"+12125551234", "", eNumberInfoFormatInternational, "1", "", "2125551234"},
      {"+8888", "", eNumberInfoFormatInternational, "", "", "8888"},
      {"0201234567", "", eNumberInfoFormatNationalFull, "31", "0", "201234567"},
      {"#12#1234567", "#12#", eNumberInfoFormatNationalShort, "31", "0", "1234567"},
      {"09001234567", "", eNumberInfoFormatNationalDialableOnly, "31", "0", "09001234567"},
      {"140010", "", eNumberInfoFormatNationalDialableOnly, "31", "0", "140010"},
      {"1400100", "", eNumberInfoFormatNationalShort, "31", "0", "1400100"},
      {"12345", "", eNumberInfoFormatInternal, "31", "0", "12345"},
      {"#1", "#1", eNumberInfoFormatInternal, "31", "0", ""},
  };
  TNumberWizard2013 wizard;
  wizard.SetCountryCode(QStringLiteral("31"));
  for (const TAnalyseCase& test : cases) {
    SCOPED_TRACE(test.Number);
    QString info;
    QString error;
    const TNumberInfoRecord record = wizard.AnalyseNumber(Q(test.Number), info, error);
    EXPECT_EQ(S(record.Prefix), test.Prefix);
    EXPECT_EQ(record.NumberFormat, test.Format);
    EXPECT_EQ(S(record.CountryCode), test.CountryCode);
    // Taken from the country of the number and not from the own one: +74951234567 gives 8 although
    // 31 is set.
    EXPECT_EQ(S(record.LongDistanceAccessCode), test.LongDistance);
    EXPECT_EQ(S(record.NationalNumberPart), test.National);
  }
}

// Without a country there are no rules to apply, so not even 0800123 counts as a service number.
TEST(NumberWizard2013, StartsWithoutSettings) {
  const TNumberWizard2013 wizard;
  EXPECT_TRUE(wizard.CountryCode().isEmpty());
  EXPECT_TRUE(wizard.AreaCode().isEmpty());
  EXPECT_TRUE(wizard.InternationalAccessCode().isEmpty());
  EXPECT_TRUE(wizard.LongDistanceAccessCode().isEmpty());
  EXPECT_FALSE(wizard.FillAreaCode());
  EXPECT_FALSE(wizard.IsServiceNumber(u"0800123"));
}

struct TSettingsCase {
  const char* Country;
  const char* Area;
  const char* StoredCountry;
  const char* StoredArea;
  const char* International;
  const char* LongDistance;
};

// Leading plus signs and zeros are stripped from the country code, so +0+031 is stored as 31. The
// area code loses the long distance code once: 0020 becomes 020, 8812 becomes 812 under code 8,
// and 061 becomes 1 under code 06. For the unknown country 999 there is no such code, so 020 stays
// whole.
TEST(NumberWizard2013, SettingsDeriveTheAccessCodes) {
  const TSettingsCase cases[] = {
      {"31", "20", "31", "20", "00", "0"},
      {"+31", "020", "31", "20", "00", "0"},
      {"0031", "0020", "31", "020", "00", "0"},
      {"+0+031", "", "31", "", "00", "0"},
      {"1", "212", "1", "212", "011", ""},
      {"7", "8812", "7", "812", "810", "8"},
      {"61", "02", "61", "2", "0011", "0"},
      {"81", "03", "81", "3", "010", "0"},
      {"36", "061", "36", "1", "00", "06"},
      {"999", "020", "999", "020", "", ""},
  };
  for (const TSettingsCase& test : cases) {
    SCOPED_TRACE(std::string(test.Country) + "/" + test.Area);
    TNumberWizard2013 wizard;
    wizard.SetCountryCode(Q(test.Country));
    wizard.SetAreaCode(Q(test.Area));
    EXPECT_EQ(S(wizard.CountryCode()), test.StoredCountry);
    EXPECT_EQ(S(wizard.AreaCode()), test.StoredArea);
    EXPECT_EQ(S(wizard.InternationalAccessCode()), test.International);
    EXPECT_EQ(S(wizard.LongDistanceAccessCode()), test.LongDistance);
  }
}

// The setters may be called in either order. Until the country is known the zero cannot be
// recognised as a long distance code, so 020 is stored whole and shortened once the country
// arrives.
TEST(NumberWizard2013, CountryCodeAppliesToAnAreaCodeSetBefore) {
  TNumberWizard2013 wizard;
  wizard.SetAreaCode(QStringLiteral("020"));
  EXPECT_EQ(S(wizard.AreaCode()), "020");
  wizard.SetCountryCode(QStringLiteral("31"));
  EXPECT_EQ(S(wizard.AreaCode()), "20");
  EXPECT_EQ(S(wizard.InternationalFormat(QStringLiteral("1234567"))), "31201234567");
}

// "+00" strips down to nothing and clears the country, but the access codes of 31 remain.
// Therefore 0049 is still read as an international call, while 030 1234567 has no country to be
// completed with and gives an empty result.
TEST(NumberWizard2013, AnEmptyCountryCodeKeepsTheAccessCodes) {
  TNumberWizard2013 wizard;
  wizard.SetCountryCode(QStringLiteral("31"));
  wizard.SetCountryCode(QStringLiteral("+00"));
  EXPECT_EQ(S(wizard.CountryCode()), "");
  EXPECT_EQ(S(wizard.InternationalAccessCode()), "00");
  EXPECT_EQ(S(wizard.LongDistanceAccessCode()), "0");
  EXPECT_EQ(S(wizard.InternationalFormat(QStringLiteral("0049 30 1234567"))), "49301234567");
  EXPECT_EQ(S(wizard.InternationalFormat(QStringLiteral("030 1234567"))), "");
}

// Service numbers are recognised by their first digits, from the list of the own country alone.
// 0800 counts under 31 but not under 49, 0901 does not count beside 0906 and 0909, and an empty
// number is no service number.
TEST(NumberWizard2013, ServiceNumbersOfTheOwnCountry) {
  const struct {
    const char* Country;
    const char* Number;
    bool Service;
  } cases[] = {
      {"31", "08001234", true},   {"31", "0906123", true}, {"31", "0909", true},   {"31", "116000", true},
      {"31", "0901123", false},   {"31", "", false},       {"353", "1598123456", true}, {"353", "0707123", true},
      {"353", "1519123456", false}, {"49", "08001234", false}, {"1", "8005550199", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.Country) + ": " + test.Number);
    TNumberWizard2013 wizard;
    wizard.SetCountryCode(Q(test.Country));
    EXPECT_EQ(wizard.IsServiceNumber(Q(test.Number)), test.Service);
  }
}

}  // namespace
