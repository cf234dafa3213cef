/*
 * Fills the wizard's closing page with three headed values and stacks them from top to bottom. The
 * constructor creates the labels, Initialize gives the headers their font, and TranslateTexts sets
 * the page header and the three headings. ShowSummary supplies the values and keeps the scripts'
 * text in its unconverted form for ScriptsText. Whatever changes the font or the values ends in
 * ArrangeControls, because positions depend on the labels' heights.
 */
#include "wizard/steps/WizardStepSummaryFrame.h"

#include <QLabel>

#include "wizard/steps/ScriptStepRules.h"

namespace {

constexpr int kHeaderPixelSize = 15;
constexpr int kHeaderLeft = 28;
constexpr int kValueLeft = 52;
constexpr int kScriptsLeft = 55;

// The parent owns the label and deletes it with itself.
QLabel* MakeLabel(QWidget* aParent, const QString& aName, const QString& aText = {}) {
  auto* label = new QLabel(aText, aParent);
  label->setObjectName(aName);
  // Names and paths show "&" as it is written.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

TWizardStepSummaryFrame::TWizardStepSummaryFrame(QWidget* aOwner) : TWizardStepFrame(aOwner) {
  Label_ApplicationHeader = MakeLabel(this, QStringLiteral("Label_ApplicationHeader"), QStringLiteral("Application"));
  Label_ApplicationValue = MakeLabel(this, QStringLiteral("Label_ApplicationValue"));
  Label_RecognitionHeader = MakeLabel(this, QStringLiteral("Label_RecognitionHeader"), QStringLiteral("Recognition"));
  Label_RecognitionValue = MakeLabel(this, QStringLiteral("Label_RecognitionValue"));
  Label_ScriptsHeader = MakeLabel(this, QStringLiteral("Label_ScriptsHeader"), QStringLiteral("Scripts"));
  Label_ScriptsValue = MakeLabel(this, QStringLiteral("Label_ScriptsValue"));
  Label_ScriptsValue->setWordWrap(true);
  // Comes last because ArrangeControls uses all six labels without null checks.
  ArrangeControls();
}

void TWizardStepSummaryFrame::Initialize() {
  TWizardStepFrame::Initialize();
  QFont header = font();
  header.setPixelSize(kHeaderPixelSize);
  for (QLabel* label : {Label_ApplicationHeader, Label_RecognitionHeader, Label_ScriptsHeader}) label->setFont(header);
  ArrangeControls();
}

void TWizardStepSummaryFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Summary")));
  Label_ApplicationHeader->setText(DoTranslate(QStringLiteral("Application")));
  Label_RecognitionHeader->setText(DoTranslate(QStringLiteral("Recognition")));
  Label_ScriptsHeader->setText(DoTranslate(QStringLiteral("Scripts")));
}

void TWizardStepSummaryFrame::ShowSummary(const QString& aApplicationName, const QString& aSummary,
                                          const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts) {
  // TranslateTexts leaves this fallback alone, so it keeps its language until the next
  // ShowSummary.
  Label_ApplicationValue->setText(aApplicationName.isEmpty() ? DoTranslate(QStringLiteral("Custom application"))
                                                             : aApplicationName);
  Label_RecognitionValue->setText(aSummary);
  mScriptsText = TScriptStepRules::SummaryScriptsText(aScripts, [this](const QString& aText) { return DoTranslate(aText); });
  // A label breaks lines at line feeds only.
  QString shown = mScriptsText;
  // Works on a copy, so mScriptsText keeps its final carriage return. Without the chop, that
  // return would become an empty last line: "a\rb\r" is shown as "a\nb".
  if (shown.endsWith(QChar(13))) shown.chop(1);
  Label_ScriptsValue->setText(shown.replace(QChar(13), QChar(10)));
  ArrangeControls();
}

void TWizardStepSummaryFrame::ArrangeControls() {
  // Clamped because a frame narrower than 64 pixels would give a negative width.
  const int valueWidth = qMax(0, width() - kValueLeft - 12);
  // Each part starts below the one above it, at the design position at the least.
  int top = 46;
  const auto place = [&](QLabel* aLabel, int aLeft, int aDesignTop, int aWidth) {
    // With a value 60 high placed at 72, top becomes 140, so the next header goes to 140 instead
    // of 103.
    top = qMax(top, aDesignTop);
    const int height = aLabel->heightForWidth(aWidth) > 0 ? aLabel->heightForWidth(aWidth) : aLabel->sizeHint().height();
    aLabel->setGeometry(aLeft, top, aWidth, height);
    top += height + 8;
  };
  place(Label_ApplicationHeader, kHeaderLeft, 46, valueWidth);
  place(Label_ApplicationValue, kValueLeft, 72, valueWidth);
  place(Label_RecognitionHeader, kHeaderLeft, 103, valueWidth);
  place(Label_RecognitionValue, kValueLeft, 129, valueWidth);
  place(Label_ScriptsHeader, kHeaderLeft, 160, valueWidth);
  top = qMax(top, 185);
  // Takes the height that is left, but at least 144: a frame 400 high with top at 185 gives 203.
  Label_ScriptsValue->setGeometry(kScriptsLeft, top, qMax(0, width() - kScriptsLeft - 22), qMax(144, height() - top - 12));
}
