/*
 * Checks the rules that turn a wizard's record into its final form: which data source fields count
 * as unused, what finalising fills in or clears, and how a stored xml path becomes an application
 * name. It also checks what counts as an edit and which fields survive a change of columns. The
 * tests build small records in memory, pass them to a rule and inspect the outcome. The
 * unused-field cases share one parameterised body, in which the judged field stands first in the
 * record and a function per case adds the single use under test.
 */
#include <gtest/gtest.h>

#include "tests/scripts/QStringPrinting.h"
#include "wizard/RecognitionRecordRules.h"
#include "tests/CaseNames.h"

namespace {

namespace Rules = RecognitionRecordRules;
using TField = TVantiro2014CommunicationReplicatorDatasourceFieldRecord;
using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

// The label doubles as the identifier, so one word both finds a column and names a placeholder.
// Disabled starts as false, so a case that expects true proves that the rule set it.
TField Field(const char* aLabel, const char* aType, const char* aDefinition = "") {
  return {aLabel, aLabel, aType, aDefinition, {}, false};
}

// Use may be null, which judges the field with nothing referring to it. Disabled is the flag
// expected afterwards, not a starting value.
struct TUseCase {
  const char* Name;
  TField Judged;
  std::function<void(TReplicatorInfo&)> Use;
  bool Disabled;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name on failure; without
// it the parameter would be printed as raw bytes.
void PrintTo(const TUseCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class DisabledFields : public ::testing::TestWithParam<TUseCase> {};

TEST_P(DisabledFields, AreThoseNothingUses) {
  TReplicatorInfo record;
  // The judged field must stay first, because the expectation reads first(). Other sits at index
  // 1, where the $LEFT and $RIGHT cases give it a definition.
  record.DatasourceFields = {GetParam().Judged, Field("Other", "Custom field")};
  // Calling an empty std::function throws std::bad_function_call, so the cases built with nullptr
  // skip this step.
  if (GetParam().Use) GetParam().Use(record);
  Rules::UpdateDisabledFields(record, [](const QString& aFile) {
    TScriptAvailabilityRecord needs;
    // Reached from "Crm.xml" once the extension is cut. The lower case "email" must still match
    // the label Email.
    if (aFile == "Crm") needs.RequiredRecognitionFields = {"email"};
    // Reached from "Crm.xml.xml2" when just the first ".xml" is cut. Cutting both would ask for
    // "Crm2", which needs nothing, and Email would wrongly end up disabled. An optional field
    // counts as used too.
    if (aFile == "Crm.xml2") needs.OptionalRecognitionFields = {"EMAIL"};
    return needs;
  });
  EXPECT_EQ(record.DatasourceFields.first().Disabled, GetParam().Disabled);
}

// Starts from a default script, so a case sets just the member it tests and nothing else in the
// script can keep the field in use.
TScript WithScript(const std::function<void(TScript&)>& aFill) {
  TScript script;
  aFill(script);
  return script;
}

// Phone number and Name fields stay enabled without any use, as does a field with a definition of
// its own; an Email field needs a mention. Placeholders ignore case, so $(EMAIL) uses Email, but
// $LEFT and $RIGHT compare exactly, so $LEFT(EMAIL,4) leaves Email disabled. The whole label has
// to match: $(Emails) is no use of Email.
INSTANTIATE_TEST_SUITE_P(
    Wizard, DisabledFields,
    ::testing::Values(
        TUseCase{"UnusedEmail", Field("Email", "Email"), nullptr, true},
        TUseCase{"PhoneNumberAlwaysRead", Field("Tel", "Phone number"), nullptr, false},
        TUseCase{"NameAlwaysRead", Field("Who", "Name"), nullptr, false},
        TUseCase{"VirtualFieldItself", Field("Short", "Custom field", "$LEFT(Other,3)"), nullptr, false},
        TUseCase{"BodyPlaceholderInCapitals", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.NotificationTemplate.Body = {"Mail: $(EMAIL)"}; }, false},
        TUseCase{"HeaderPlaceholder", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.NotificationTemplate.Header = "$(email)"; }, false},
        TUseCase{"WebPage", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.Scripts = {WithScript([](TScript& s) { s.WebPage = "x?m=$(Email)"; })}; },
                 false},
        TUseCase{"KeystrokeText", Field("Email", "Email"),
                 [](TReplicatorInfo& r) {
                   r.Scripts = {WithScript([](TScript& s) { s.KeyStrokes = {{0, 184, "$(Email)"}}; })};
                 },
                 false},
        TUseCase{"LibraryParameter", Field("Email", "Email"),
                 [](TReplicatorInfo& r) {
                   // The placeholder is in the parameter's value, so the values have to be
                   // searched and not just the identifier "to".
                   r.Scripts = {WithScript([](TScript& s) { s.CSDParams = {{"to", "$(Email)"}}; })};
                 },
                 false},
        TUseCase{"DefinitionNeedsIt", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.Scripts = {WithScript([](TScript& s) { s.XmlFile = "Crm.xml"; })}; },
                 false},
        TUseCase{"OnlyTheFirstXmlIsCut", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.Scripts = {WithScript([](TScript& s) { s.XmlFile = "Crm.xml.xml2"; })}; },
                 false},
        TUseCase{"LeftReference", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.DatasourceFields[1].FieldDefinition = "$LEFT(Email,4)"; }, false},
        TUseCase{"RightReference", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.DatasourceFields[1].FieldDefinition = "$RIGHT(Email,2)"; }, false},
        TUseCase{"ReferenceIsCaseSensitive", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.DatasourceFields[1].FieldDefinition = "$LEFT(EMAIL,4)"; }, true},
        TUseCase{"OtherLabelOnly", Field("Email", "Email"),
                 [](TReplicatorInfo& r) { r.NotificationTemplate.Body = {"$(Emails)"}; }, true}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// An empty application name takes the fallback passed as the last argument. The server library
