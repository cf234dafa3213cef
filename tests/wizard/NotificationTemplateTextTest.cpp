/*
 * Checks the conversion between stored notification lines, with $(label) for recognition fields
 * and #(name) for call fields, and the typed runs an editor displays. Tables feed ToDisplay and
 * FromDisplay separately, and a round trip joins them to show what gets lost. The converter is
 * built from a label list and a translation, so translated text in a result shows where the
 * translation was applied. The default template is a static function and is checked apart from
 * that.
 */
#include <gtest/gtest.h>

#include "wizard/steps/NotificationTemplateText.h"

namespace {

using TRuns = TNotificationTemplateText::TRuns;

std::string S(const QString& aText) { return aText.toStdString(); }

TVantiro2014CommunicationReplicatorDatasourceFieldRecord Field(const char* aLabel, const char* aType) {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
  field.FieldLabel = QString::fromUtf8(aLabel);
  field.FieldType = QString::fromUtf8(aType);
  return field;
}

// A translation that shows it was applied.
QString German(const QString& aText) {
  if (aText == QLatin1String("Caller number")) return QStringLiteral("Anrufernummer");
  if (aText == QLatin1String("Incoming call")) return QStringLiteral("Eingehender Anruf");
  return aText;
}

// Flattens runs to text such as P[Hi ]F[Name], so that one comparison covers kind, borders and
// content. A kind that is neither field type is shown as P.
std::string Describe(const TRuns& aRuns) {
  std::string text;
  for (const auto& run : aRuns) {
    const char* kind = run.Kind == eNotificationSegmentRecognitionField ? "F"
                       : run.Kind == eNotificationSegmentCallField      ? "C"
                                                                        : "P";
    text += std::string(kind) + "[" + S(run.Text) + "]";
  }
  return text;
}

// Tel is passed over for its type, Name and Mail fill the two places and City comes too late. The
// header is translated, but caption and placeholder keep the English name, which is what the
// template stores.
TEST(DefaultNotificationTemplate, TwoNonPhoneFieldsThenCallerNumberAndApplication) {
  const auto result = TNotificationTemplateText::DefaultTemplate(
      {Field("Tel", "Phone number"), Field("Name", "Name"), Field("Mail", "Email"), Field("City", "City")}, German);
  EXPECT_EQ(S(result.Header), "Eingehender Anruf");
  EXPECT_EQ(result.Body, QStringList({"Name: $(Name)", "Mail: $(Mail)", "Caller number: #(Caller number)",
                                      "Application name: #(Application name)"}));
}

// The caption keeps A\B) as it is. Inside the placeholder the backslash is doubled and the bracket
// escaped, since a bare bracket would end the placeholder early.
TEST(DefaultNotificationTemplate, EscapesBracketAndBackslashInThePlaceholderOnly) {
  const auto result = TNotificationTemplateText::DefaultTemplate({Field("A\\B)", "Name")}, German);
  EXPECT_EQ(S(result.Body.first()), "A\\B): $(A\\\\B\\))");
}

// ---- template to display ---------------------------------------------------------------

struct TDisplayCase {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* Name;
  const char* Line;
  const char* Runs;
};

class TemplateToDisplay : public testing::TestWithParam<TDisplayCase> {};

TEST_P(TemplateToDisplay, Shows) {
  const TNotificationTemplateText text({"Name", "Name2", "Company"}, German);
  EXPECT_EQ(Describe(text.ToDisplay(QString::fromUtf8(GetParam().Line))), GetParam().Runs);
}

// A known label keeps the spelling of the line, while a call field is always shown by its
// translation. Unknown names lose their marks and become text. In "$($(Name)" the first opener is
// text because another one follows before any closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateToDisplay,
    testing::Values(
        TDisplayCase{"FieldAndCall", "Hi $(Name), #(Caller number)", "P[Hi ]F[Name]P[, ]C[Anrufernummer]"},
        TDisplayCase{"FieldInOtherCase", "$(company)", "F[company]"},
        TDisplayCase{"CallFieldInOtherCase", "#(CALLER NUMBER)", "C[Anrufernummer]"},
        TDisplayCase{"UnknownLabelPlain", "$(Town) x", "P[Town x]"},
        TDisplayCase{"UnknownCallFieldPlainUntranslated", "#(Caller colour)", "P[Caller colour]"},
        TDisplayCase{"SecondOpenerBeforeClose", "$($(Name)", "P[$(]F[Name]"},
        TDisplayCase{"NoClose", "$(Name", "P[$(Name]"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- display to template ---------------------------------------------------------------

struct TReadCase {
  const char* Name;
  // A field run may hold more or less than a label, as it does after typing inside or behind a
  // field.
  TRuns Runs;
  const char* Line;
};

class DisplayToTemplate : public testing::TestWithParam<TReadCase> {};

TEST_P(DisplayToTemplate, Reads) {
  // The empty label must be ignored: it is a prefix of any text, so it would otherwise match
  // broken labels such as Nme.
  const TNotificationTemplateText text({"Name", "Name2", "", "Company"}, German);
  EXPECT_EQ(S(text.FromDisplay(GetParam().Runs)), GetParam().Line);
}

// Longer labels are tried first, or Name2 would become $(Name)2. A label at the start of a run is
// enough, and the rest follows as text: Namex gives $(Name)x. Plain runs pass through without
// escaping.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayToTemplate,
    testing::Values(
        TReadCase{"LongerLabelFirst", {{"Name2", eNotificationSegmentRecognitionField}}, "$(Name2)"},
        TReadCase{"ShorterLabelThenTyped", {{"Namex", eNotificationSegmentRecognitionField}}, "$(Name)x"},
        TReadCase{"LabelInOtherCaseTakesLabelsSpelling", {{"COMPANY", eNotificationSegmentRecognitionField}}, "$(Company)"},
        TReadCase{"BrokenLabelIsText", {{"Nme", eNotificationSegmentRecognitionField}}, "Nme"},
        TReadCase{"CallFieldByTranslation", {{"anrufernummer!", eNotificationSegmentCallField}}, "#(Caller number)!"},
        TReadCase{"BrokenCallFieldIsText", {{"Anrufer", eNotificationSegmentCallField}}, "Anrufer"},
        TReadCase{"PlainUnchanged", {{"$(Name) as typed", eNotificationSegmentPlain}}, "$(Name) as typed"},
        TReadCase{"Mixed",
                  {{"Hi ", eNotificationSegmentPlain}, {"Name", eNotificationSegmentRecognitionField},
                   {"Anrufernummer", eNotificationSegmentCallField}},
                  "Hi $(Name)#(Caller number)"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(NotificationRoundTrip, UnknownLabelLosesItsPlaceholder) {
  const TNotificationTemplateText text({"Name"}, German);
  // Town is shown as plain text and stays so, while name is found without regard to case and takes
  // the spelling of the label list.
  EXPECT_EQ(S(text.FromDisplay(text.ToDisplay(QStringLiteral("$(Town): $(name)")))), "Town: $(Name)");
}

TEST(NotificationLabels, LongestFirstKeepingFieldOrderAmongEqualLengths) {
  // The lengths are 2, 4, 2 and 3, so ab and cd tie and keep their given order.
  const TNotificationTemplateText text({"ab", "abcd", "cd", "abc"}, German);
  EXPECT_EQ(text.LabelsByLength(), QStringList({"abcd", "abc", "ab", "cd"}));
}

}  // namespace
