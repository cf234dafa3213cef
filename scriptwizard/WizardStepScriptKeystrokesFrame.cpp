/*
 * Lets the user put together the list of keystrokes and actions a script performs, and draws that
 * list as a strip of keys. Input comes from the virtual keyboard, from the extra keys with their
 * menus, and from editing keys pressed while the strip has the focus. Insertions go through
 * InsertKeystroke, deletions through FormKeyUp; both change mScriptRecord.KeyStrokes, redraw and
 * call DoStateChanged. mCursorIndex is the place in the list where the next change happens. mStrip
 * holds the layout of the last drawing, so the strip must be redrawn after each change before its
 * positions are used.
 */
#include "scriptwizard/WizardStepScriptKeystrokesFrame.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>

#include "comm/Vantiro2014CommunicationJson.h"
#include "platform/Shell.h"
#include "scripts/keyboard/KeyPainting.h"
#include "scripts/keyboard/KeystrokeEncoding.h"
#include "scripts/keyboard/VirtualKeyboardFrame.h"
#include "scripts/keyboard/VirtualKeyboardKey.h"
#include "scriptwizard/ScriptStepControls.h"
#include "scriptwizard/ScriptWizardRules.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/AccessibleRole.h"

namespace {

constexpr int kExtraKeyTop = 282;
constexpr int kExtraKeyHeight = 30;
constexpr int kCursorHeight = 20;
const QColor kNavy(0x00, 0x00, 0x80);
const char* const kPauses[] = {"10ms", "50ms", "100ms", "250ms", "500ms", "1000ms"};

QMenu* MakeMenu(QWidget* aParent, const QString& aName) {
  auto* menu = new QMenu(aParent);
  menu->setObjectName(aName);
  return menu;
}

}  // namespace

TWizardStepScriptKeystrokesFrame::TWizardStepScriptKeystrokesFrame(QWidget* aOwner, const TFields& aDatasourceFields)
    : TWizardStepFrame(aOwner), mDatasourceFields(aDatasourceFields), mOpenFile(ShellOpen) {
  Label_SubHeader = new QLabel(this);
  Label_SubHeader->setObjectName(QStringLiteral("Label_SubHeader"));
  Label_SubHeader->move(28, 43);
  mVirtualKeyboardFrame = new TVirtualKeyboardFrame(this);
  mVirtualKeyboardFrame->setObjectName(QStringLiteral("VirtualKeyboardFrame"));
  mVirtualKeyboardFrame->move(12, 80);
  // Keeps the focus from moving to the keyboard, since the editing keys work only while
  // Panel_ActionFocus has it.
  mVirtualKeyboardFrame->setFocusPolicy(Qt::NoFocus);
  mVirtualKeyboardFrame->SetOnKeyCommand([this](quint64 aValue) { KeyCommand(aValue); });
  CreateExtraKeys();

  GroupBox_PressedKeys = new QGroupBox(this);
  GroupBox_PressedKeys->setObjectName(QStringLiteral("GroupBox_PressedKeys"));
  GroupBox_PressedKeys->setGeometry(12, 348, 734, 125);
  Image_PressedKeys = new QLabel(GroupBox_PressedKeys);
  Image_PressedKeys->setObjectName(QStringLiteral("Image_PressedKeys"));
  Image_PressedKeys->setGeometry(2, 16, 730, 106);
  Image_PressedKeys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A QLabel has no signal for a click, so eventFilter picks up the mouse release.
  Image_PressedKeys->installEventFilter(this);
  // Drawn over the keystrokes, inside their image.
  Image_Cursor = new QWidget(Image_PressedKeys);
  Image_Cursor->setObjectName(QStringLiteral("Image_Cursor"));
  // The cursor is drawn by its background alone; CursorTick makes it blink by changing that
  // colour.
  Image_Cursor->setAutoFillBackground(true);
  Image_Cursor->resize(1, kCursorHeight);
  // A widget of one pixel that exists to hold the keyboard focus for the strip. FormKeyUp and the
  // blinking cursor both check it.
  Panel_ActionFocus = new QWidget(GroupBox_PressedKeys);
  Panel_ActionFocus->setObjectName(QStringLiteral("Panel_ActionFocus"));
  Panel_ActionFocus->setGeometry(0, 0, 1, 1);
  Panel_ActionFocus->setFocusPolicy(Qt::StrongFocus);
  SetAccessibleRole(*Panel_ActionFocus, QAccessible::List);

  Label_SaveScript = CreateLinkPanel(this, QString(), [this] { Label_SaveScriptClick(); }, 0, QPoint(600, 476),
                                     kScriptLinkColor, Qt::white);
  Label_SaveScript->setObjectName(QStringLiteral("Label_SaveScript"));
  // The link is there only when the program was started with the SaveScript switch.
  Label_SaveScript->setVisible(SaveScriptRequested(QCoreApplication::arguments()));

  PopupMenu_RecognitionFields = MakeMenu(this, QStringLiteral("PopupMenu_RecognitionFields"));
  PopupMenu_CallFields = MakeMenu(this, QStringLiteral("PopupMenu_CallFields"));
  PopupMenu_Sleep = MakeMenu(this, QStringLiteral("PopupMenu_Sleep"));
  for (const char* pause : kPauses) {
    const QString caption = QString::fromLatin1(pause);
    QAction* item = PopupMenu_Sleep->addAction(caption);
    // The caption is both what the menu shows and the value stored with the pause, such as
    // "250ms". It is captured by value because the handler runs long after this loop.
    connect(item, &QAction::triggered, this, [this, caption] { InsertKeystroke(0, kVirtualKeyPause, caption); });
  }

  Timer_Cursor = new QTimer(this);
  Timer_Cursor->setInterval(500);
  connect(Timer_Cursor, &QTimer::timeout, this, [this] { CursorTick(); });
  Timer_Cursor->start();
}

