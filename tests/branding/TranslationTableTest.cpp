#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "app/branding/TranslationTable.h"

namespace {

TEST(TranslationTable, ReadsTheLinesItShouldAndSkipsTheRest) {
  const struct {
    const char* Name;
    QByteArray Text;
    int Count;
    std::vector<std::pair<QString, QString>> Lookups;  // English -> expected, empty for none
  } cases[] = {
      {"comments", "// Sign in=X\r\n;Sign in=Y\r\nSign in=Aanmelden\r\n", 1,
       {{"Sign in", "Aanmelden"}, {"// Sign in", ""}, {";Sign in", ""}}},
      {"no key, no translation, no separator, empty line", "=Aanmelden\r\nBack=\r\nno separator\r\n\r\nNext=Volgende\r\n",
       1, {{"", ""}, {"Back", ""}, {"no separator", ""}, {"Next", "Volgende"}}},
      {"the first = separates", "a=b=c\r\n", 1, {{"a", "b=c"}, {"a=b", ""}}},
      {"a key met again replaces, in any case", "Sign in=Eins\r\nSIGN IN=Zwei\r\n", 1,
       {{"sign in", "Zwei"}, {"Sign in", "Zwei"}}},
      {"a skipped line replaces nothing", "Sign in=Aanmelden\r\nSign in=\r\n", 1, {{"Sign in", "Aanmelden"}}},
      {"keys are matched without regard to case", "Enter your $BrandProductHeader credentials=x\r\n", 1,
       {{"ENTER YOUR $brandproductheader CREDENTIALS", "x"}}},
      {"any line end, none left in the text", "a=1\nb=2\rc=3\r\nd=4", 4,
       {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFStart=\xC3\x9C" "bersicht\r\n", 1,
       {{"start", QString::fromUtf8("\xC3\x9C" "bersicht")}}},
      {"nothing trimmed", " Back=Vorige\r\nNext =Volgende \r\n", 2,
       {{"Back", ""}, {" Back", "Vorige"}, {"Next", ""}, {"Next ", "Volgende "}}},
      {"comment marks count only at the start", "a=// b\r\nc=;d\r\n", 2, {{"a", "// b"}, {"c", ";d"}}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    const TTranslationTable table = TTranslationTable::Read(testCase.Text);
    EXPECT_EQ(table.Count(), testCase.Count);
    for (const auto& [english, expected] : testCase.Lookups) {
      SCOPED_TRACE(english.toStdString());
      EXPECT_EQ(table.Find(english), expected);
    }
  }
}

TEST(TranslationTable, AMissingResourceGivesAnEmptyTable) {
  const TTranslationTable table = TTranslationTable::FromResource(":/Text/LANG_FRANCAIS");
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.Find("Sign in"), "");
}

}  // namespace
