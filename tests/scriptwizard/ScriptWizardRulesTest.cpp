/*
 * Checks the wizard's decisions as plain functions, without a form or a cloud. The tests follow
 * the course of a run: which definitions are offered, how placeholders are turned into fields and
 * settings, what leaving the type step takes over, which step comes first and where Next finishes.
 * Most rules are tables of cases fed to one parameterized test, so a new case is a new row.
 * Smaller helpers for edits, numbers and default texts have plain tests at the end.
 */
#include <gtest/gtest.h>

#include "platform/Shell.h"
#include "scriptwizard/ScriptWizardRules.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TField = TVantiro2014CommunicationReplicatorDatasourceFieldRecord;

TField Field(const QString& aLabel, const QString& aType) {
  TField field;
  field.FieldLabel = aLabel;
  field.FieldType = aType;
  return field;
}

// One field of each of two types. The labels differ from the type names, so a test can tell a
// match by label from a match by type.
const TScriptWizardFields cPhoneCompany = {Field("Phone", "Phone number"), Field("Company", "Organization")};

// ---- which predefined scripts are offered ----------------------------------------------

struct TAvailabilityCase {
  // Becomes part of the test's name, so it must be unique within its table and hold just letters,
  // digits and underscores. The same goes for the other case tables.
  const char* Name;
  bool Unlinked;
  QStringList RequiredFields;
  QList<TVantiro2014CommunicationDatasourceFieldTypeEnum> RequiredTypes;
  // Chooses between cPhoneCompany and an empty field list, which stands for a script without a
  // recognition.
  bool WithFields;
  bool Offered;
};

class AvailabilityTest : public ::testing::TestWithParam<TAvailabilityCase> {};

TEST_P(AvailabilityTest, DecidesWhetherADefinitionIsOffered) {
  const TAvailabilityCase& c = GetParam();
  TScriptAvailabilityRecord availability;
  availability.UnlinkedScript = c.Unlinked;
  availability.RequiredRecognitionFields = c.RequiredFields;
  availability.RequiredRecognitionTypes = c.RequiredTypes;
  EXPECT_EQ(ScriptDefinitionOffered(availability, c.WithFields ? cPhoneCompany : TScriptWizardFields()), c.Offered);
}