TWizardStepScriptKeystrokesFrame::~TWizardStepScriptKeystrokesFrame() { Timer_Cursor->stop(); }

// The whole argument must match, with a dash or a slash and in any case: "/savescript" counts,
// "-SaveScript=1" does not.
bool TWizardStepScriptKeystrokesFrame::SaveScriptRequested(const QStringList& aArguments) {
  for (const QString& argument : aArguments)
    if (argument.compare(QStringLiteral("-SaveScript"), Qt::CaseInsensitive) == 0 ||
        argument.compare(QStringLiteral("/SaveScript"), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// Keys are appended in the order they are made, and TranslateTexts finds them by that position. A
// new key placed earlier would take over another key's caption.
TVirtualKeyboardKey* TWizardStepScriptKeystrokesFrame::CreateExtraKey(int aLeft, int aWidth, quint32 aCode) {
  auto* key = new TVirtualKeyboardKey(this);
  key->setGeometry(aLeft, kExtraKeyTop, aWidth, kExtraKeyHeight);
  key->SetVirtualKey(aCode);
  key->SetSpecialKey(true);
  key->SetOnKeyPressed([this, key] { ExtraKeyPressed(key); });
  mVirtualKeyboardExtraKeys.append(key);
  return key;
}

// The keys stand side by side with a gap of 2: 14 + 30 + 2 = 46 and 46 + 94 + 2 = 142. The
// recognition field key comes last because it is missing when the datasource has no fields, and
// the other positions must not depend on it.
void TWizardStepScriptKeystrokesFrame::CreateExtraKeys() {
  CreateExtraKey(14, 30, kVirtualKeyPause)->setObjectName(QStringLiteral("Key_Pause"));
  CreateExtraKey(46, 94, kVirtualKeyCallField)->setObjectName(QStringLiteral("Key_CallField"));
  if (!mDatasourceFields.isEmpty())
    CreateExtraKey(142, 94, kVirtualKeyRecognitionField)->setObjectName(QStringLiteral("Key_RecognitionField"));
}

// Extra keys insert nothing themselves. They open a menu, and the chosen menu item calls
// InsertKeystroke.
void TWizardStepScriptKeystrokesFrame::ExtraKeyPressed(TVirtualKeyboardKey* aKey) {
  QMenu* menu = PopupMenu_Sleep;
  if (aKey->VirtualKey() == kVirtualKeyCallField) menu = PopupMenu_CallFields;
  if (aKey->VirtualKey() == kVirtualKeyRecognitionField) {
    FillRecognitionMenu();
    menu = PopupMenu_RecognitionFields;
  }
  aKey->SetClicked(false);
  // popup returns at once, so nothing has been inserted yet when this method ends.
  menu->popup(QCursor::pos());
}

// Clearing the menu deletes its old actions together with their connections, so it can be filled
// as often as needed. The menu shows the translated name, but the keystroke stores the identifier,
// so the script doesn't depend on the language.
void TWizardStepScriptKeystrokesFrame::FillCallFieldMenu() {
  PopupMenu_CallFields->clear();
  const QStringList fields = OfferedCallFields(!mDatasourceFields.isEmpty());
  for (const QString& identifier : fields) {
    QAction* item = PopupMenu_CallFields->addAction(DoTranslate(identifier));
    connect(item, &QAction::triggered, this, [this, identifier] {
      InsertKeystroke(0, kVirtualKeyCallField, QStringLiteral("#(") + identifier + QLatin1Char(')'));
    });
  }
}

// Field labels are shown and stored as they are, without translation. A field labelled "Phone" is
// stored as "$(Phone)", the form KnownRecognitionField compares with.
void TWizardStepScriptKeystrokesFrame::FillRecognitionMenu() {
  PopupMenu_RecognitionFields->clear();
  for (const auto& field : mDatasourceFields) {
    const QString label = field.FieldLabel;
    QAction* item = PopupMenu_RecognitionFields->addAction(label);
    connect(item, &QAction::triggered, this, [this, label] {
      InsertKeystroke(0, kVirtualKeyRecognitionField, QStringLiteral("$(") + label + QLatin1Char(')'));
    });
  }
}

void TWizardStepScriptKeystrokesFrame::Initialize() {
  TWizardStepFrame::Initialize();
  FillCallFieldMenu();
  FillRecognitionMenu();
  DrawKeystrokes();
}

void TWizardStepScriptKeystrokesFrame::TranslateTexts() {
  ShowPageHeader(
      DoTranslate(QStringLiteral("Configure which actions need to be performed after the application is activated")));
  Label_SubHeader->setText(DoTranslate(QStringLiteral("Use the virtual keyboard below to specify the required actions")));
  Label_SubHeader->adjustSize();
  GroupBox_PressedKeys->setTitle(DoTranslate(QStringLiteral("The actions you have configured so far")));
  static_cast<TKeyPressPanel*>(Label_SaveScript)->SetCaption(DoTranslate(QStringLiteral("Save script")));
  // Position 0 is the pause, 1 the call field and 2, if present, the recognition field, as
  // CreateExtraKeys made them.
  const QList<TVirtualKeyboardKey*>& keys = mVirtualKeyboardExtraKeys;
  keys.at(0)->SetKeyCaption(DoTranslate(QStringLiteral("Pause")));
  keys.at(1)->SetKeyCaption(DoTranslate(QStringLiteral("Call field")));
  if (keys.size() > 2) keys.at(2)->SetKeyCaption(DoTranslate(QStringLiteral("Recognition field")));
  // The captions in this menu are translated, so it is built again for the new language.
  FillCallFieldMenu();
}

void TWizardStepScriptKeystrokesFrame::ShowPageHeader(const QString& aText) {
  TWizardStepFrame::ShowPageHeader(aText);
  FitPageHeader();
}

// The header is long in some languages: it gets smaller rather than run off the page.
void TWizardStepScriptKeystrokesFrame::FitPageHeader() {
  QFont font = Label_Header->font();
  // Takes off one pixel at a time until the text and a margin of 12 fit, or the size is down to
  // 10. At x 28 a text of 740 needs 780, so on a page 758 wide it shrinks. It never grows back
  // here when the page gets wider. A font set in points reports a pixel size of -1 and is left
  // alone.
  while (font.pixelSize() > 10 && Label_Header->x() + QFontMetrics(font).horizontalAdvance(Label_Header->text()) + 12 >
                                      width()) {
    font.setPixelSize(font.pixelSize() - 1);
    Label_Header->setFont(font);
    Label_Header->adjustSize();
  }
}

void TWizardStepScriptKeystrokesFrame::SetScriptRecord(const TScript& aRecord) {
  mScriptRecord = aRecord;
  // The index belonged to the previous list, so it starts again at the front.
  mCursorIndex = 0;
  DrawKeystrokes();
}

// The group box takes the space below the keyboard, and the image fills it inside the frame and
// title: a box of 734 by 125 gives an image of 730 by 106. Each new layout also puts the cursor
// back at the front.
void TWizardStepScriptKeystrokesFrame::ArrangeControls() {
  GroupBox_PressedKeys->setGeometry(12, 348, width() - 24, height() - 348 - 25);
  const QSize image(GroupBox_PressedKeys->width() - 4, GroupBox_PressedKeys->height() - 19);
  if (Image_PressedKeys->size() != image) Image_PressedKeys->resize(image);
  Label_SaveScript->move(width() - Label_SaveScript->width() - 14, height() - Label_SaveScript->height() - 4);
  FitPageHeader();
  mCursorIndex = 0;
  DrawKeystrokes();
}

// Compares the complete placeholder, ignoring case. It returns false for a field that the present
// datasource doesn't have.
bool TWizardStepScriptKeystrokesFrame::KnownRecognitionField(const QString& aExtraValue) const {
  for (const auto& field : mDatasourceFields)
    if (aExtraValue.compare(QStringLiteral("$(") + field.FieldLabel + QLatin1Char(')'), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// Measures the texts, lets mStrip arrange them within the image width, then paints one key per
// keystroke. Cells, texts and keystrokes share the same index, so the three lists must be built
// from the same state of the record.
void TWizardStepScriptKeystrokesFrame::DrawKeystrokes() {
  const QFontMetrics metrics(font());
  QStringList texts;
  QList<int> widths;
  const auto translate = [this](const QString& aText) { return DoTranslate(aText); };
  for (const auto& keystroke : mScriptRecord.KeyStrokes) {
    texts.append(KeystrokeDisplayText(keystroke, translate));
    widths.append(metrics.horizontalAdvance(texts.last()));
  }
  mStrip.Arrange(widths, Image_PressedKeys->width(), Image_PressedKeys->pos());
  const qreal ratio = devicePixelRatioF();
  // The bitmap is made in device pixels so that it stays sharp on dense screens: 730 by 106 at a
  // ratio of 2 becomes 1460 by 212. Setting the ratio lets the drawing below go on in normal
  // coordinates.
  QPixmap bitmap(Image_PressedKeys->size() * ratio);
  bitmap.setDevicePixelRatio(ratio);
  bitmap.fill(palette().color(QPalette::Window));
  QPainter painter(&bitmap);
  painter.setFont(font());
  for (int i = 0; i < mStrip.Cells().size(); ++i) {
    const TKeystrokeStrip::TCell& cell = mStrip.Cells().at(i);
    const auto& keystroke = mScriptRecord.KeyStrokes.at(i);
    // A recognition field unknown to the datasource stays in the script but is drawn in red.
    const bool unknown =
        keystroke.VirtualKey == kVirtualKeyRecognitionField && !KnownRecognitionField(keystroke.ExtraValue);
    // A key is two gradients, one inside the other, with an outline around them. For a text of
    // width 30 the outer one is 42 wide, the inner one 40, and the text starts 7 from the left
    // edge.
    PaintKeyGradient(painter, QRect(cell.X + 1, cell.Y + 1, cell.TextWidth + 12, 20), QColor(145, 145, 145),
                     QColor(64, 64, 64));
    PaintKeyGradient(painter, QRect(cell.X + 2, cell.Y + 2, cell.TextWidth + 10, 18), QColor(59, 59, 59),
                     QColor(7, 7, 7));
    PaintKeyOutline(painter, QRect(QPoint(cell.X, cell.Y), QPoint(cell.X + cell.TextWidth + 14, cell.Y + 22)));
    painter.setPen(unknown ? QColor(Qt::red) : QColor(Qt::white));
    painter.drawText(QRect(cell.X + 7, cell.Y + 4, cell.TextWidth + 2, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     texts.at(i));
  }
  // The painter must let go of the bitmap before the label takes it over.
  painter.end();
  Image_PressedKeys->setPixmap(bitmap);
  // The list may have become shorter, so the index is brought back into range before the cursor is
  // placed.
  MoveCursor(qBound(0, mCursorIndex, int(mStrip.Positions().size()) - 1));
}

// The strip positions include the offset of the image in the group box. The cursor is a child of
// the image, so that offset is taken off again.
void TWizardStepScriptKeystrokesFrame::MoveCursor(int aIndex) {
  mCursorIndex = aIndex;
  if (aIndex >= 0 && aIndex < mStrip.Positions().size())
    Image_Cursor->move(mStrip.Positions().at(aIndex) - Image_PressedKeys->pos());
  Image_Cursor->raise();
}

void TWizardStepScriptKeystrokesFrame::CursorTick() {
  mCursorOn = !mCursorOn;
  // Visible in every other tick, and only when there are keystrokes and the strip has the focus.
  // At other times it gets the background colour instead of being hidden.
  const bool shown = mCursorOn && !mScriptRecord.KeyStrokes.isEmpty() && Panel_ActionFocus->hasFocus();
  QPalette colours = Image_Cursor->palette();
  colours.setColor(QPalette::Window, shown ? kNavy : palette().color(QPalette::Window));
  Image_Cursor->setPalette(colours);
  Image_Cursor->raise();
}

// The strip is redrawn before the cursor moves, because the new cursor position exists only after
// the longer list has been arranged.
void TWizardStepScriptKeystrokesFrame::InsertKeystroke(quint32 aModifiers, quint32 aVirtualKey,
                                                       const QString& aExtraValue) {
  TKeystrokeStrip::TKeystroke keystroke;
  keystroke.Modifiers = aModifiers;
  keystroke.VirtualKey = aVirtualKey;
  keystroke.ExtraValue = aExtraValue;
  const int cursor = TKeystrokeStrip::Insert(mScriptRecord.KeyStrokes, mCursorIndex, keystroke);
  DrawKeystrokes();
  MoveCursor(cursor);
  DoStateChanged();
}

void TWizardStepScriptKeystrokesFrame::KeyCommand(quint64 aValue) {
  const TKeystrokeStrip::TKeystroke keystroke = KeystrokeFromKeyCommand(aValue);
  InsertKeystroke(keystroke.Modifiers, keystroke.VirtualKey, QString());
  // Gives the focus back to the strip, so that Backspace and the arrow keys work right after a
  // click on the virtual keyboard.
  Panel_ActionFocus->setFocus();
}

// An empty strip still takes the focus when clicked.
void TWizardStepScriptKeystrokesFrame::Image_PressedKeysMouseUp(int aX, int aY) {
  if (!mStrip.Positions().isEmpty()) MoveCursor(mStrip.PointedPosition(aX, aY));
  Panel_ActionFocus->setFocus();
}

// Returns true when the key was meant for the strip, even if there was nothing to do, such as
// Backspace at the front. Moving the cursor returns early because the script itself hasn't
// changed; only a deletion goes on to DoStateChanged.
bool TWizardStepScriptKeystrokesFrame::FormKeyUp(int aKey) {
  if (!Panel_ActionFocus->hasFocus()) return false;
  auto& keystrokes = mScriptRecord.KeyStrokes;
  switch (aKey) {
    case Qt::Key_Backspace:
      if (mCursorIndex < 1) return true;
      mCursorIndex = TKeystrokeStrip::Backspace(keystrokes, mCursorIndex);
      DrawKeystrokes();
      break;
    case Qt::Key_Left:
      MoveCursor(TKeystrokeStrip::Left(mCursorIndex));
      return true;
    case Qt::Key_Right:
      MoveCursor(TKeystrokeStrip::Right(keystrokes, mCursorIndex));
      return true;
    case Qt::Key_Delete:
      // An index equal to the size means the cursor stands behind the last keystroke, where there
      // is nothing to delete.
      if (mCursorIndex >= keystrokes.size()) return true;
      TKeystrokeStrip::Delete(keystrokes, mCursorIndex);
      DrawKeystrokes();
      break;
    default:
      return false;
  }
  DoStateChanged();
  return true;
}

bool TWizardStepScriptKeystrokesFrame::eventFilter(QObject* aObject, QEvent* aEvent) {
  if (aObject == Image_PressedKeys && aEvent->type() == QEvent::MouseButtonRelease) {
    const QPoint at = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
    Image_PressedKeysMouseUp(at.x(), at.y());
    // The release ends here; other events go on to the base class.
    return true;
  }
  return TWizardStepFrame::eventFilter(aObject, aEvent);
}

// Writes the script as JSON to a new file and opens it. Gives the path, or an empty string when
// the folder or the file can't be made.
QString TWizardStepScriptKeystrokesFrame::Label_SaveScriptClick() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Vantiro/SavedScripts");
  if (!QDir().mkpath(folder)) return {};
  // The time in milliseconds gives each save its own name, so earlier files are kept.
  const QString path =
      folder + QStringLiteral("/Script") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".txt");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  // The script may hold a program's arguments or addresses of the user's own: only the user reads it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(ScriptRecordToJson(mScriptRecord).toLocal8Bit());
  // Closing writes out what is still buffered, so the program that opens the file next finds all
  // of it.
  file.close();
  mOpenFile(path);
  return path;
}
