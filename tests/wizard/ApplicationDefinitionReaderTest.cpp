/*
 * Feeds small XML documents to the definition reader and checks the records that come out. Most
 * tests give only the inside of a data source: a helper wraps it in the outer elements, reads it,
 * and turns the record into text lines that are compared with the expected ones. Two kinds of
 * failure are kept apart throughout: input that is merely ignored leaves no line, while input that
 * spoils the file gives the single line "unreadable". The last tests cover whole documents and the
 * names of the wizard steps, which skipped steps and step headers rely on.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/wizard/ApplicationDefinitionDescription.h"
#include "models/ApplicationDefinitionReader.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

// Decodes the expected lines as UTF-8, so both sides of a comparison are QStringLists and a
// failure can show them in full.
QStringList Lines(const std::vector<const char*>& aLines) {
  QStringList lines;
  for (const char* line : aLines) lines << QString::fromUtf8(line);
  return lines;
}

// One data source with aBody as its content; "unreadable" when the file is refused.
QStringList ReadDatasource(const char* aBody, int aLanguageId) {
  TVantiro2014ConfigurationApplicationRecord record;
  TApplicationDefinitionReader reader(QByteArray("<application><datasource>") + aBody + "</datasource></application>",
                                      aLanguageId);
  // Both early results are single lines unlike any description of a record, so a refused file or a
  // wrong number of data sources shows up as an ordinary difference in the comparison.
  if (!reader.Read(record)) return {QStringLiteral("unreadable")};
  if (record.Datasources.size() != 1) return {QStringLiteral("datasources: %1").arg(record.Datasources.size())};
  return DescribeApplicationDatasource(record.Datasources.first());
}

// One reading and its outcome. An empty Lines means that the file is accepted but leaves the
// record at its initial values.
struct TCase {
  const char* Body;
  std::vector<const char*> Lines;
  // Applies when a case names no language. The translations in these tests are mostly for 7 and
  // 19, so 9 then leads to the default text.
  int LanguageId = 9;
};

// Uses EXPECT, so one failing case does not hide the others; the trace shows the body it belongs
// to.
void ExpectDatasources(const std::vector<TCase>& aCases) {
  for (const auto& test : aCases) {
    SCOPED_TRACE(test.Body);
    EXPECT_EQ(ReadDatasource(test.Body, test.LanguageId), Lines(test.Lines));
  }
}

// Plain elements take their text unchanged, and a repeated one overwrites the earlier value. A
// translated element takes its text from child elements only, so text directly inside description
// is not used.
TEST(ApplicationDefinitionReader, PlainAndTranslatedTexts) {
  // Shared by three cases: 7 and 19 find their translation, and 9 finds none and gets "Sign in".
  const char* const description =
      "<description><default>Sign in</default><translation language=\"7\">Anmelden</translation>"
      "<translation language=\"19\">Aanmelden</translation></description>";
  ExpectDatasources({
      {"", {}},
      {"<id>First</id><id>Last</id>", {"Id=Last"}},  // the last one wins
      {"<type>salesforce simple</type>", {"Type=salesforce simple"}},
      {"<id lang=\"x\">  Spaced  </id>", {"Id=  Spaced  "}},  // attributes ignored, text as written
      {description, {"Description=Sign in"}},
      {description, {"Description=Anmelden"}, 7},
      {description, {"Description=Aanmelden"}, 19},
      {"<description>Direct text</description>", {}},
      // a matching translation wins over a default that follows it
      {"<description><translation language=\"19\">Vertaald</translation><default>Default</default></description>",
       {"Description=Vertaald"}, 19},
      {"<description><translation language=\"19\">Vertaald</translation><default>Default</default></description>",
       {"Description=Default"}, 7},
      {"<ID>x</ID><Type>y</Type><unknown><id>z</id></unknown>", {}},  // names are exact; others are ignored
  });
}

// A setting is stored only when both identifier and value are present and not empty; their order
// does not matter. Replacing in place keeps the first position: Port, Url, Port again gives Port:6
// before Url:a. Within one setting the first identifier counts, so "Url" is kept and "Other" is
// ignored.
TEST(ApplicationDefinitionReader, BaseSettings) {
  ExpectDatasources({
      {"<basesetting><identifier>Url</identifier><value>https://a</value></basesetting>", {"BaseSetting=Url:https://a"}},
      // stored as text; the same identifier again replaces the value in place
      {"<basesetting><identifier>Port</identifier><value>5</value></basesetting>"
       "<basesetting><identifier>Url</identifier><value>a</value></basesetting>"
       "<basesetting><identifier>Port</identifier><value>6</value></basesetting>",
       {"BaseSetting=Port:6", "BaseSetting=Url:a"}},
      {"<basesetting><value>a</value><identifier>Url</identifier></basesetting>", {"BaseSetting=Url:a"}},
      {"<basesetting><identifier>Url</identifier></basesetting>", {}},
      {"<basesetting><value>a</value></basesetting>", {}},
      {"<basesetting><identifier>Url</identifier><value></value></basesetting>", {}},
      {"<basesetting><identifier></identifier><value>a</value></basesetting>", {}},
      {"<basesetting><identifier>Url</identifier><identifier>Other</identifier><value>a</value></basesetting>",
       {"BaseSetting=Url:a"}},
  });
}

// The type is matched without regard to case, so EMAIL and email fill the same list, in file
// order. A name that is not known, such as "Telephone", is filed as a custom field and its field
// names are kept. With two values the first one decides. A type without field names leaves nothing
// behind, but field names without a type refuse the file.
TEST(ApplicationDefinitionReader, FieldTypes) {
  ExpectDatasources({
      {"<fieldtype><value>Phone number</value><fieldname>Phone</fieldname><fieldname>Mobile</fieldname></fieldtype>",
       {"FieldType:Phone number=Phone|Mobile"}},
      {"<fieldtype><fieldname>Mail</fieldname><value>EMAIL</value></fieldtype>"
       "<fieldtype><value>email</value><fieldname>Other mail</fieldname></fieldtype>",
       {"FieldType:Email=Mail|Other mail"}},
      {"<fieldtype><value>Telephone</value><fieldname>Tel</fieldname></fieldtype>", {"FieldType:Custom field=Tel"}},
      {"<fieldtype><value>Name</value></fieldtype>", {}},
      {"<fieldtype><value>Name</value><value>Email</value><fieldname>N</fieldname></fieldtype>",
       {"FieldType:Name=N"}},
      // a field type without its type spoils the whole file
      {"<fieldtype><fieldname>Phone</fieldname></fieldtype>", {"unreadable"}},
  });
}

// Steps are kept in file order. An unknown or empty name is passed over without an error, which
// differs from a field type that lacks its value.
TEST(ApplicationDefinitionReader, SkippedSteps) {
  ExpectDatasources({
      {"<skipstep>datasourceoptions</skipstep><skipstep>scripts</skipstep>", {"Skip=datasourceoptions|scripts"}},
      {"<skipstep>Scripts</skipstep>", {}},  // the names are lower case
      {"<skipstep>somewhere</skipstep><skipstep></skipstep>", {}},
  });
}

// The state decides the list: only the exact text "disabled" puts a script among the disabled
// ones, so "Disabled" ends up enabled. "opened" and "openedkeys" enable the script and also make
// it the one to open. There is one such script, so when A has "openedkeys" and B then has
// "opened", B replaces A and the keys flag is cleared again. Primary is separate from the state,
// so a disabled script can be primary. Without a filename element the script is dropped, but an
// empty one is still stored, giving "Enabled=".
TEST(ApplicationDefinitionReader, Scripts) {
  ExpectDatasources({
      {"<script><filename>A.xml</filename></script>", {"Enabled=A.xml"}},
      {"<script><filename>A.xml</filename><initialstate>enabled</initialstate><primary>yes</primary></script>",
       {"Enabled=A.xml", "Primary=A.xml"}},
      {"<script><filename>A.xml</filename><initialstate>disabled</initialstate><primary>1</primary></script>",
       {"Disabled=A.xml", "Primary=A.xml"}},
      {"<script><filename>A.xml</filename><initialstate>Disabled</initialstate></script>", {"Enabled=A.xml"}},
      {"<script><filename>A.xml</filename><initialstate>opened</initialstate></script>",
       {"Enabled=A.xml", "Open=A.xml"}},
      {"<script><filename>A.xml</filename><initialstate>openedkeys</initialstate></script>",
       {"Enabled=A.xml", "Open=A.xml", "OpenKeys"}},
      {"<script><filename>A.xml</filename><initialstate>openedkeys</initialstate></script>"
       "<script><filename>B.xml</filename><initialstate>opened</initialstate></script>",
       {"Enabled=A.xml|B.xml", "Open=B.xml"}},
      {"<script><filename>A.xml</filename><primary>no</primary></script>"
       "<script><filename>B.xml</filename><primary>Active</primary></script>"
       "<script><filename>C.xml</filename><initialstate>disabled</initialstate></script>",
       {"Enabled=A.xml|B.xml", "Disabled=C.xml", "Primary=B.xml"}},
      {"<script><initialstate>opened</initialstate><primary>yes</primary></script>", {}},
      {"<script><filename></filename></script>", {"Enabled="}},
  });
}

// An entry needs a known step and a text that is not empty, in either order. Headers for the same
// step are added one after another and not replaced, unlike base settings. With an unknown step
// the header is not even read, which is why the broken element under "nowhere" does not refuse the
// file. A translation for another language without a default gives an empty text, and so no entry.
TEST(ApplicationDefinitionReader, StepHeaders) {
  ExpectDatasources({
      {"<stepheader><steptype>scripts</steptype><header><default>Pop-ups</default>"
       "<translation language=\"19\">Pop-ups NL</translation></header></stepheader>",
       {"Header:scripts=Pop-ups NL"}, 19},
      {"<stepheader><header><default>First</default></header><steptype>datasourcesettings</steptype></stepheader>"
       "<stepheader><steptype>datasourcesettings</steptype><header><default>Second</default></header></stepheader>",
       {"Header:datasourcesettings=First", "Header:datasourcesettings=Second"}},
      {"<stepsubheader><steptype>clientnotification</steptype><subheader><default>Sub</default></subheader>"
       "</stepsubheader>",
       {"SubHeader:clientnotification=Sub"}},
      // the wrong child name, an unknown step, a missing child, an empty text: no entry
      {"<stepheader><steptype>scripts</steptype><subheader><default>x</default></subheader></stepheader>", {}},
      {"<stepsubheader><steptype>scripts</steptype><header><default>x</default></header></stepsubheader>", {}},
      {"<stepheader><steptype>Scripts</steptype><header><default>x</default></header></stepheader>", {}},
      {"<stepheader><steptype>nowhere</steptype><header><default><broken/></default></header></stepheader>", {}},
      {"<stepheader><header><default>x</default></header></stepheader>", {}},
      {"<stepheader><steptype>scripts</steptype></stepheader>", {}},
      {"<stepheader><steptype>scripts</steptype><header><default></default></header></stepheader>", {}},
      {"<stepheader><steptype>scripts</steptype><header><translation language=\"7\">x</translation></header>"
       "</stepheader>",
       {}},
  });
}

// Each line element becomes one string, its parts joined in file order: a recognition field is
// written as $(name), a call field as #(name), and text goes in as it stands. Company, " calls "
// and Ddi name thus give "$(Company) calls #(Ddi name)", with the spaces kept. Required fields go
// to a list of their own, wherever they stand between the lines. A second clientnotification adds
// to the first. After an error inside one, reading goes on behind its end tag, so the id that
// follows is still found.
TEST(ApplicationDefinitionReader, DefaultClientNotification) {
  ExpectDatasources({
      {"<clientnotification><requiredfield>Name</requiredfield><line><recognitionfield>Name</recognitionfield></line>"
       "<line><recognitionfield>Company</recognitionfield><text><default> calls </default></text>"
       "<callfield>Ddi name</callfield></line><requiredfield>Company</requiredfield></clientnotification>",
       {"Notification=$(Name)|$(Company) calls #(Ddi name)", "Required=Name|Company"}},
      {"<clientnotification><line><text><default>Caller</default><translation language=\"7\">Anrufer</translation>"
       "</text></line></clientnotification>",
       {"Notification=Anrufer"}, 7},
      // empty lines are dropped; elements of other names are ignored
      {"<clientnotification><line></line><line><text><default></default></text></line><line><other>x</other></line>"
       "<line>loose text</line><line><callfield>Caller number</callfield></line></clientnotification>",
       {"Notification=#(Caller number)"}},
      {"<clientnotification><line><recognitionfield>A</recognitionfield></line></clientnotification>"
       "<clientnotification><line><recognitionfield>B</recognitionfield></line></clientnotification>",
       {"Notification=$(A)|$(B)"}},
      // an error ends that element only: what came before stays, the line with the error and the rest go
      {"<clientnotification><requiredfield>Name</requiredfield><line><recognitionfield>Name</recognitionfield></line>"
       "<line><text><default>x</default></text><callfield>a<b/></callfield></line>"
       "<line><recognitionfield>Later</recognitionfield></line></clientnotification><id>After</id>",
       {"Id=After", "Notification=$(Name)", "Required=Name"}},
      {"<clientnotification><requiredfield><b/></requiredfield><requiredfield>Later</requiredfield>"
       "</clientnotification>"
       "<clientnotification><requiredfield>Next</requiredfield></clientnotification>",
       {"Required=Next"}},
  });
}

// The counterpart of the client notification, where such an error is contained: here it refuses
// the whole file. It counts only for elements whose text is really asked for, so the last two
// cases pass, as the faulty elements are skipped without reading their text.
TEST(ApplicationDefinitionReader, AnElementHoldingElementsWhereTextBelongsSpoilsTheFile) {
  ExpectDatasources({
      {"<id>a<b/></id>", {"unreadable"}},
      {"<type><b>x</b></type>", {"unreadable"}},
      {"<description><default>a<b/></default></description>", {"unreadable"}},
      {"<description><translation language=\"9\"><b/></translation></description>", {"unreadable"}},
      {"<basesetting><identifier>a<b/></identifier><value>v</value></basesetting>", {"unreadable"}},
      {"<fieldtype><value>Name</value><fieldname><b/></fieldname></fieldtype>", {"unreadable"}},
      {"<skipstep><b/></skipstep>", {"unreadable"}},
      {"<script><filename>A.xml</filename><primary><b/></primary></script>", {"unreadable"}},
      {"<stepheader><steptype>scripts</steptype><header><default><b/></default></header></stepheader>",
       {"unreadable"}},
      // only the first child of a name is read, so a later one cannot spoil anything
      {"<basesetting><identifier>a</identifier><identifier><b/></identifier><value>v</value></basesetting>",
       {"BaseSetting=a:v"}},
      // not read at all: the translation of another language and unknown elements
      {"<description><translation language=\"7\"><b/></translation></description><unknown><b/></unknown>", {}},
  });
}

// The root must be exactly "application", in lower case, and the document must be complete with
// nothing after the root. Data sources count only as direct children, so the one inside x is not
// among the two found. One bad data source refuses the document, even when the next one is good.
TEST(ApplicationDefinitionReader, Documents) {
  const struct {
    const char* Xml;
    int Datasources;  // -1: the file is refused
    // The ids of the data sources joined by commas, in file order.
    const char* Ids;
  } cases[] = {
      {"<application/>", 0, ""},
      {"<application><other/></application>", 0, ""},
      {"<application><datasource><id>A</id></datasource><x><datasource/></x><datasource><id>B</id></datasource>"
       "</application>",
       2, "A,B"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><application><datasource><id>A</id></datasource></application>", 1,
       "A"},
      {"<Application/>", -1, ""},
      {"<applications><application/></applications>", -1, ""},
      {"", -1, ""},
      {"plain text", -1, ""},
      {"<application><datasource><id>A</id></datasource>", -1, ""},
      {"<application/><trailing/>", -1, ""},
      {"<application><datasource><fieldtype/></datasource><datasource><id>B</id></datasource></application>", -1,
       ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Xml);
    TVantiro2014ConfigurationApplicationRecord record;
    const bool read = TApplicationDefinitionReader(test.Xml, 9).Read(record);
    // Turns the -1 of the table into an expected refusal; 0 is a successful read of a file without
    // data sources.
    EXPECT_EQ(read, test.Datasources >= 0);
    // Nothing is checked about the record after a refusal, so these tests make no promise about
    // what it then holds.
    if (!read) continue;
    ASSERT_EQ(record.Datasources.size(), test.Datasources);
    QStringList ids;
    for (const auto& datasource : record.Datasources) ids << datasource.Id;
    EXPECT_EQ(ids.join(u','), QString::fromUtf8(test.Ids));
  }
}

// The position in the table is the enum value, so the names must stand in the order of the enum. A
// new step needs its name inserted at the same place.
TEST(StepType, NamesInFiles) {
  const char* const names[] = {
      "application",          "applicationdatasource", "clientnotification", "datasourcefields",
      "datasourceinformation", "datasourceoptions",    "datasourcesettings", "datasourcetype",
      "finish",               "scripts",               "scriptcsdparams",    "scriptfindapplication",
      "scriptkeystrokes",     "scriptopenapplication", "scriptopenwebpage",  "scripttype",
  };
  // The undefined step comes right after the last real one, so its value is the number of steps,
  // 16 here. Checking this first keeps the loop within the table.
  ASSERT_EQ(std::size(names), std::size_t(eVantiro2014ConfigurationStepUndefined));
  for (int value = 0; value < eVantiro2014ConfigurationStepUndefined; ++value) {
    SCOPED_TRACE(names[value]);
    EXPECT_EQ(StepTypeFromText(QString::fromUtf8(names[value])), value);
    EXPECT_EQ(StepTypeToText(TVantiro2014ConfigurationStepEnum(value)), QString::fromUtf8(names[value]));
  }
  // Names must match in full: case, surrounding spaces and shortened forms all lead to the
  // undefined step. The word "undefined" is no name either.
  for (const char* other : {"", "Scripts", "SCRIPTS", " scripts", "scripts ", "undefined", "script"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(StepTypeFromText(QString::fromUtf8(other)), eVantiro2014ConfigurationStepUndefined);
  }
  EXPECT_EQ(StepTypeToText(eVantiro2014ConfigurationStepUndefined), QString());
}

}  // namespace
