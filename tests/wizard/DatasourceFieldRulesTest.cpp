/*
 * Checks the stateless rules behind the fields step by calling static functions with small
 * hand-made records and rows, so no window or application object is needed. Field records and
 * their cells are matched by index: cell n of a row belongs to field n. The table-driven suites
 * take their cases from structs of plain literals, whose name member becomes the test's suffix,
 * while single tests cover behaviour that needs its own setup. Results are turned into std::string
 * before comparison, so a failure prints readable text.
 */
#include <gtest/gtest.h>

#include "wizard/steps/DatasourceFieldRules.h"

namespace {

using Rules = TDatasourceFieldRules;
using TFields = Rules::TFields;

// An expected value given as const char* is compared by content, not by address, once the other
// side is a std::string.
std::string S(const QString& aText) { return aText.toStdString(); }

// An empty type means that none has been stored yet. A definition makes the record a virtual
// field, whose value is computed from other columns. The identifier is left at its default here.
TVantiro2014CommunicationReplicatorDatasourceFieldRecord Field(const char* aLabel, const char* aType = "",
                                                               const char* aDefinition = "") {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
  field.FieldLabel = QString::fromUtf8(aLabel);
  field.FieldType = QString::fromUtf8(aType);
  field.FieldDefinition = QString::fromUtf8(aDefinition);
  return field;
}


// ---- phone-like values ------------------------------------------------------------------

struct TPhoneCase {
  // Must be unique within the table and hold only letters, digits or underscores, because gtest
  // builds the test name from it.
  const char* Name;
  const char* Value;
  bool Phone;
};

class PhoneLikeValue : public testing::TestWithParam<TPhoneCase> {};

TEST_P(PhoneLikeValue, Decides) { EXPECT_EQ(Rules::LooksLikePhoneNumber(QString::fromUtf8(GetParam().Value)), GetParam().Phone); }

// One matching pair of quotes is taken off before the length and the characters are judged. So
// "1234" in quotes counts four characters, not six, and fails the minimum of five. Quotes that do
// not match stay on, and a quote is not an accepted sign, so that value fails too.
INSTANTIATE_TEST_SUITE_P(
    Table, PhoneLikeValue,
    testing::Values(TPhoneCase{"Digits", "0201234567", true}, TPhoneCase{"AllowedSigns", "+31 (20) 123-45*6#?", true},
                    TPhoneCase{"DoubleQuoted", "\"020 1234567\"", true}, TPhoneCase{"SingleQuoted", "'0201234'", true},
                    TPhoneCase{"MixedQuotesKept", "\"0201234567'", false}, TPhoneCase{"FiveCharacters", "12345", true},
                    TPhoneCase{"FourCharacters", "1234", false}, TPhoneCase{"QuotedFour", "\"1234\"", false},
                    TPhoneCase{"Letter", "020123456a", false}, TPhoneCase{"Dot", "020.1234567", false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(FieldTypeGuess, PhoneWhenEveryNonBlankValueIsPhoneLike) {
  // The blank cell has no vote; the two quoted numbers decide. If blanks counted as non-phone
  // values, one gap in a column would spoil the guess.
  const QList<QStringList> quotedWithBlank = {{"\"0201234567\""}, {" "}, {"'+31201234'"}};
  EXPECT_EQ(Rules::GuessedTypeIndex(quotedWithBlank, 0), eVantiro2014CommunicationDatasourceFieldTypePhoneNumber);
  // A single non-blank value that is not phone-like is enough to fall back to the custom type.
  const QList<QStringList> oneLetter = {{"0201234567"}, {"call me"}};
  EXPECT_EQ(Rules::GuessedTypeIndex(oneLetter, 0), eVantiro2014CommunicationDatasourceFieldTypeCustomField);
  // With no non-blank value there is no evidence for a phone column, so the custom type is the
  // answer. The last row has no cell at index 0 at all, which must be read as blank and not go out
  // of bounds.
  const QList<QStringList> allBlank = {{""}, {"  "}, {}};
  EXPECT_EQ(Rules::GuessedTypeIndex(allBlank, 0), eVantiro2014CommunicationDatasourceFieldTypeCustomField);
}

TEST(FieldTypeCaptions, UriIsShownInCapitalsAndStoredAsWritten) {
  const QStringList captions = Rules::TypeCaptions();
  // Fatal on purpose: the next check indexes the list by enumerator, so the order of the captions
  // must follow the order of the enum.
  ASSERT_EQ(captions.size(), 10);
  EXPECT_EQ(S(captions.at(eVantiro2014CommunicationDatasourceFieldTypeURI)), "URI");
  EXPECT_EQ(Rules::TypeIndexOf(QStringLiteral("uri")), eVantiro2014CommunicationDatasourceFieldTypeURI);
  EXPECT_EQ(Rules::TypeIndexOf(QStringLiteral("PHONE NUMBER")), eVantiro2014CommunicationDatasourceFieldTypePhoneNumber);
  // Text that matches no type gives the custom type instead of an error value, so the result can
  // be used as an index without a check.
  EXPECT_EQ(Rules::TypeIndexOf(QStringLiteral("Telephone")), eVantiro2014CommunicationDatasourceFieldTypeCustomField);
}

// Both closing brackets go and the opening one stays. In a definition a closing bracket ends a
// reference such as $(Name).
TEST(StoredLabel, LosesEveryClosingBracket) { EXPECT_EQ(S(Rules::StoredLabel(QStringLiteral("Name) (a)"))), "Name (a"); }

// ---- preset field types ------------------------------------------------------------------

TEST(XmlFieldTypes, FirstListedTypeWinsAndLabelsMatchExactly) {
  // Two labels differ only in case, and Company starts with a type, which shows that a preset
  // overwrites a stored type as well as filling an empty one.
  TFields fields = {Field("Phone"), Field("Company", "Custom field"), Field("phone"), Field("Other", "Email")};
  TFieldTypesArray types;
  types[eVantiro2014CommunicationDatasourceFieldTypePhoneNumber] = {"Phone"};
  // Company is listed under two types to force a choice; the Name entry has to win over the
  // Organization entry.
  types[eVantiro2014CommunicationDatasourceFieldTypeName] = {"Company"};
  types[eVantiro2014CommunicationDatasourceFieldTypeOrganization] = {"Company"};
  Rules::ApplyXmlFieldTypes(fields, types);
  EXPECT_EQ(S(fields[0].FieldType), "Phone number");
  EXPECT_EQ(S(fields[1].FieldType), "Name");
  EXPECT_EQ(S(fields[2].FieldType), "") << "labels are compared case-sensitively";
  EXPECT_EQ(S(fields[3].FieldType), "Email") << "an unlisted field keeps its type";
}

// ---- virtual fields ------------------------------------------------------------------------

struct TDefinitionCase {
  const char* Name;
  const char* Definition;
  const char* Expected;
};

// The plain tests below may reuse this name: gtest runs the parameterised ones under the prefix
// "Table/", so the two fixtures do not meet in one suite.
class VirtualFieldDefinition : public testing::TestWithParam<TDefinitionCase> {};

// Fields: Name = "Alice", City = "Paris", Short (virtual) = "x"; the evaluated field is last.
TEST_P(VirtualFieldDefinition, Evaluates) {
  const TFields fields = {Field("Name"), Field("City"), Field("Short", "", "x"),
                          Field("Result", "", GetParam().Definition)};
  // The last cell belongs to the evaluated field itself and is empty, since its value comes from
  // the definition.
  const QStringList row = {"Alice", "Paris", "x", ""};
  EXPECT_EQ(S(Rules::EvaluateDefinition(fields, 3, row)), GetParam().Expected);
}

// A positive count keeps that many characters, but only if it is smaller than the length: 5 on
// "Alice" gives nothing, not the whole name. A negative count drops characters from the named
// side, so LEFT with -2 turns "Alice" into "ice" and RIGHT with -3 turns "Paris" into "Pa". The
// square brackets around some definitions show that just the reference vanished and the text
// around it stayed.
INSTANTIATE_TEST_SUITE_P(
    Table, VirtualFieldDefinition,
    testing::Values(
        TDefinitionCase{"Reference", "Hello $(Name) from $(city)", "Hello Alice from Paris"},
        TDefinitionCase{"LeftThree", "$LEFT(Name,3)", "Ali"}, TDefinitionCase{"LeftFiveOfFiveIsEmpty", "$LEFT(Name,5)", ""},
        TDefinitionCase{"LeftMinusTwo", "$LEFT(Name,-2)", "ice"}, TDefinitionCase{"RightThree", "$RIGHT(Name,3)", "ice"},
        TDefinitionCase{"RightFiveIsEmpty", "$RIGHT(Name,5)", ""}, TDefinitionCase{"RightMinusTwo", "$RIGHT(Name,-2)", "Ali"},
        TDefinitionCase{"LeftZeroIsEmpty", "[$LEFT(Name,0)]", "[]"}, TDefinitionCase{"LeftWordIsEmpty", "[$LEFT(Name,two)]", "[]"},
        TDefinitionCase{"LeftWithoutBracketStays", "$LEFT(Name,3", "$LEFT(Name,3"},
        TDefinitionCase{"LeftReplacesEveryEqualReference", "$LEFT(Name,1)$left(Name,1)", "AA"},
        TDefinitionCase{"VirtualReferenceKept", "$(Short)-$LEFT(Short,1)", "$(Short)-$LEFT(Short,1)"},
        TDefinitionCase{"UnknownLabelKept", "$(Town)", "$(Town)"},
        TDefinitionCase{"BothCounts", "$LEFT(City,2)$RIGHT(City,-3)", "PaPa"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(VirtualFieldDefinition, MissingRowValueGivesEmptyText) {
  const TFields fields = {Field("Name"), Field("City"), Field("Result", "", "<$(City)|$LEFT(City,2)>")};
  // The row holds one cell, so City at index 1 has no value. Both references become empty and the
  // literal characters remain.
  EXPECT_EQ(S(Rules::EvaluateDefinition(fields, 2, QStringList{"Alice"})), "<|>");
}

TEST(VirtualFieldDefinition, ValueRepeatingItsReferenceStopsAfterTheRoundLimit) {
  // The value brings the reference back each round; without a bound this would never end.
  const TFields fields = {Field("A"), Field("Result", "", "$LEFT(A,99)")};
  // The reference is 11 characters and the value 211, so a count of 99 is below the length and
  // yields the reference plus 88 times "x". Each round therefore puts the same reference back at
  // the front and the text grows.
  const QString value = QStringLiteral("$LEFT(A,99)") + QString(200, QLatin1Char('x'));
  const QString result = Rules::EvaluateDefinition(fields, 1, QStringList{value, QString()});
  // Holds after whatever number of rounds is allowed, so changing the limit does not break this
  // check.
  EXPECT_TRUE(result.startsWith(QStringLiteral("$LEFT(A,99)")));
}

// ---- preview -----------------------------------------------------------------------------

struct TPreviewCase {
  const char* Name;
  const char* Value;
  // Whether the column has the phone number type; without it the value is shown as it is.
  bool Phone;
  const char* Expected;
};

class PreviewLine : public testing::TestWithParam<TPreviewCase> {};

TEST_P(PreviewLine, Shows) {
  EXPECT_EQ(S(Rules::PreviewValue(QString::fromUtf8(GetParam().Value), GetParam().Phone, QStringLiteral("31"),
                                  QStringLiteral("20"))),
            GetParam().Expected);
}

// Five characters are still treated as an extension and left alone, while six are normalised with
// country 31 and area 20. In "020-1234567" the dash and the leading zero go before +31 is put in
// front. A number that can be dialled but not normalised shows an empty line.
INSTANTIATE_TEST_SUITE_P(Table, PreviewLine,
                         testing::Values(TPreviewCase{"FiveCharactersUnchanged", "12345", true, "12345"},
                                         TPreviewCase{"SixCharactersNormalised", "123456", true, "+3120123456"},
                                         TPreviewCase{"NationalWithTrunk", "020-1234567", true, "+31201234567"},
                                         TPreviewCase{"NotPhoneColumn", "020-1234567", false, "020-1234567"},
                                         TPreviewCase{"DialableOnlyIsEmpty", "0900123456", true, ""}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- the check on Next -------------------------------------------------------------------

struct TStopCase {
  const char* Name;
  TFields Fields;
  // Empty when the fields may pass.
  const char* Reason;
};

class FieldsStopReason : public testing::TestWithParam<TStopCase> {};

TEST_P(FieldsStopReason, InOrder) {
  // Stands in for the translation function. The prefix in the expected texts proves that the
  // message went through it.
  const auto marked = [](const QString& aText) { return QStringLiteral("T:") + aText; };
  EXPECT_EQ(S(Rules::StopReason(GetParam().Fields, marked)), GetParam().Reason);
}

// The first two cases break two rules at once to pin down the order: an empty label is reported
// before a missing phone field, and a missing phone field before a duplicate. Duplicates are found
// without regard to case and named in lower case, so City and CITY are reported as "city".
INSTANTIATE_TEST_SUITE_P(
    Table, FieldsStopReason,
    testing::Values(
        TStopCase{"EmptyLabelFirst", {Field("", "Name"), Field("a", "Name")}, "T:Fieldnames may not be empty"},
        TStopCase{"NoPhone", {Field("a", "Name"), Field("a", "Name")}, "T:At least one field must be a phone number"},
        TStopCase{"DuplicateLowerCased",
                  {Field("Tel", "Phone number"), Field("City", "City"), Field("CITY", "Name")},
                  "T:Fieldnames must be unique. city exists more than once"},
        TStopCase{"Fine", {Field("Tel", "Phone number"), Field("City", "City")}, ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(FieldsStopReason, OnlyTheFirstFieldPlaceholderIsReplaced) {
  const TFields fields = {Field("Tel", "Phone number"), Field("x", "Name"), Field("X", "Name")};
  // Ignores its input and returns two placeholders. The label can only end up in this text if it
  // is filled in after translation.
  const auto twice = [](const QString&) { return QStringLiteral("$Field and $Field"); };
  EXPECT_EQ(S(Rules::StopReason(fields, twice)), "x and $Field");
}

}  // namespace
