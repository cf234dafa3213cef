/*
 * Converts notification template lines into runs for an editor and back again. ToDisplay sorts the
 * parser's segments into known fields and plain text; FromDisplay joins what RunToTemplate makes
 * of each run. The constructor prepares the labels in two forms: lowercase for lookups, and
 * longest first for finding labels inside a run. Call fields are stored under their fixed names
 * and shown through the translate function, so both directions must use the same translations.
 */
#include "wizard/steps/NotificationTemplateText.h"

#include <algorithm>

namespace {

constexpr int kDefaultFieldLines = 2;

void AppendRun(TNotificationTemplateText::TRuns& aRuns, const QString& aText, TNotificationSegmentKindEnum aKind) {
  if (aText.isEmpty()) return;
  // Only neighbouring plain pieces are merged. Two fields side by side stay two runs, so each can
  // be shown and converted on its own.
  if (!aRuns.isEmpty() && aRuns.last().Kind == aKind && aKind == eNotificationSegmentPlain) {
    aRuns.last().Text += aText;
    return;
  }
  aRuns.append({aText, aKind});
}

}  // namespace

TNotificationTemplateText::TNotificationTemplateText(const QStringList& aLabels, TTranslate aTranslate)
    : mLabels(aLabels), mTranslate(std::move(aTranslate)) {
  for (const QString& label : mLabels) mLabelsLowercase << label.toLower();
  mLabelsByLength = mLabels;
  // Longer labels come first so that "Name 2" is tried before "Name"; otherwise "Name 2" would
  // turn into "$(Name) 2". The stable sort keeps the given order among labels of equal length.
  std::stable_sort(mLabelsByLength.begin(), mLabelsByLength.end(),
                   [](const QString& aA, const QString& aB) { return aA.size() > aB.size(); });
}

const QStringList& TNotificationTemplateText::CallFieldNames() {
  static const QStringList names = {
      QStringLiteral("Caller number"), QStringLiteral("Caller name"),      QStringLiteral("Device number"),
      QStringLiteral("Device name"),   QStringLiteral("Ddi number"),       QStringLiteral("Ddi name"),
      QStringLiteral("Start time"),    QStringLiteral("Callrecording id"), QStringLiteral("Last contact"),
      QStringLiteral("Application name")};
  return names;
}

QString TNotificationTemplateText::CallFieldName(const QString& aName) {
  for (const QString& name : CallFieldNames())
    if (name.compare(aName, Qt::CaseInsensitive) == 0) return name;
  return {};
}

// Puts a backslash before each ")" and each backslash, so a label can stand inside a placeholder
// without ending it: "Name (home)" becomes "Name (home\)".
QString TNotificationTemplateText::EscapedLabel(const QString& aLabel) {
  QString escaped;
  for (QChar character : aLabel) {
    if (character == QLatin1Char(')') || character == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += character;
  }
  return escaped;
}

TVantiro2014CommunicationNotificationTemplateRecord TNotificationTemplateText::DefaultTemplate(
    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields, const TTranslate& aTranslate) {
  TVantiro2014CommunicationNotificationTemplateRecord result;
  result.Header = aTranslate(QStringLiteral("Incoming call"));
  for (const auto& field : aFields) {
    // The limit counts lines added, not fields visited, so skipped phone fields do not use it up:
    // Phone, Name, City, Zip gives lines for Name and City.
    if (result.Body.size() >= kDefaultFieldLines) break;
    if (field.FieldType == DatasourceFieldTypeToText(eVantiro2014CommunicationDatasourceFieldTypePhoneNumber)) continue;
    // The label is written as it is before the colon and escaped only inside the placeholder.
    result.Body << field.FieldLabel + QStringLiteral(": $(") + EscapedLabel(field.FieldLabel) + QLatin1Char(')');
  }
  for (const QString& name : {QStringLiteral("Caller number"), QStringLiteral("Application name")})
    result.Body << name + QStringLiteral(": #(") + name + QLatin1Char(')');
  return result;
}

TNotificationTemplateText::TRuns TNotificationTemplateText::ToDisplay(const QString& aLine) const {
  TRuns runs;
  for (const TNotificationSegment& segment : TNotificationTextParser::Parse(aLine)) {
    switch (segment.Kind) {
      case eNotificationSegmentRecognitionField:
        // A name that is not among the labels becomes plain text, so FromDisplay does not turn it
        // back into a reference. UnknownFieldNames finds such names in the original line.
        AppendRun(runs, segment.Text,
                  mLabelsLowercase.contains(segment.Text.toLower()) ? eNotificationSegmentRecognitionField
                                                                    : eNotificationSegmentPlain);
        break;
      case eNotificationSegmentCallField: {
        const QString name = CallFieldName(segment.Text);
        if (name.isEmpty())
          AppendRun(runs, segment.Text, eNotificationSegmentPlain);
        else
          AppendRun(runs, mTranslate(name), eNotificationSegmentCallField);
        break;
      }
      case eNotificationSegmentPlain:
        AppendRun(runs, segment.Text, eNotificationSegmentPlain);
        break;
    }
  }
  return runs;
}

QStringList TNotificationTemplateText::UnknownFieldNames(const QString& aLine) const {
  QStringList names;
  for (const TNotificationSegment& segment : TNotificationTextParser::Parse(aLine))
    if (segment.Kind == eNotificationSegmentRecognitionField && !mLabelsLowercase.contains(segment.Text.toLower()))
      names << segment.Text;
  return names;
}

QString TNotificationTemplateText::FromDisplay(const TRuns& aRuns) const {
  QString text;
  for (const TNotificationSegment& run : aRuns) text += RunToTemplate(run);
  return text;
}

QString TNotificationTemplateText::RunToTemplate(const TNotificationSegment& aRun) const {
  switch (aRun.Kind) {
    case eNotificationSegmentRecognitionField:
      return RecognitionRunToTemplate(aRun.Text);
    case eNotificationSegmentCallField:
      return CallRunToTemplate(aRun.Text);
    case eNotificationSegmentPlain:
      break;
  }
  return aRun.Text;
}

// Walks the text from left to right, trying every label at each position and copying one character
// when none fits. With the labels Name and City, "name, City" becomes "$(Name), $(City)": the case
// follows the label list, not the typed text.
QString TNotificationTemplateText::RecognitionRunToTemplate(const QString& aText) const {
  QString result;
  qsizetype position = 0;
  while (position < aText.size()) {
    const QStringView rest = QStringView(aText).mid(position);
    const auto label = std::find_if(mLabelsByLength.cbegin(), mLabelsByLength.cend(), [&](const QString& aLabel) {
      // An empty label would match everywhere and move the position by zero, so the loop would
      // never end.
      return !aLabel.isEmpty() && rest.startsWith(aLabel, Qt::CaseInsensitive);
    });
    if (label == mLabelsByLength.cend()) {
      result += aText.at(position++);
      continue;
    }
    result += QStringLiteral("$(") + *label + QLatin1Char(')');
    position += label->size();
  }
  return result;
}

// Takes the text by value because replace edits it in place. With a translator that returns its
// input, "caller NUMBER" becomes "#(Caller number)"; text around a name is kept.
QString TNotificationTemplateText::CallRunToTemplate(QString aText) const {
  for (const QString& name : CallFieldNames())
    aText.replace(mTranslate(name), QStringLiteral("#(") + name + QLatin1Char(')'), Qt::CaseInsensitive);
  return aText;
}
