#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "comm/JsonReader.h"

namespace {

enum TKind { eNumber, eText };

struct TScalarCase {
  const char* Name;
  QString Json;
  TKind Kind;
  QString Text;
};

void PrintTo(const TScalarCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class JsonTopLevelScalar : public ::testing::TestWithParam<TScalarCase> {};

// A document that is one scalar: its kind and its own text, with nothing read
// outside the text (the sanitizer build sees any such read).
TEST_P(JsonTopLevelScalar, KnowsItsKindAndText) {
  const TJsonDocument document(GetParam().Json);
  const TJsonValue* root = document.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(JsonRead::IsNumber(*root), GetParam().Kind == eNumber);
  EXPECT_EQ(JsonRead::IsText(*root), GetParam().Kind == eText);
  EXPECT_EQ(JsonRead::Text(*root), GetParam().Text);
  EXPECT_EQ(document.Object(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTopLevelScalar,
    ::testing::Values(TScalarCase{"Number", "12345678", eNumber, "12345678"},
                      TScalarCase{"ShortNumber", "7", eNumber, "7"},
                      TScalarCase{"NegativeReal", "-1.5E+3", eNumber, "-1.5E+3"},
                      TScalarCase{"NumberAfterBlanks", " \n 42", eNumber, "42"},
                      TScalarCase{"StringOfDigits", "\"12345678\"", eText, "12345678"},
                      TScalarCase{"EmptyString", "\"\"", eText, ""},
                      TScalarCase{"BeyondTheDoubleRange", "1e400", eNumber, "1e400"},
                      TScalarCase{"NegativeBeyondTheDoubleRange", "-2.5E+999", eNumber, "-2.5E+999"},
                      TScalarCase{"IntegerBeyondTheDoubleRange", QString(400, u'9'), eNumber, QString(400, u'9')}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TEscapeCase {
  const char* Name;
  QString Json;      // the body of a JSON string, between its quotes
  QString Expected;  // the code units it reads as
};

void PrintTo(const TEscapeCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class JsonStringEscape : public ::testing::TestWithParam<TEscapeCase> {};

// Every \u escape is one UTF-16 code unit, so a lone surrogate (which our
// writer writes as it is) reads back as that unit instead of spoiling the
// whole document.
TEST_P(JsonStringEscape, ReadsAsTheseCodeUnits) {
  const TJsonDocument document("{\"" + GetParam().Json + "\":\"" + GetParam().Json + "\",\"After\":1}");
  const TJsonValue* object = document.Object();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(JsonRead::MemberCount(*object), 2);
  EXPECT_EQ(JsonRead::MemberName(*object, 0), GetParam().Expected);
  EXPECT_EQ(JsonRead::Text(JsonRead::MemberValue(*object, 0)), GetParam().Expected);
  EXPECT_EQ(JsonRead::Text(JsonRead::MemberValue(*object, 1)), "1");
}

QString Units(std::initializer_list<char16_t> aUnits) {
  QString text;
  for (const char16_t unit : aUnits) text += QChar(unit);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringEscape,
    ::testing::Values(TEscapeCase{"LoneHigh", R"(\uD800)", Units({0xD800})},
                      TEscapeCase{"LoneLowLowerCase", R"(a\udc00b)", Units({u'a', 0xDC00, u'b'})},
                      TEscapeCase{"HighBeforeText", R"(\uD83Dx)", Units({0xD83D, u'x'})},
                      TEscapeCase{"HighBeforeAnotherEscape", R"(\uD83D\n)", Units({0xD83D, u'\n'})},
                      TEscapeCase{"PairReversed", R"(\uDE00\uD83D)", Units({0xDE00, 0xD83D})},
                      TEscapeCase{"Pair", R"(\uD83D\uDE00)", Units({0xD83D, 0xDE00})},
                      TEscapeCase{"HighBeforeRawLow", QString(R"(\uD83D)") + QChar(0xDE00), Units({0xD83D, 0xDE00})},
                      TEscapeCase{"EscapedBackslashBeforeLetters", R"(\\uD800)", R"(\uD800)"},
                      TEscapeCase{"EscapedBackslashBeforeALoneHigh", R"(\\\uD800)", Units({u'\\', 0xD800})},
                      TEscapeCase{"LoneLowAfterALongPlainRun", QString(37, u'x') + R"(\uDC01)",
                                  QString(37, u'x') + QChar(0xDC01)},
                      TEscapeCase{"OrdinaryEscapes", R"(\u00FC\/\"\\)", QString::fromUtf8("\u00FC/\"\\")}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Reading around what the parser refuses must not make text JSON that is not.
TEST(JsonDocument, StillRefusesWhatIsNotJson) {
  const char* texts[] = {R"({"A":1e400e4})", R"({1e400:1})",   R"({"A":01e400})", R"({"A":1e400.5})",
                         R"({"A":"\uD80"})", R"({"A":"\u"})", R"({"A":"x)",      R"({"A":-})",
                         R"({"A":1.e400})",  R"({"A":1e})"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TJsonDocument(QString::fromLatin1(text)).Root(), nullptr);
  }
}

TEST(JsonDocument, NumbersBeyondTheDoubleRangeKeepTheirPlaceAmongTheOthers) {
  const TJsonDocument document(R"({"A":[1e400,"s",-1E+309,2],"B":1e-400,"C":true,"D":1e400})");
  const TJsonValue* object = document.Object();
  ASSERT_NE(object, nullptr);
  const TJsonValue* array = JsonRead::ArrayMember(*object, u"A");
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(JsonRead::ArraySize(*array), 4);
  EXPECT_TRUE(JsonRead::IsNumber(JsonRead::ArrayElement(*array, 0)));
  EXPECT_EQ(JsonRead::Text(JsonRead::ArrayElement(*array, 0)), "1e400");
  EXPECT_TRUE(JsonRead::IsText(JsonRead::ArrayElement(*array, 1)));
  EXPECT_EQ(JsonRead::Text(JsonRead::ArrayElement(*array, 2)), "-1E+309");
  EXPECT_EQ(JsonRead::Text(JsonRead::ArrayElement(*array, 3)), "2");
  EXPECT_EQ(JsonRead::Text(*JsonRead::Member(*object, u"B")), "1e-400");
  EXPECT_TRUE(JsonRead::Boolean(*object, u"C", false));
  // As a real it has no value: the member's default.
  EXPECT_EQ(JsonRead::Real(*object, u"D", 3), 3);
}

// Texts read while a sharing scope lives: every text reads back as written,
// a repeated short text is the one string made the first time, across the
// table's growth and with texts that differ only in their last units.
TEST(JsonSharedTexts, RepeatedTextsAreOneStringAndEveryTextReadsBack) {
  QStringList texts = {QString(), QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abcd"),
                       QStringLiteral("abcde"), QString(64, u'x'), QString(65, u'x')};
  for (int i = 0; i < 5000; ++i) texts.append(QStringLiteral("Field %1").arg(i));
  QString json = QStringLiteral("[");
  for (int round = 0; round < 2; ++round)
    for (const QString& text : texts) json += u'"' + text + QStringLiteral("\",");
  json.chop(1);
  json += u']';
  const TJsonDocument document(json);
  ASSERT_NE(document.Root(), nullptr);
  const TJsonSharedTexts sharing;
  const qsizetype count = texts.size();
  QStringList first;
  for (qsizetype i = 0; i < count; ++i) first.append(JsonRead::Text(JsonRead::ArrayElement(*document.Root(), int(i))));
  for (qsizetype i = 0; i < count; ++i) {
    const QString again = JsonRead::Text(JsonRead::ArrayElement(*document.Root(), int(count + i)));
    SCOPED_TRACE(texts[i].toStdString());
    EXPECT_EQ(first[i], texts[i]);
    EXPECT_EQ(again, texts[i]);
    // Longer texts seldom repeat and are made anew.
    if (!texts[i].isEmpty()) {
      EXPECT_EQ(again.constData() == first[i].constData(), texts[i].size() <= 64);
    }
  }
}

TEST(JsonSharedTexts, AnInnerScopeEndsWithoutTakingTheOuterOnesTexts) {
  const TJsonDocument document(QStringLiteral(R"(["Phone","Phone","Phone"])"));
  ASSERT_NE(document.Root(), nullptr);
  const TJsonSharedTexts outer;
  const QString before = JsonRead::Text(JsonRead::ArrayElement(*document.Root(), 0));
  {
    const TJsonSharedTexts inner;
    EXPECT_EQ(JsonRead::Text(JsonRead::ArrayElement(*document.Root(), 1)), QStringLiteral("Phone"));
  }
  const QString after = JsonRead::Text(JsonRead::ArrayElement(*document.Root(), 2));
  EXPECT_EQ(after, QStringLiteral("Phone"));
  EXPECT_EQ(after.constData(), before.constData());
}

struct TNumberCase {
  const char* Name;
  const char* Number;
  bool Faults;     // as a 32-bit integer
  double Value;    // as an integer when it does not fault, and as a real
};

void PrintTo(const TNumberCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class JsonNumberMember : public ::testing::TestWithParam<TNumberCase> {};

// Plain digits are read at once, the rest through the standard conversion:
// both give the same values and the same faults.
TEST_P(JsonNumberMember, ReadsAsIntegerAndReal) {
  const TJsonDocument document(QStringLiteral(R"({"N":%1})").arg(QLatin1String(GetParam().Number)));
  ASSERT_NE(document.Object(), nullptr);
  const TJsonValue& object = *document.Object();
  EXPECT_DOUBLE_EQ(JsonRead::Real(object, u"N", -99), GetParam().Value);
  if (GetParam().Faults) {
    EXPECT_THROW(JsonRead::Integer32(object, u"N"), EJsonReadFault);
  } else {
    EXPECT_EQ(JsonRead::Integer32(object, u"N"), qint64(GetParam().Value));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberMember,
    ::testing::Values(TNumberCase{"Zero", "0", false, 0}, TNumberCase{"MinusZero", "-0", false, 0},
                      TNumberCase{"Largest", "2147483647", false, 2147483647.0},
                      TNumberCase{"Smallest", "-2147483648", false, -2147483648.0},
                      TNumberCase{"OneBeyond", "2147483648", true, 2147483648.0},
                      TNumberCase{"OneBelow", "-2147483649", true, -2147483649.0},
                      TNumberCase{"FifteenDigits", "999999999999999", true, 999999999999999.0},
                      TNumberCase{"SixteenDigits", "1234567890123456", true, 1234567890123456.0},
                      TNumberCase{"WholeWithFraction", "7.0", false, 7}, TNumberCase{"Fraction", "7.5", true, 7.5},
                      TNumberCase{"Exponent", "1e3", false, 1000}, TNumberCase{"NegativeFraction", "-0.25", true, -0.25}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Any nesting reads, hostile depths among them, and brackets inside texts are text.
TEST(JsonDocument, ReadsTheSameAtAnyNesting) {
  for (const int depth : {1, 127, 128, 129, 20000}) {
    SCOPED_TRACE(depth);
    const QString json = QString(depth, u'[') + QStringLiteral(R"("[[[{{{")") + QString(depth, u']');
    const TJsonDocument document(json);
    const TJsonValue* value = document.Root();
    ASSERT_NE(value, nullptr);
    for (int level = 0; level < depth; ++level) {
      ASSERT_TRUE(JsonRead::IsArray(*value));
      ASSERT_EQ(JsonRead::ArraySize(*value), 1);
      value = &JsonRead::ArrayElement(*value, 0);
    }
    EXPECT_EQ(JsonRead::Text(*value), QStringLiteral("[[[{{{"));
  }
}

}  // namespace


namespace {

// Decimals of up to fifteen digits are read without the standard conversion;
// they must come out exactly as it gives them, to the last bit.
TEST(JsonNumberValue, PlainDecimalsAreExactlyTheStandardConversion) {
  std::vector<std::string> numbers = {"0.1", "0.2", "0.3", "-0.125", "45351.5", "45351.75", "1.50",
                                      "123456789012.345", "99999999999999.9", "0.000000000000001",
                                      "-9.99999999999999", "1.0000000000000002", "3.14159265358979"};
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < 5000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const int digits = 2 + int(state % 15);  // two to sixteen: the last length falls back
    std::string number = std::to_string(state % 10000000000000000ull).substr(0, std::size_t(digits));
    while (number.size() < std::size_t(digits)) number += '7';
    const std::size_t point = 1 + (state >> 20) % std::size_t(digits - 1);
    number.insert(point, ".");
    if ((state >> 40) & 1) number.insert(0, "-");
    numbers.push_back(number);
  }
  for (const std::string& number : numbers) {
    double expected = 0;
    std::from_chars(number.data(), number.data() + number.size(), expected);
    double read = 0;
    ASSERT_TRUE(JsonRead::NumberValue(QString::fromStdString(number), read)) << number;
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << number << ": " << read << " against " << expected;
  }
}

}  // namespace