// Each required label and type must be present: "company" matches Company in any case, but
// together with "Missing" the definition is refused. Organization is met by the Company field,
// while Email has no field and is refused. Without fields a definition must be marked as unlinked,
// and even then a required field such as "Phone" rules it out. With fields the unlinked mark is
// not needed.
INSTANTIATE_TEST_SUITE_P(
    Rules, AvailabilityTest,
    ::testing::Values(
        TAvailabilityCase{"RequiredFieldMissing", false, {"company", "Missing"}, {}, true, false},
        TAvailabilityCase{"RequiredFieldAnyCase", false, {"company"}, {}, true, true},
        TAvailabilityCase{"UnlinkedWithoutFields", true, {}, {}, false, true},
        TAvailabilityCase{"NotUnlinkedWithoutFields", false, {}, {}, false, false},
        TAvailabilityCase{"NotUnlinkedWithFields", false, {}, {}, true, true},
        TAvailabilityCase{"RequiredTypePresent", false, {}, {eVantiro2014CommunicationDatasourceFieldTypeOrganization},
                          true, true},
        TAvailabilityCase{"RequiredTypeMissing", false, {}, {eVantiro2014CommunicationDatasourceFieldTypeEmail}, true,
                          false},
        TAvailabilityCase{"UnlinkedNeedingAFieldWithoutFields", true, {"Phone"}, {}, false, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- "%(" conversion ------------------------------------------------------------------

struct TConversionCase {
  const char* Name;
  QString Text;
  QString Expected;
};

class FieldTypeConversionTest : public ::testing::TestWithParam<TConversionCase> {};

TEST_P(FieldTypeConversionTest, ReplacesTypesByTheFirstFieldOfThatType) {
  // Two fields share the type Phone number, so the result shows which of them wins: Phone, the
  // first in the list.
  const TScriptWizardFields fields = {Field("Phone", "Phone number"), Field("Mobile", "Phone number"),
                                      Field("Company", "Organization")};
  EXPECT_EQ(ConvertFieldTypePlaceholders(GetParam().Text, fields), GetParam().Expected);
}

// "%(" names a field type and becomes "$(" with a field label. Email and City are known types
// without a field here, so they vanish and "a%(Email)b%(City)c" becomes "abc". "Nothing" is no
// type at all, so its text stays as it is, as do the "#(" and "$(" placeholders.
INSTANTIATE_TEST_SUITE_P(
    Rules, FieldTypeConversionTest,
    ::testing::Values(TConversionCase{"FirstFieldOfType", "tel:%(Phone number)", "tel:$(Phone)"},
                      TConversionCase{"CaseIgnored", "%(ORGANIZATION)/%(phone NUMBER)", "$(Company)/$(Phone)"},
                      TConversionCase{"MissingTypeRemoved", "a%(Email)b%(City)c", "abc"},
                      TConversionCase{"UnknownWordKept", "%(Nothing)", "%(Nothing)"},
                      TConversionCase{"OtherPlaceholdersKept", "#(Caller number) $(Name)", "#(Caller number) $(Name)"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The overload for a record changes it in place, including text values among the parameters.
TEST(FieldTypeConversion, ReachesEveryTextOfATakenOverRecordParametersIncluded) {
  TScriptWizardRecord record;
  record.ApplicationCaption = "%(Organization)";
  // No field has the type Email, so the placeholder is removed and "x" remains.
  record.ApplicationExePath = "%(Email)x";
  record.ApplicationArguments = "-n %(Phone number)";
  record.WebPage = "https://e/?q=%(phone number)";
  record.CSDParams = {{"Company", TVantiro2014CommunicationValue(QStringLiteral("%(Organization)"))},
                      {"Count", TVantiro2014CommunicationValue(3)}};
  ConvertFieldTypePlaceholders(record, cPhoneCompany);
  EXPECT_EQ(record.ApplicationCaption, "$(Company)");
  EXPECT_EQ(record.ApplicationExePath, "x");
  EXPECT_EQ(record.ApplicationArguments, "-n $(Phone)");
  EXPECT_EQ(record.WebPage, "https://e/?q=$(Phone)");
  EXPECT_EQ(record.CSDParams.at(0).Value.Text(), "$(Company)");
  // A parameter that holds a number keeps both its value and its kind; conversion must not turn it
  // into text.
  EXPECT_EQ(record.CSDParams.at(1).Value.Integer(), 3);
}

// ---- "@(" and "^(" values -------------------------------------------------------------

struct TSettingCase {
  const char* Name;
  QString Text;
  QString Expected;
};

class SettingPlaceholderTest : public ::testing::TestWithParam<TSettingCase> {};

TEST_P(SettingPlaceholderTest, PutsTheRecognitionsSettingIntoTheValue) {
  // One setting for each kind of value, plus an empty one, because the kind decides how the value
  // is written into the text.
  const TScriptWizardSettings settings = {{"Domain", TVantiro2014CommunicationValue(QStringLiteral("crm.example"))},
                                          {"Port", TVantiro2014CommunicationValue(8443)},
                                          {"Ratio", TVantiro2014CommunicationValue(0.5)},
                                          {"Sandbox", TVantiro2014CommunicationValue(true)},
                                          {"Live", TVantiro2014CommunicationValue(false)},
                                          {"Nothing", TVantiro2014CommunicationValue()}};
  EXPECT_EQ(ReplaceSettingPlaceholders(GetParam().Text, settings), GetParam().Expected);
}

// "@(" finds a setting in any case, so "@(domain)" gets the value of Domain, while "^(" needs the
// exact name and leaves "^(sandbox)" alone. With "^(" a boolean is written as a number, true as -1
// and false as 0. A known setting with an empty value gives empty text, "[]", but an unknown name
// keeps its placeholder.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingPlaceholderTest,
    ::testing::Values(TSettingCase{"TextAnyCase", "https://@(domain)/", "https://crm.example/"},
                      TSettingCase{"IntegerAsText", "@(Port)", "8443"},
                      TSettingCase{"CaretInteger", "^(Port)", "8443"},
                      TSettingCase{"CaretReal", "^(Ratio)", "0.5"},
                      TSettingCase{"CaretBooleansAsNumbers", "^(Sandbox)/^(Live)", "-1/0"},
                      TSettingCase{"CaretExactCaseOnly", "^(sandbox)", "^(sandbox)"},
                      TSettingCase{"EmptyValue", "[^(Nothing)]", "[]"},
                      TSettingCase{"UnknownSettingKept", "@(Other)", "@(Other)"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- take-over on leaving the type step ---------------------------------------------------

struct TTakeOverCase {
  const char* Name;
  // The file and type already in the record, against the choice just made in ChosenType and
  // ChosenXml. An empty ChosenXml means that a bare type was chosen and not a definition.
  QString RecordXml;
  TVantiro2014CommunicationReplicatorScriptTypeEnum RecordType;
  TVantiro2014CommunicationReplicatorScriptTypeEnum ChosenType;
  QString ChosenXml;
  TScriptTakeOverEnum Expected;
};

class TakeOverTest : public ::testing::TestWithParam<TTakeOverCase> {};

TEST_P(TakeOverTest, KeepsTheSameChoiceAndStartsAgainOnAnother) {
  const TTakeOverCase& c = GetParam();
  TScriptWizardRecord record;
  record.XmlFile = c.RecordXml;
  record.ScriptType = c.RecordType;
  EXPECT_EQ(ScriptTakeOver(record, c.ChosenType, c.ChosenXml), c.Expected);
}

// Short names that keep the rows of the table below readable.
constexpr auto cNone = eVantiro2014CommunicationReplicatorScriptTypeNone;
constexpr auto cFind = eVantiro2014CommunicationReplicatorScriptTypeFindApplication;
constexpr auto cWeb = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;

// For a definition the file name decides: "Crm.xml" again is kept although the record's type is
// cWeb and the chosen type cNone, and "Other.xml" is loaded afresh. For a bare type the record
// must have the same type and no file. Choosing cWeb after "Crm.xml" therefore resets, even though
// the record's type is cWeb already, because its contents came from the definition.
INSTANTIATE_TEST_SUITE_P(
    Rules, TakeOverTest,
    ::testing::Values(TTakeOverCase{"FirstDefinition", "", cNone, cNone, "Crm.xml", eScriptTakeOverLoadDefinition},
                      TTakeOverCase{"SameDefinitionAgain", "Crm.xml", cWeb, cNone, "Crm.xml", eScriptTakeOverKeep},
                      TTakeOverCase{"OtherDefinition", "Crm.xml", cWeb, cNone, "Other.xml",
                                    eScriptTakeOverLoadDefinition},
                      TTakeOverCase{"TypeAfterDefinition", "Crm.xml", cWeb, cWeb, "", eScriptTakeOverReset},
                      TTakeOverCase{"FirstType", "", cNone, cFind, "", eScriptTakeOverReset},
                      TTakeOverCase{"SameTypeAgain", "", cFind, cFind, "", eScriptTakeOverKeep},
                      TTakeOverCase{"OtherType", "", cFind, cWeb, "", eScriptTakeOverReset}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- the step a script opens on, and what Next does ---------------------------------------

TEST(ScriptFirstStep, FollowsTheTypeAndTheParameterSubType) {
  TScriptWizardRecord record;
  // A new record has no type yet, so there is no step to open.
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eNone);
  record.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeServerCSD;
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eCSDParams);
  record.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeCSD;
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eCSDParams);
  record.ScriptType = cFind;
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eFindApplication);
  record.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenApplication;
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eOpenApplication);
  record.ScriptType = cWeb;
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eOpenWebpage);
  // The sub type goes before the type: the record is still a web page, yet it now opens on the
  // parameters.
  record.ScriptSubType = "StaticWithCSDParams";
  EXPECT_EQ(ScriptFirstStep(record), TScriptFirstStep::eCSDParams);
}

struct TNextModeCase {
  const char* Name;
  TVantiro2014ConfigurationStepEnum Step;
  // Set when the script leaves out the keystroke step, which makes the step before it the last.
  bool SkipKeys;
  bool Finishes;
};

class NextModeTest : public ::testing::TestWithParam<TNextModeCase> {};

TEST_P(NextModeTest, FinishesOnTheLastStepOfTheScript) {
  EXPECT_EQ(ScriptStepFinishes(GetParam().Step, GetParam().SkipKeys), GetParam().Finishes);
}

// Keystrokes, parameters and web page end the wizard by themselves. Finding or opening an
// application leads on to the keystrokes, so those two steps finish only with SkipKeys set. The
// type step never finishes, not even with SkipKeys, since nothing has been entered yet.
INSTANTIATE_TEST_SUITE_P(
    Rules, NextModeTest,
    ::testing::Values(TNextModeCase{"Keystrokes", eVantiro2014ConfigurationStepScriptKeystrokes, false, true},
                      TNextModeCase{"Parameters", eVantiro2014ConfigurationStepScriptCSDParams, false, true},
                      TNextModeCase{"Webpage", eVantiro2014ConfigurationStepScriptOpenWebpage, false, true},
                      TNextModeCase{"FindApplication", eVantiro2014ConfigurationStepScriptFindApplication, false,
                                    false},
                      TNextModeCase{"FindApplicationSkippingKeys", eVantiro2014ConfigurationStepScriptFindApplication,
                                    true, true},
                      TNextModeCase{"OpenApplication", eVantiro2014ConfigurationStepScriptOpenApplication, false,
                                    false},
                      TNextModeCase{"OpenApplicationSkippingKeys", eVantiro2014ConfigurationStepScriptOpenApplication,
                                    true, true},
                      TNextModeCase{"Type", eVantiro2014ConfigurationStepScriptType, true, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- placeholders into an edit ----------------------------------------------------------

struct TInsertCase {
  const char* Name;
  QString Text;
  // Start and Length give the selection in the edit; Length 0 means a bare caret at Start.
  int Start;
  int Length;
  QString Expected;
  int Caret;
};

class InsertPlaceholderTest : public ::testing::TestWithParam<TInsertCase> {};

TEST_P(InsertPlaceholderTest, ReplacesTheSelectionOrGoesInAtTheCaret) {
  const TInsertCase& c = GetParam();
  // Starts at a value no case expects, so a caret that is not set shows up as a failure.
  int caret = -1;
  EXPECT_EQ(InsertPlaceholder(c.Text, c.Start, c.Length, "#(Caller number)", caret), c.Expected);
  EXPECT_EQ(caret, c.Caret);
}

// The placeholder is 16 characters long and the caret lands right behind it. In "-n NUMBER -x" the
// selection starts at 3 and covers the 6 letters of NUMBER, so the caret ends at 3 + 16 = 19.
// Inserting at the end of "x" gives 1 + 16 = 17.
INSTANTIATE_TEST_SUITE_P(
    Rules, InsertPlaceholderTest,
    ::testing::Values(TInsertCase{"SelectionReplaced", "-n NUMBER -x", 3, 6, "-n #(Caller number) -x", 19},
                      TInsertCase{"AtCaret", "-n  -x", 3, 0, "-n #(Caller number) -x", 19},
                      TInsertCase{"AtStart", "x", 0, 0, "#(Caller number)x", 16},
                      TInsertCase{"AtEnd", "x", 1, 0, "x#(Caller number)", 17},
                      TInsertCase{"IntoEmpty", "", 0, 0, "#(Caller number)", 16}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(BracketHint, SelectsTheFirstBracketedHint) {
  int start = -1, length = -1;
  BracketHint("https://crm/[your domain]/x?[id]", start, length);
  EXPECT_EQ(start, 12);
  EXPECT_EQ(length, 13);
  // A closing bracket in front of the opening one makes no pair. Length 0 is the sign for no hint,
  // and the start is then not checked.
  BracketHint("https://crm/]no[hint", start, length);
  EXPECT_EQ(length, 0);
  BracketHint("plain", start, length);
  EXPECT_EQ(length, 0);
}

// Spaces around the number are accepted, but the rest must be a whole number: "12abc" gives 0 and
// not 12. A caller cannot tell a typed 0 from text that was refused.
TEST(WholeNumberOrZero, TakesOnlyWholeNumbers) {
  EXPECT_EQ(WholeNumberOrZero("42"), 42);
  EXPECT_EQ(WholeNumberOrZero(" -7 "), -7);
  EXPECT_EQ(WholeNumberOrZero("12abc"), 0);
  EXPECT_EQ(WholeNumberOrZero("1.5"), 0);
  EXPECT_EQ(WholeNumberOrZero(""), 0);
}

// The two lists differ in one entry, "Application name", which comes last and is left out without
// a recognition.
TEST(OfferedCallFields, ApplicationNameOnlyForARecognition) {
  EXPECT_EQ(OfferedCallFields(true).size(), 10);
  EXPECT_EQ(OfferedCallFields(true).last(), "Application name");
  EXPECT_EQ(OfferedCallFields(false).size(), 9);
  EXPECT_FALSE(OfferedCallFields(false).contains("Application name"));
}

TEST(DefaultTexts, SearchAddressEndsInAnEmptySearchQuery) {
  // The query is left empty at the very end, so a search term or placeholder can be added directly
  // behind it.
  EXPECT_TRUE(DefaultSearchAddress().endsWith("/search?q="));
  // No built-in program: the desktop's own text editor, whatever this machine has.
  EXPECT_EQ(DefaultScriptProgram(), DefaultTextEditor());
}

}  // namespace
