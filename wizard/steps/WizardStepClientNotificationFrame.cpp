/*
 * Edits the header and body of a notification as coloured text and converts them to and from
 * stored template lines through mText. ShowTemplateLines writes lines into an editor as runs
 * tagged with their kind, ReadTemplateLines turns those runs back into lines, and Normalise does
 * both after an edit so the display matches what would be stored. mNormalising keeps such a
 * rewrite from setting off another. Initialize fills both editors with the default, so
 * SetNotificationTemplate has to follow it or its text is overwritten.
 */
#include "wizard/steps/WizardStepClientNotificationFrame.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include "wizard/WizardPictures.h"
#include "wizard/steps/NotificationTemplateText.h"

namespace {

constexpr int kHeaderPixelSize = 21;
constexpr int kBodyPixelSize = 15;
// Marks a run's kind in its character format. Qt leaves the numbers from UserProperty up to
// applications, so this cannot clash with its own properties.
constexpr int kKindProperty = QTextFormat::UserProperty + 1;
const QColor kEditorBackground(62, 62, 62);
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kGreen(0x00, 0x80, 0x00);
// QRect::bottom() is top plus height less one, here 64 + 189 - 1 = 252, so the button placed from
// it below starts at 252 + 1 + 26 = 279.
const QRect kBalloon(28, 64, 364, 189);

QColor KindColor(int aKind) {
  switch (aKind) {
    case eNotificationSegmentRecognitionField:
      return kSkyBlue;
    case eNotificationSegmentCallField:
      return kGreen;
    default:
      return Qt::white;
  }
}

// The colour is for the eye only; reading back relies on the kind property, so text inserted
// without it counts as plain.
QTextCharFormat KindFormat(int aKind, int aPixelSize) {
  QTextCharFormat format;
  QFont font(QStringLiteral("Segoe UI"));
  font.setPixelSize(aPixelSize);
  format.setFont(font);
  format.setForeground(KindColor(aKind));
  format.setProperty(kKindProperty, aKind);
  return format;
}

// intProperty gives 0 for a missing property, so the test keeps untagged text from being taken for
// whichever kind is numbered 0.
int KindOf(const QTextCharFormat& aFormat) {
  return aFormat.hasProperty(kKindProperty) ? aFormat.intProperty(kKindProperty) : int(eNotificationSegmentPlain);
}

QTextEdit* MakeEditor(QWidget* aParent, const QString& aName, const QRect& aGeometry) {
  auto* editor = new QTextEdit(aParent);
  editor->setObjectName(aName);
  editor->setGeometry(aGeometry);
  editor->setFrameShape(QFrame::NoFrame);
  editor->setAcceptRichText(false);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette colours = editor->palette();
  colours.setColor(QPalette::Base, kEditorBackground);
  colours.setColor(QPalette::Text, Qt::white);
  editor->setPalette(colours);
  return editor;
}

// A single & in a menu marks a shortcut letter; doubled, it shows as itself, so "R&D" is passed as
// "R&&D" and reads "R&D".
QString EscapedForMenu(QString aText) { return aText.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

TWizardStepClientNotificationFrame::TWizardStepClientNotificationFrame(
    QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
    bool aSingleFrameWizard)
    : TWizardStepFrame(aOwner) {
  SetSingleFrameWizard(aSingleFrameWizard);
  // mText gets the labels alone, and FillFieldMenu later lists them from there. The lambda calls
  // DoTranslate when it is used, not now, so a translation set later still applies.
  QStringList labels;
  for (const auto& field : aFields) labels << field.FieldLabel;
  mText = std::make_unique<TNotificationTemplateText>(labels, [this](const QString& aText) { return DoTranslate(aText); });

  Label_SubHeader = new QLabel(this);
  Label_SubHeader->setObjectName(QStringLiteral("Label_SubHeader"));
  Label_SubHeader->setTextFormat(Qt::PlainText);
  Label_SubHeader->setWordWrap(true);
  PaintNavy(Label_SubHeader);
  Image_BalloonPreview = new QLabel(this);
  Image_BalloonPreview->setObjectName(QStringLiteral("Image_BalloonPreview"));
  Image_BalloonPreview->setGeometry(kBalloon);
  Image_BalloonPreview->setPixmap(TWizardPictures::Picture(QStringLiteral("BALLOON_364X189"), kBalloon.size()));
  Image_BalloonPreviewBig = new QLabel(this);
  Image_BalloonPreviewBig->setObjectName(QStringLiteral("Image_BalloonPreviewBig"));
  Image_BalloonPreviewBig->hide();
  CreateEditors();
  Label_255CharacterLimitation = new QLabel(
      QStringLiteral("* Windows allows a maximum of 4 lines, and a maximum of 128 characters"), this);
  Label_255CharacterLimitation->setObjectName(QStringLiteral("Label_255CharacterLimitation"));
  QFont small = Label_255CharacterLimitation->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  Label_255CharacterLimitation->setFont(small);
  Label_255CharacterLimitation->move(kBalloon.left(), kBalloon.bottom() + 3);
  Button_AddField = new QPushButton(QStringLiteral("Add field"), this);
  Button_AddField->setObjectName(QStringLiteral("Button_AddField"));
  Button_AddField->setGeometry(kBalloon.left(), kBalloon.bottom() + 1 + 26, kBalloon.width(), 25);
  Label_UnknownFields = new QLabel(this);
  Label_UnknownFields->setObjectName(QStringLiteral("Label_UnknownFields"));
  Label_UnknownFields->setTextFormat(Qt::PlainText);
  Label_UnknownFields->setWordWrap(true);
  QPalette red = Label_UnknownFields->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label_UnknownFields->setPalette(red);
  Label_UnknownFields->hide();
  PopupMenu_Field = new QMenu(this);
  PopupMenu_Field->setObjectName(QStringLiteral("PopupMenu_Field"));
  // Filled again at each click, so the entries follow the current translation.
  connect(Button_AddField, &QPushButton::clicked, this, [this] {
    FillFieldMenu();
    PopupMenu_Field->popup(QCursor::pos());
  });
  // The function hands text back unchanged, so this default is untranslated until Initialize sets
  // the header.
  mDefaultTemplate = TNotificationTemplateText::DefaultTemplate(aFields, [](const QString& aText) { return aText; });
}

// Defined here since the header only forward declares TNotificationTemplateText, and unique_ptr
// needs the full type to delete it.
TWizardStepClientNotificationFrame::~TWizardStepClientNotificationFrame() = default;

void TWizardStepClientNotificationFrame::CreateEditors() {
  RichEdit_NotificationTemplateHeader =
      MakeEditor(this, QStringLiteral("RichEdit_NotificationTemplateHeader"), QRect(107, 71, 270, 40));
  RichEdit_NotificationTemplateHeader->setLineWrapMode(QTextEdit::NoWrap);
  RichEdit_NotificationTemplateHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The header is one line: Enter does not break it.
  RichEdit_NotificationTemplateHeader->installEventFilter(this);
  RichEdit_NotificationTemplate =
      MakeEditor(this, QStringLiteral("RichEdit_NotificationTemplate"), QRect(107, 112, 270, 85));
  connect(RichEdit_NotificationTemplateHeader, &QTextEdit::textChanged, this,
          [this] { Normalise(*RichEdit_NotificationTemplateHeader, kHeaderPixelSize); });
  connect(RichEdit_NotificationTemplate, &QTextEdit::textChanged, this,
          [this] { Normalise(*RichEdit_NotificationTemplate, kBodyPixelSize); });
}

bool TWizardStepClientNotificationFrame::eventFilter(QObject* aWatched, QEvent* aEvent) {
  if (aWatched == RichEdit_NotificationTemplateHeader && aEvent->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(aEvent)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return TWizardStepFrame::eventFilter(aWatched, aEvent);
}

void TWizardStepClientNotificationFrame::Initialize() {
  TWizardStepFrame::Initialize();
  // The header's default is translated; the body's lines name fields and call fields as they are stored.
  mDefaultTemplate.Header = DoTranslate(QStringLiteral("Incoming call"));
  ShowTemplateLines(*RichEdit_NotificationTemplateHeader, {mDefaultTemplate.Header}, kHeaderPixelSize);
  ShowTemplateLines(*RichEdit_NotificationTemplate, mDefaultTemplate.Body, kBodyPixelSize);
}

void TWizardStepClientNotificationFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Client call notification")));
  Label_SubHeader->setText(DoTranslate(
      QStringLiteral("Configure the information you want the client to show when a caller is recognized from this set")));
  Label_SubHeader->setGeometry(28, 43 - 4, qMax(0, width() - 40), Label_SubHeader->heightForWidth(width() - 40));
  Button_AddField->setText(DoTranslate(QStringLiteral("Add field")));
  // The editors sit on the balloon's picture, with no label a screen reader could use.
  RichEdit_NotificationTemplateHeader->setAccessibleName(DoTranslate(QStringLiteral("Notification header")));
  RichEdit_NotificationTemplate->setAccessibleName(DoTranslate(QStringLiteral("Notification text")));
}

void TWizardStepClientNotificationFrame::PageSubHeaderChanged(const QString& aText) {
  Label_SubHeader->setText(aText);
}

// ---- the template ----------------------------------------------------------------------

TWizardStepClientNotificationFrame::TTemplate TWizardStepClientNotificationFrame::NotificationTemplate() const {
  TTemplate result;
  const QStringList header = ReadTemplateLines(*RichEdit_NotificationTemplateHeader);
  // The header is a single line, so further lines are left out, and an empty editor, which reads
  // as no lines, gives an empty string.
  result.Header = header.isEmpty() ? QString() : header.first();
  result.Body = ReadTemplateLines(*RichEdit_NotificationTemplate);
  return result;
}

void TWizardStepClientNotificationFrame::SetNotificationTemplate(const TTemplate& aTemplate) {
  // The default body stands in only when both parts are empty; a template with a header and no
  // body keeps its empty body.
  const bool empty = aTemplate.Header.isEmpty() && aTemplate.Body.isEmpty();
  ShowTemplateLines(*RichEdit_NotificationTemplateHeader, {aTemplate.Header}, kHeaderPixelSize);
  ShowTemplateLines(*RichEdit_NotificationTemplate, empty ? mDefaultTemplate.Body : aTemplate.Body, kBodyPixelSize);
  // Checked on the template as given, because once shown an unknown field is plain text and can no
  // longer be told apart.
  ShowUnknownFields(aTemplate);
}

// As the scripts step marks a script naming a field the recognition lacks:
// the editor shows such a field as plain text, so the user is told which.
void TWizardStepClientNotificationFrame::ShowUnknownFields(const TTemplate& aTemplate) {
  QStringList unknown = mText->UnknownFieldNames(aTemplate.Header);
  for (const QString& line : aTemplate.Body) unknown << mText->UnknownFieldNames(line);
  unknown.removeDuplicates();
  Label_UnknownFields->setText(DoTranslate(QStringLiteral("Unknown recognition field in notification")) +
                               QStringLiteral(": ") + unknown.join(QStringLiteral(", ")));
  // With the button spanning 279 to 303, the message starts at 303 + 9 = 312. Its height depends
  // on the text, so the text is set first.
  const QRect below = Button_AddField->geometry();
  Label_UnknownFields->setGeometry(below.left(), below.bottom() + 9, below.width(),
                                   Label_UnknownFields->heightForWidth(below.width()));
  Label_UnknownFields->setVisible(!unknown.isEmpty());
}

void TWizardStepClientNotificationFrame::ShowTemplateLines(QTextEdit& aEditor, const QStringList& aLines,
                                                           int aPixelSize) const {
  // Filling the editor would emit textChanged and so run Normalise; blocking the editor's signals
  // lets a template be loaded without that.
  const QSignalBlocker quiet(&aEditor);
  aEditor.clear();
  QTextCursor cursor(aEditor.document());
  for (int line = 0; line < aLines.size(); ++line) {
    // A cleared document already has one block, so a break goes only between lines: three lines
    // need two.
    if (line > 0) cursor.insertBlock();
    cursor.setCharFormat(KindFormat(eNotificationSegmentPlain, aPixelSize));
    for (const TNotificationSegment& run : mText->ToDisplay(aLines.at(line)))
      cursor.insertText(run.Text, KindFormat(run.Kind, aPixelSize));
  }
  // What is typed into an empty editor is plain text.
  if (aEditor.document()->isEmpty()) aEditor.setCurrentCharFormat(KindFormat(eNotificationSegmentPlain, aPixelSize));
}

QStringList TWizardStepClientNotificationFrame::ReadTemplateLines(const QTextEdit& aEditor) const {
  QStringList lines;
  const QTextDocument* document = aEditor.document();
  // An empty document still has one block, which would otherwise read as one empty line instead of
  // none. A blank line among others still gets its entry.
  if (document->isEmpty()) return lines;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    TNotificationTemplateText::TRuns runs;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      const auto kind = static_cast<TNotificationSegmentKindEnum>(KindOf(piece.charFormat()));
      // Consecutive pieces of one kind are one run, whatever else their format says.
      if (!runs.isEmpty() && runs.last().Kind == kind)
        runs.last().Text += piece.text();
      else
        runs.append({piece.text(), kind});
    }
    lines << mText->FromDisplay(runs);
  }
  return lines;
}

