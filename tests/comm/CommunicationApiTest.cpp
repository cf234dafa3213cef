#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "comm/Vantiro2014CommunicationApi.h"

namespace {

using TList = TVantiro2014CommunicationIdentifierValueRecordArray;

TEST(IdentifierValueList, GetTakesTheFirstExactMatch) {
  const TList list = {{"Name", "first"}, {"name", "lower"}, {"Name", "second"}};
  EXPECT_EQ(GetIdentifierValue(list, "Name").Text(), "first");
  EXPECT_EQ(GetIdentifierValue(list, "name").Text(), "lower");
  EXPECT_EQ(GetIdentifierValue(list, "NAME", 7).Integer(), 7);
}

TEST(IdentifierValueList, SetReplacesTheFirstMatchOrAppends) {
  TList list = {{"A", 1}, {"B", 2}, {"A", 3}};
  SetIdentifierValue(list, "A", "x");
  SetIdentifierValue(list, "C", true);
  const TList expected = {{"A", "x"}, {"B", 2}, {"A", 3}, {"C", true}};
  EXPECT_EQ(list, expected);
}

TEST(IdentifierValueList, EqualityIgnoresOrderButNotKindOrCase) {
  struct TCase {
    const char* Name;
    TList A, B;
    bool Equal;
  };
  const TCase cases[] = {
      {"same order", {{"A", 1}, {"B", "x"}}, {{"A", 1}, {"B", "x"}}, true},
      {"other order", {{"A", 1}, {"B", "x"}}, {{"B", "x"}, {"A", 1}}, true},
      {"text case differs", {{"B", "x"}}, {{"B", "X"}}, false},
      {"identifier case differs", {{"B", "x"}}, {{"b", "x"}}, false},
      {"text against integer", {{"A", "1"}}, {{"A", 1}}, false},
      {"integer against boolean", {{"A", 1}}, {{"A", true}}, false},
      {"lengths differ", {{"A", 1}}, {{"A", 1}, {"A", 2}}, false},
      // A repeated identifier meets its namesake of the same occurrence, so a
      // list with repeats still equals itself.
      {"repeats equal", {{"A", 1}, {"B", 0}, {"A", 2}}, {{"A", 1}, {"A", 2}, {"B", 0}}, true},
      {"repeats differ", {{"A", 1}, {"A", 2}}, {{"A", 1}, {"A", 5}}, false},
      {"repeats swapped", {{"A", 1}, {"A", 2}}, {{"A", 2}, {"A", 1}}, false},
      {"missing identifier", {{"A", 1}, {"B", 2}}, {{"A", 1}, {"C", 2}}, false},
      {"empty lists", {}, {}, true},
      {"reals", {{"R", 2.5}}, {{"R", 2.5}}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IdentifierValueArraysEqual(c.A, c.B), c.Equal);
    EXPECT_EQ(IdentifierValueArraysEqual(c.B, c.A), c.Equal);
  }
}

TEST(IdentifierValueList, CommaText) {
  struct TCase {
    const char* Name;
    TList List;
    QString Expected;
  };
  const TCase cases[] = {
      {"quotes items with blanks", {{"Caller name", "John Doe"}, {"Count", 3}, {"Flag", true}},
       "\"Caller name=John Doe\",Count=3,Flag=-1"},
      {"false is 0", {{"Flag", false}}, "Flag=0"},
      {"empty identifier skipped", {{"", "x"}, {"A", "1"}}, "A=1"},
      {"empty value skipped", {{"A", TVantiro2014CommunicationValue()}, {"B", "2"}}, "B=2"},
      {"repeat replaces in place, any case", {{"A", "1"}, {"B", "2"}, {"a", "3"}}, "A=3,B=2"},
      {"empty text removes", {{"A", "1"}, {"B", "2"}, {"A", ""}}, "B=2"},
      {"empty text alone adds nothing", {{"A", ""}}, ""},
      {"comma and quote", {{"A", "x,y"}, {"B", "say \"hi\""}}, "\"A=x,y\",\"B=say \"\"hi\"\"\""},
      {"control character", {{"A", "x\ty"}}, "\"A=x\ty\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IdentifierValueArrayToCommaText(c.List), c.Expected);
  }
}

// What the list holds under the process's own locale (C in the test run):
// plain digits, never the exponent form.
TEST(IdentifierValueList, CommaTextRealsArePlainDigits) {
  const TList list = {{"Big", 1e20}, {"Small", 1e-5}, {"Rate", 2.5}, {"Third", 1.0 / 3}};
  EXPECT_EQ(IdentifierValueArrayToCommaText(list),
            "Big=100000000000000000000,Small=0.00001,Rate=2.5,Third=0.333333333333333");
}

struct TRealCase {
  const char* Name;
  double Value;
  QLocale::Language Language;
  QLocale::Territory Territory;
  QString Text;
};

void PrintTo(const TRealCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class CommaTextReal : public ::testing::TestWithParam<TRealCase> {
 protected:
  QLocale Locale() const { return QLocale(GetParam().Language, GetParam().Territory); }
};

// Up to 15 significant digits, no group separator, no exponent, and the
// locale's decimal separator, as the CSD libraries read them.
TEST_P(CommaTextReal, WritesPlainLocaleDigits) { EXPECT_EQ(RealToListText(GetParam().Value, Locale()), GetParam().Text); }

// Reading gives the value the text stands for: the real to 15 significant digits.
TEST_P(CommaTextReal, ReadsBackWhatWasWritten) {
  char rounded[40];
  std::snprintf(rounded, sizeof rounded, "%.14e", GetParam().Value);
  double read = -1;
  ASSERT_TRUE(RealFromListText(RealToListText(GetParam().Value, Locale()), read, Locale()));
  EXPECT_EQ(read, std::strtod(rounded, nullptr));
}

// The item as the list writes it, read back through the comma text.
TEST_P(CommaTextReal, TravelsThroughTheCommaText) {
  const QString text = IdentifierValueArrayToCommaText({{"Rate", GetParam().Value}, {"Next", "n"}}, Locale());
  const QStringList items = StringsFromCommaText(text);
  EXPECT_EQ(items, QStringList({"Rate=" + GetParam().Text, "Next=n"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextReal,
    ::testing::Values(
        TRealCase{"GroupedInEnglish", 1234567.5, QLocale::English, QLocale::UnitedStates, "1234567.5"},
        TRealCase{"GroupedInGerman", 1234567.5, QLocale::German, QLocale::Germany, "1234567,5"},
        TRealCase{"DutchDecimalComma", -3.25, QLocale::Dutch, QLocale::Netherlands, "-3,25"},
        TRealCase{"LargeWithoutExponent", 1e20, QLocale::English, QLocale::UnitedStates, "100000000000000000000"},
        TRealCase{"SmallWithoutExponent", 1.5e-7, QLocale::German, QLocale::Germany, "0,00000015"},
        TRealCase{"FifteenDigits", 2.0 / 3, QLocale::C, QLocale::AnyTerritory, "0.666666666666667"},
        TRealCase{"RoundingCarries", 9.9999999999999995, QLocale::C, QLocale::AnyTerritory, "10"},
        TRealCase{"BinaryNoise", 0.1 + 0.2, QLocale::German, QLocale::Germany, "0,3"},
        TRealCase{"ManyIntegerDigits", 123456789012345678.0, QLocale::C, QLocale::AnyTerritory,
                  "123456789012346000"},
        TRealCase{"Huge", 1e300, QLocale::C, QLocale::AnyTerritory, "1" + QString(300, u'0')},
        TRealCase{"Tiny", -1e-300, QLocale::French, QLocale::France, "-0," + QString(299, u'0') + "1"},
        TRealCase{"Zero", -0.0, QLocale::German, QLocale::Germany, "0"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(CommaTextRealReading, RefusesWhatIsNotAPlainReal) {
  const QLocale german(QLocale::German, QLocale::Germany);
  for (const char* text : {"", "1.234,5", "1,5e3", "abc", "1,5x", ",", "-", "1,,5", " 1,5"}) {
    SCOPED_TRACE(text);
    double read = 0;
    EXPECT_FALSE(RealFromListText(QString::fromLatin1(text), read, german));
  }
}

TEST(TextTables, FromTextIsCaseInsensitiveWithFallbacks) {
  EXPECT_EQ(ScriptTypeFromText("opEnWebPage"), eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage);
  EXPECT_EQ(ScriptTypeFromText("SERVERCSD"), eVantiro2014CommunicationReplicatorScriptTypeServerCSD);
  EXPECT_EQ(ScriptTypeFromText(""), eVantiro2014CommunicationReplicatorScriptTypeNone);
  EXPECT_EQ(ScriptTypeFromText("Teleport"), eVantiro2014CommunicationReplicatorScriptTypeNone);
  EXPECT_EQ(DatasourceFieldTypeFromText("URI"), eVantiro2014CommunicationDatasourceFieldTypeURI);
  EXPECT_EQ(DatasourceFieldTypeFromText("phone NUMBER"), eVantiro2014CommunicationDatasourceFieldTypePhoneNumber);
  EXPECT_EQ(DatasourceFieldTypeFromText("Fax"), eVantiro2014CommunicationDatasourceFieldTypeCustomField);
  EXPECT_EQ(DatasourceFieldTypeFromText(""), eVantiro2014CommunicationDatasourceFieldTypeCustomField);
}

TEST(TextTables, EveryValueHasItsWireText) {
  EXPECT_EQ(UpdateTypeToText(eVantiro2014CommunicationCommandReplicatorInfoUpdateAll), "All");
  EXPECT_EQ(UpdateTypeToText(eVantiro2014CommunicationCommandReplicatorInfoUpdateSynchronize), "Synchronize");
  EXPECT_EQ(UpdateTypeToText(eVantiro2014CommunicationCommandReplicatorInfoUpdateReplicatorName), "ReplicatorName");
  EXPECT_EQ(LogTypeToTag(eVantiro2014CommunicationLogTypeTobrin), "[TO]");
  EXPECT_EQ(LogTypeToTag(eVantiro2014CommunicationLogTypeRUCSPipe), "[PIPE]");
  EXPECT_EQ(LogTypeToTag(eVantiro2014CommunicationLogTypePilo), "[PILO]");
  EXPECT_EQ(LogTypeToTag(eVantiro2014CommunicationLogTypeOther), "[OT]");
  EXPECT_EQ(ApplicationEnumToText(eVantiro2014CommunicationApplicationRecognitionConfigurationTool),
            "RecognitionConfigurationTool");
  EXPECT_EQ(ApplicationEnumToText(eVantiro2014CommunicationApplicationUnknown), "");
  EXPECT_EQ(ScriptTypeToText(eVantiro2014CommunicationReplicatorScriptTypeNone), "");
  EXPECT_EQ(DatasourceFieldTypeToText(eVantiro2014CommunicationDatasourceFieldTypeURI), "Uri");
  EXPECT_EQ(DatasourceFieldTypeToText(eVantiro2014CommunicationDatasourceFieldTypeCustomField), "Custom field");
  // Every script and field type text reads back as its own value.
  for (int i = 0; i < eVantiro2014CommunicationReplicatorScriptTypeNone; ++i) {
    const auto type = static_cast<TVantiro2014CommunicationReplicatorScriptTypeEnum>(i);
    EXPECT_EQ(ScriptTypeFromText(ScriptTypeToText(type)), type);
  }
  for (int i = 0; i <= eVantiro2014CommunicationDatasourceFieldTypeCustomField; ++i) {
    const auto type = static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(i);
    EXPECT_EQ(DatasourceFieldTypeFromText(DatasourceFieldTypeToText(type)), type);
  }
  EXPECT_EQ(CallFieldIdentifiers().size(), 10);
  EXPECT_EQ(CallFieldIdentifiers().first(), "Caller number");
  EXPECT_EQ(CommandNames().size(), 25);
  EXPECT_EQ(CommandNames().indexOf("bulklog"), 23);
}

TEST(ChangeDetection, ComparesOnlyTheMembersThatMatter) {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field{"Phone", "tel", "Phone number", "", "", false};
  auto changedTestValue = field;
  changedTestValue.DefaultTestValue = "0123";
  changedTestValue.Disabled = true;
  EXPECT_TRUE(DatasourceFieldArraysEqual({field}, {changedTestValue}));
  auto changedLabel = field;
  changedLabel.FieldLabel = "Mobile";
  EXPECT_FALSE(DatasourceFieldArraysEqual({field}, {changedLabel}));
  EXPECT_FALSE(DatasourceFieldArraysEqual({field}, {field, field}));

  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.Name = "Open CRM";
  auto ignored = script;
  ignored.XmlSkipKeys = true;
  ignored.XmlApplication = "CRM";
  ignored.IncludeCallFields = true;
  ignored.IncludeRecognitionFields = true;
  ignored.CallFields = {{"Caller number", "1"}};
  ignored.RecognitionFields = {{"Name", "x"}};
  EXPECT_TRUE(ScriptRecordArraysEqual({script}, {ignored}));

  auto reorderedParams = script;
  script.CSDParams = {{"A", 1}, {"B", 2}};
  reorderedParams.CSDParams = {{"B", 2}, {"A", 1}};
  EXPECT_TRUE(ScriptRecordArraysEqual({script}, {reorderedParams}));

  auto otherKey = script;
  otherKey.KeyStrokes = {{0, 13, ""}};
  EXPECT_FALSE(ScriptRecordArraysEqual({script}, {otherKey}));
  auto otherDefinition = script;
  otherDefinition.CSDParamDefinitions = {{"P", "x", eVantiro2014CommunicationCSDParamValueTypeString,
                                          eVantiro2014CommunicationCSDParamPresentationTypeListbox, {"a", "b"}}};
  EXPECT_FALSE(ScriptRecordArraysEqual({script}, {otherDefinition}));
  auto otherTime = script;
  otherTime.LastModified = 45000.5;
  EXPECT_FALSE(ScriptRecordArraysEqual({script}, {otherTime}));

  EXPECT_TRUE(NotificationTemplatesEqual({"H", {"a", "b"}}, {"H", {"a", "b"}}));
  EXPECT_FALSE(NotificationTemplatesEqual({"H", {"a", "b"}}, {"H", {"b", "a"}}));
}

TEST(ChangeDetection, CsdDefinitionOptionsCountInOrder) {
  TVantiro2014CommunicationScriptCSDFieldRecord a{"P", 1, eVantiro2014CommunicationCSDParamValueTypeInteger,
                                                  eVantiro2014CommunicationCSDParamPresentationTypeListboxFixed,
                                                  {"1", "2"}};
  auto b = a;
  b.Options = {"2", "1"};
  EXPECT_FALSE(CSDFieldArraysEqual({a}, {b}));
  b.Options = {"1", "2"};
  EXPECT_TRUE(CSDFieldArraysEqual({a}, {b}));
  b.DefaultValue = "1";
  EXPECT_FALSE(CSDFieldArraysEqual({a}, {b}));
}

}  // namespace
