#include "scripts/ScriptPreparation.h"

#include <gtest/gtest.h>

#include "scripts/ScreenpopExecuter2014.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TFields = TVantiro2014CommunicationIdentifierValueRecordArray;
using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

struct TEncodingCase {
  const char* Name;
  QString Text;
  QString Encoded;
};

class UrlEncodingTest : public ::testing::TestWithParam<TEncodingCase> {};

TEST_P(UrlEncodingTest, EncodesAllButUnreservedCharactersAsUtf8) { EXPECT_EQ(UrlEncode(GetParam().Text), GetParam().Encoded); }

INSTANTIATE_TEST_SUITE_P(
    Texts, UrlEncodingTest,
    ::testing::Values(TEncodingCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                      TEncodingCase{"BlankAndAmpersand", "Jan & Co", "Jan%20%26%20Co"},
                      TEncodingCase{"Reserved", "a/b?c=d#e%", "a%2Fb%3Fc%3Dd%23e%25"},
                      TEncodingCase{"LatinSmallEAcute", QString::fromUtf8("é"), "%C3%A9"},
                      // As single units "%4F60" would read back as "O60".
                      TEncodingCase{"Chinese", QString::fromUtf8("你"), "%E4%BD%A0"},
                      TEncodingCase{"Emoji", QString::fromUtf8("😀"), "%F0%9F%98%80"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TPrepareCase {
  const char* Name;
  TScript Script;
  TFields RecognitionFields;
  TFields CallFields;
  bool WithUriField;  // the second form, with a data-source field "Site" of type "Uri"
  QString WebPage;
  QString Arguments;
  QString ExtraValue;
};

TScript Script(const QString& aWebPage, const QString& aArguments = {}, const QString& aExtraValue = {}) {
  TScript script;
  script.WebPage = aWebPage;
  script.ApplicationExePath = QStringLiteral("/opt/crm/bin/crm");
  script.ApplicationArguments = aArguments;
  script.KeyStrokes.append({0, 185, aExtraValue});
  return script;
}

class PrepareScriptRecordTest : public ::testing::TestWithParam<TPrepareCase> {};

TEST_P(PrepareScriptRecordTest, FillsInTheFields) {
  const TPrepareCase& c = GetParam();
  TScript script = c.Script;
  TScreenpopExecuter2014 executer;
  if (c.WithUriField) {
    TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray fields;
    fields.append({QStringLiteral("site"), QStringLiteral("S"), QStringLiteral("Uri"), {}, {}, false});
    executer.PrepareScriptRecord(script, c.RecognitionFields, c.CallFields, fields);
  } else {
    executer.PrepareScriptRecord(script, c.RecognitionFields, c.CallFields);
  }
  EXPECT_EQ(script.WebPage, c.WebPage);
  EXPECT_EQ(script.ApplicationArguments, c.Arguments);
  EXPECT_EQ(script.KeyStrokes.first().ExtraValue, c.ExtraValue);
  EXPECT_EQ(script.RecognitionFields, c.RecognitionFields);
  EXPECT_EQ(script.CallFields, c.CallFields);
}

const TFields kCompany{{"Company", "Jan & Co"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareScriptRecordTest,
    ::testing::Values(
        TPrepareCase{"BlanksAndAmpersandEncodedInWebPageOnly",
                     Script("https://crm/?q=$(company)", "--name \"$(COMPANY)\"", "$(Company)"), kCompany, {}, false,
                     "https://crm/?q=Jan%20%26%20Co", "--name \"Jan & Co\"", "Jan & Co"},
        TPrepareCase{"AddressValueInAnyCaseNotEncoded", Script("$(Site)"), {{"Site", "HtTp://x.example/a b"}}, {},
                     false, "HtTp://x.example/a b", "", ""},
        TPrepareCase{"UriFieldNotEncodedInSecondForm", Script("$(Site)"), {{"Site", "x.example/a b"}}, {}, true,
                     "x.example/a b", "", ""},
        TPrepareCase{"UriFieldEncodedInFirstForm", Script("$(Site)"), {{"Site", "x.example/a b"}}, {}, false,
                     "x.example%2Fa%20b", "", ""},
        TPrepareCase{"MissingRecognitionFieldRemoved", Script("https://crm/$(Unknown)/x", "a $(Unknown) b"), {}, {},
                     false, "https://crm//x", "a \"\" b", ""},
        TPrepareCase{"MissingCallFieldStays", Script("https://crm/#(Caller number)"), {}, {}, false,
                     "https://crm/#(Caller number)", "", ""},
        TPrepareCase{"CallFieldAlwaysEncodedInWebPage", Script("https://crm/#(caller name)", "#(Caller name)",
                                                               "#(Caller name)"),
                     {}, {{"Caller name", "http://a b"}}, false, "https://crm/http%3A%2F%2Fa%20b", "\"http://a b\"",
                     "http://a b"},
        TPrepareCase{"NonAsciiValues", Script("https://crm/$(Name)", "$(Name)", "$(Name)"),
                     {{"Name", QString::fromUtf8("Zoë 你 😀")}}, {}, false, "https://crm/Zo%C3%AB%20%E4%BD%A0%20%F0%9F%98%80",
                     QString::fromUtf8("\"Zoë 你 😀\""), QString::fromUtf8("Zoë 你 😀")}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(PrepareScriptRecordParameters, EveryParameterBecomesTextWithFieldsFilledIn) {
  TScript script;
  script.CSDParams = {{"Url", "https://crm/$(Company)/#(Ddi name)"}, {"Count", 3}, {"Flag", true}, {"Left", "$(X)y"}};
  script.ApplicationCaption = QStringLiteral("$(Company)");
  TScreenpopExecuter2014().PrepareScriptRecord(script, kCompany, {{"Ddi name", "Sales"}});
  const TFields expected{{"Url", "https://crm/Jan & Co/Sales"}, {"Count", "3"}, {"Flag", "-1"}, {"Left", "y"}};
  EXPECT_EQ(script.CSDParams, expected);
  EXPECT_EQ(script.ApplicationCaption, "$(Company)");  // the caption is matched as written
}

struct TRemovalCase {
  const char* Name;
  QString Text;
  QString Left;
};

class RecognitionPlaceholderRemovalTest : public ::testing::TestWithParam<TRemovalCase> {};

TEST_P(RecognitionPlaceholderRemovalTest, RemovesFromDollarToTheNextParenthesis) {
  EXPECT_EQ(RemoveRecognitionPlaceholders(GetParam().Text), GetParam().Left);
}

INSTANTIATE_TEST_SUITE_P(Texts, RecognitionPlaceholderRemovalTest,
                         ::testing::Values(TRemovalCase{"Two", "a$(x)b$(y)c", "abc"},
                                           TRemovalCase{"NoClosing", "a$(x", "a$(x"},
                                           TRemovalCase{"CallFieldKept", "#(x)$(y)", "#(x)"},
                                           TRemovalCase{"ClosingBeforeOnly", ")$(", ")$("}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