void TWizardStepClientNotificationFrame::Normalise(QTextEdit& aEditor, int aPixelSize) {
  // Set while InsertField or this method changes the editor, so their own edits are not normalised
  // halfway.
  if (mNormalising) return;
  mNormalising = true;
  // The rewrite clears the document and with it the cursor's place, so the position is kept as a
  // plain number.
  const int caret = aEditor.textCursor().position();
  ShowTemplateLines(aEditor, ReadTemplateLines(aEditor), aPixelSize);
  QTextCursor cursor(aEditor.document());
  // characterCount includes the closing block separator: "abc" counts 4, so 3 is the last valid
  // position. The bound matters when the rewrite shortens the text.
  cursor.setPosition(qBound(0, caret, aEditor.document()->characterCount() - 1));
  aEditor.setTextCursor(cursor);
  mNormalising = false;
}

// ---- the field menu ----------------------------------------------------------------------

void TWizardStepClientNotificationFrame::FillFieldMenu() {
  // Clearing also deletes the old actions, which the menu owns, and their connections with them.
  PopupMenu_Field->clear();
  // The menu shows the escaped text while the unescaped one is captured for insertion; inserting
  // the escaped form would put a doubled & into the template.
  const auto add = [this](int aKind, const QString& aText) {
    QAction* action = PopupMenu_Field->addAction(EscapedForMenu(aText));
    connect(action, &QAction::triggered, this, [this, aKind, aText] { InsertField(aKind, aText); });
  };
  for (const QString& name : {QStringLiteral("Caller number"), QStringLiteral("Ddi number"), QStringLiteral("Start time"),
                              QStringLiteral("Last contact"), QStringLiteral("Callrecording id")})
    add(eNotificationSegmentCallField, DoTranslate(name));
  PopupMenu_Field->addSeparator();
  add(eNotificationSegmentCallField, DoTranslate(QStringLiteral("Application name")));
  PopupMenu_Field->addSeparator();
  for (const QString& label : mText->Labels()) add(eNotificationSegmentRecognitionField, label);
}

// The field goes into the body wherever the focus is, and replaces a selection there.
void TWizardStepClientNotificationFrame::InsertField(int aKind, const QString& aText) {
  // Holds back the textChanged that insertText emits: normalising at that point would rewrite the
  // document under the local cursor, and setTextCursor would then apply a lost position. The one
  // pass happens at the end.
  mNormalising = true;
  QTextCursor cursor = RichEdit_NotificationTemplate->textCursor();
  cursor.insertText(aText, KindFormat(aKind, kBodyPixelSize));
  RichEdit_NotificationTemplate->setTextCursor(cursor);
  mNormalising = false;
  Normalise(*RichEdit_NotificationTemplate, kBodyPixelSize);
}
