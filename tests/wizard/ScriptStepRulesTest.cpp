/*
 * Checks two rules that turn scripts into text: which unknown "$(...)" name in a script is
 * reported, and how a list of scripts is written as summary lines. Each table row holds a
 * ready-built script or list and the exact text it must give. Both rules are handed a translation
 * function. The tests pass Marked, which puts its argument in angle brackets, so an expected text
 * shows which parts were translated and which were copied from the script as they are.
 */
#include <gtest/gtest.h>

#include "wizard/steps/ScriptStepRules.h"

namespace {

using TScript = TScriptStepRules::TScript;

std::string S(const QString& aText) { return aText.toStdString(); }
QString Marked(const QString& aText) { return QStringLiteral("<") + aText + QStringLiteral(">"); }

TVantiro2014CommunicationReplicatorDatasourceFieldRecord Field(const char* aLabel) {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
  field.FieldLabel = QString::fromUtf8(aLabel);
  return field;
}

TScript Script(TVantiro2014CommunicationReplicatorScriptTypeEnum aType) {
  TScript script;
  script.ScriptType = aType;
  return script;
}

TVantiro2014CommunicationReplicatorScriptKeystrokeRecord Key(const char* aExtraValue) {
  TVantiro2014CommunicationReplicatorScriptKeystrokeRecord key;
  key.ExtraValue = QString::fromUtf8(aExtraValue);
  return key;
}

struct TUnknownCase {
  const char* Name;
  TScript Script;
  const char* Message;
};

class UnknownRecognitionField : public testing::TestWithParam<TUnknownCase> {};

TEST_P(UnknownRecognitionField, Names) {
  // The rows share these two field labels. Names are compared without regard to case, so "$(Name)"
  // and "$(NAME)" both match the label "name".
  EXPECT_EQ(S(TScriptStepRules::FindUnknownRecognitionField(GetParam().Script, {Field("name"), Field("Tel")}, Marked)),
            GetParam().Message);
}

TScript CsdWith(const char* aValue) {
  TScript script = Script(eVantiro2014CommunicationReplicatorScriptTypeCSD);
  // The last parameter names a field the test does not offer, so a row whose aValue is fine still
  // gives a message: "$(NAME)$(tel)" passes and Street is reported, while "$(Name) in $(Town)"
  // already stops at Town.
  script.CSDParams = {{"Number", 5}, {"First", QString::fromUtf8(aValue)}, {"Second", "$(Street)"}};
  return script;
}

// Fills the arguments, web page and keys whatever the type, so that a row can put unknown names in
// a text its type does not use. An OpenApplication script with "$(Web)" as its web page must still
// report Town from its arguments.
TScript Typed(TVantiro2014CommunicationReplicatorScriptTypeEnum aType, const char* aArguments, const char* aWebPage,
              QList<TVantiro2014CommunicationReplicatorScriptKeystrokeRecord> aKeys = {}) {
  TScript script = Script(aType);
  script.ApplicationArguments = QString::fromUtf8(aArguments);
  script.WebPage = QString::fromUtf8(aWebPage);
  script.KeyStrokes = aKeys;
  // Parameters of non-CSD scripts are never examined.
  script.CSDParams = {{"P", "$(Ignored)"}};
  return script;
}

// One unknown name ends the search: the keys "$(Town)" and "$(Zip)" give Town alone. The last two
// rows expect no message, one because a ")" stands before the "$(", the other because "#("
// introduces a call field.
INSTANTIATE_TEST_SUITE_P(
    Table, UnknownRecognitionField,
    testing::Values(
        TUnknownCase{"CsdKnownInOtherCaseThenUnknown", CsdWith("$(Name) in $(Town)"),
                     "<Unknown recognition field in script parameters>: Town"},
        TUnknownCase{"CsdAllKnown", CsdWith("$(NAME)$(tel)"), "<Unknown recognition field in script parameters>: Street"},
        TUnknownCase{"ServerCsd",
                     [] {
                       // Changing only the type of a CSD script shows that the server kind has its
                       // parameters examined too.
                       TScript script = CsdWith("x");
                       script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeServerCSD;
                       return script;
                     }(),
                     "<Unknown recognition field in script parameters>: Street"},
        TUnknownCase{"OpenApplication", Typed(eVantiro2014CommunicationReplicatorScriptTypeOpenApplication, "-n $(Tel) $(Town)", "$(Web)"),
                     "<Unknown recognition field in application arguments>: Town"},
        TUnknownCase{"OpenWebPage", Typed(eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "$(Arg)", "https://x/?q=$(Town)"),
                     "<Unknown recognition field in webpage>: Town"},
        TUnknownCase{"FindApplicationOnlyKeys",
                     Typed(eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "$(Arg)", "$(Web)",
                           {Key("$(name)"), Key("$(Town)"), Key("$(Zip)")}),
                     "<Unknown recognition field in keys>: Town"},
        TUnknownCase{"KeysAfterWebPageFine",
                     Typed(eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "", "https://x/?q=$(Tel)", {Key("a$(Tel)b")}),
                     "<Unknown recognition field in keys>: Tel"},
        TUnknownCase{"CloseBeforeOpenIsNoName", Typed(eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "", ") $(Town)"), ""},
        TUnknownCase{"CallFieldsAreNotRecognitionFields",
                     Typed(eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "", "#(Caller number)"), ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- summary lines -------------------------------------------------------------------------

struct TSummaryCase {
  const char* Name;
  TVantiro2014CommunicationReplicatorScriptRecordArray Scripts;
  const char* Text;
};

class SummaryScripts : public testing::TestWithParam<TSummaryCase> {};

TEST_P(SummaryScripts, Lines) { EXPECT_EQ(S(TScriptStepRules::SummaryScriptsText(GetParam().Scripts, Marked)), GetParam().Text); }

TScript Named(const char* aName, TVantiro2014CommunicationReplicatorScriptTypeEnum aType, const char* aPath,
              const char* aCaption, const char* aWebPage = "", int aKeys = 0) {
  TScript script = Script(aType);
  script.Name = QString::fromUtf8(aName);
  script.ApplicationExePath = QString::fromUtf8(aPath);
  script.ApplicationCaption = QString::fromUtf8(aCaption);
  script.WebPage = QString::fromUtf8(aWebPage);
  // A summary line shows only how many keystrokes there are, so empty ones will do.
  for (int i = 0; i < aKeys; ++i) script.KeyStrokes.append(Key(""));
  return script;
}

constexpr auto kFind = eVantiro2014CommunicationReplicatorScriptTypeFindApplication;

// Each script's line ends in "\r", the last one too, but the text for an empty list has none. The
// keystroke count brings its own leading space, which is why a script with nothing else to show
// gives two spaces after the colon.
INSTANTIATE_TEST_SUITE_P(
    Table, SummaryScripts,
    testing::Values(
        TSummaryCase{"None", {}, "<No scripts defined>"},
        TSummaryCase{"FindBothWithKeys", {Named("Crm", kFind, "/bin/crm", "CRM & Co", "", 3)},
                     "Crm: <Perform an action in application> /bin/crm <with caption> CRM & Co [+ 3 <keystrokes>]\r"},
        TSummaryCase{"FindPathOnly", {Named("A", kFind, "/bin/a", "")}, "A: <Perform an action in application> /bin/a\r"},
        TSummaryCase{"FindCaptionOnly", {Named("A", kFind, "", "Win")},
                     "A: <Perform an action in application> <with caption> Win\r"},
        TSummaryCase{"FindNeither", {Named("A", kFind, "", "")}, "A: \r"},
        TSummaryCase{"OpenApplicationAndWebPage",
                     {Named("A", eVantiro2014CommunicationReplicatorScriptTypeOpenApplication, "/bin/a", "x"),
                      Named("B", eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "", "", "https://b")},
                     "A: <Open application> /bin/a\rB: <Open webpage> https://b\r"},
        TSummaryCase{"CsdShowsNameOnly", {Named("C", eVantiro2014CommunicationReplicatorScriptTypeCSD, "/x", "y", "", 1)},
                     "C:  [+ 1 <keystrokes>]\r"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