// script gets both include flags, the web page script is not given recognition fields. The lists
// are filled beforehand, so finding them empty proves they were cleared.
TEST(FinaliseSettings, NamesACustomApplicationAndSetsTheScriptsFieldFlags) {
  TReplicatorInfo record;
  TScript library;
  library.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeServerCSD;
  library.CallFields = {{"Caller number", "1"}};
  TScript page;
  page.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
  page.RecognitionFields = {{"x", "1"}};
  record.Scripts = {library, page};
  Rules::FinaliseSettings(record, {}, "Custom application");
  EXPECT_EQ(record.ApplicationName, "Custom application");
  EXPECT_TRUE(record.Scripts[0].IncludeRecognitionFields);
  EXPECT_TRUE(record.Scripts[0].IncludeCallFields);
  EXPECT_TRUE(record.Scripts[0].CallFields.isEmpty());
  EXPECT_FALSE(record.Scripts[1].IncludeRecognitionFields);
  EXPECT_TRUE(record.Scripts[1].RecognitionFields.isEmpty());
}

TEST(FinaliseSettings, AScriptsUpdateKeepsOnlyScriptsAndFields) {
  TReplicatorInfo record;
  record.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts;
  record.ApplicationName = "Shop";
  record.AutoUpdateFlags = "day";
  record.NumberSettings = {{"AreaCode", "20"}};
  record.NotificationTemplate = {"h", {"b"}};
  record.DatasourceType = "excel";
  record.DatasourceSettings = {{"a", "b"}};
  record.WizardSettings = {{"xmlfile", "x"}};
  record.DatasourceFields = {Field("Tel", "Phone number")};
  record.Scripts = {TScript()};
  // The opposite of the expected value, so the check below cannot pass on an untouched flag.
  record.Enabled = false;
  // The fallback name is passed here as well, yet the name must come out empty: for this update
  // type clearing wins over naming.
  Rules::FinaliseSettings(record, {}, "Custom application");
  EXPECT_TRUE(record.ApplicationName.isEmpty());
  EXPECT_TRUE(record.AutoUpdateFlags.isEmpty());
  EXPECT_TRUE(record.NumberSettings.isEmpty());
  EXPECT_TRUE(record.NotificationTemplate.Header.isEmpty());
  EXPECT_TRUE(record.DatasourceType.isEmpty());
  EXPECT_TRUE(record.DatasourceSettings.isEmpty());
  EXPECT_TRUE(record.WizardSettings.isEmpty());
  EXPECT_TRUE(record.Enabled);
  EXPECT_EQ(record.DatasourceFields.size(), 1);
  EXPECT_EQ(record.Scripts.size(), 1);
}

struct TXmlName {
  const char* Stored;
  const char* Name;
};
class PresetNames : public ::testing::TestWithParam<TXmlName> {};

TEST_P(PresetNames, ComeFromTheStoredFileOfEitherSystem) {
  EXPECT_EQ(Rules::ApplicationNameFromXmlFile(QString::fromUtf8(GetParam().Stored)), QString::fromUtf8(GetParam().Name));
}

// Both separators count, even mixed in one path, whatever system runs the test. One trailing
// ".xml" is removed, so "Shop.xml.xml" keeps the other. One stored name maps to a different
// display name, and an empty path gives an empty name. Two rows expect the same name, so the index
// is passed to CaseName too: test names must be unique.
INSTANTIATE_TEST_SUITE_P(Wizard, PresetNames,
                         ::testing::Values(TXmlName{"C:\\Tool\\applications\\HubSpot.xml", "HubSpot"},
                                           TXmlName{"/opt/tool/applications/HubSpot.xml", "HubSpot"},
                                           TXmlName{"C:\\x/y\\Shop.xml", "Shop"},
                                           TXmlName{"Shop.xml.xml", "Shop.xml"},
                                           TXmlName{"/apps/MS CRM Online.xml", "Microsoft Dynamics 365"},
                                           TXmlName{"", ""}),
                         [](const auto& aInfo) { return CaseName(aInfo.index, aInfo.param.Name); });

TEST(EditChanged, NoticesEachEditablePart) {
  TReplicatorInfo existing;
  existing.AutoUpdateFlags = "day";
  existing.DatasourceFields = {Field("Tel", "Phone number")};
  // Each function alters one part. The first only turns "day" into "Day", so these flags must be
  // compared with regard to case.
  const std::vector<std::function<void(TReplicatorInfo&)>> changes = {
      [](TReplicatorInfo& r) { r.AutoUpdateFlags = "Day"; },
      [](TReplicatorInfo& r) { r.NumberSettings = {{"AreaCode", "1"}}; },
      [](TReplicatorInfo& r) { r.NotificationTemplate.Body = {"x"}; },
      [](TReplicatorInfo& r) { r.DatasourceFields[0].FieldType = "Name"; },
      [](TReplicatorInfo& r) { r.DatasourceSettings = {{"a", "b"}}; },
      [](TReplicatorInfo& r) { r.Scripts = {TScript()}; },
  };
  EXPECT_FALSE(Rules::EditChanged(existing, existing));
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // A fresh copy each round, so an earlier change cannot make a later one seem noticed.
    TReplicatorInfo current = existing;
    changes[i](current);
    EXPECT_TRUE(Rules::EditChanged(current, existing)) << "change " << i;
  }
  TReplicatorInfo renamed = existing;
  renamed.ApplicationName = "Other";
  EXPECT_FALSE(Rules::EditChanged(renamed, existing)) << "the name is not edited here";
}

// Columns found by identifier whatever their order; virtual fields kept with empty values to compute.
TEST(KeptFields, FollowTheColumnsByIdentifier) {
  // Gone has no matching column and no sign of being virtual, so it is dropped. Short is kept for
  // its identifier -1 although its definition is empty, and Initials for its definition although
  // no column is called 7.
  const QList<TField> stored = {Field("Phone", "Phone number"), Field("Gone", "Email"),
                                {"Short", "-1", "Custom field", "", {}, false},
                                {"Initials", "7", "Custom field", "$LEFT(Name,1)", {}, false}, Field("Name", "Name")};
  const QList<TField> columns = {Field("Name", ""), Field("New", ""), Field("Phone", "")};
  // The second row is shorter than the column list; its missing cells must become empty text.
  const Rules::TKeptFields kept = Rules::KeepFieldsOfColumns(stored, columns, {{"Jansen", "x", "0201234567"}, {"Smit"}});
  QStringList labels;
  for (const TField& field : kept.Fields) labels << field.FieldLabel;
  EXPECT_EQ(labels, QStringList({"Phone", "Short", "Initials", "Name"}));
  EXPECT_EQ(kept.Fields.first().FieldType, "Phone number");
  EXPECT_EQ(kept.DroppedLabels, QStringList{"Gone"});
  // Cells follow the order of the kept fields, not of the columns. Phone is the third column but
  // the first field, so the first row's third cell moves to the front; "x" belongs to New, which
  // no stored field uses, and disappears.
  EXPECT_EQ(kept.Rows, QList<QStringList>({{"0201234567", "", "", "Jansen"}, {"", "", "", "Smit"}}));
}

TEST(KeptFields, NoColumnLeftDropsEveryReadField) {
  const Rules::TKeptFields kept =
      Rules::KeepFieldsOfColumns({Field("Phone", "Phone number")}, {Field("Other", "")}, {{"1"}});
  EXPECT_TRUE(kept.Fields.isEmpty());
  EXPECT_EQ(kept.DroppedLabels, QStringList{"Phone"});
}

}  // namespace
