#include "scripts/keyboard/VirtualKeyboardKey.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "scripts/keyboard/KeyPainting.h"
#include "scripts/keyboard/KeystrokeEncoding.h"
#include "ui/config/PressableAccessible.h"

namespace {

// A key reads as a button named after its key; a latched key (a held
// modifier) as checked.
QAccessibleInterface* CreateAccessible(const QString&, QObject* aObject) {
  auto* key = qobject_cast<TVirtualKeyboardKey*>(aObject);
  if (!key) return nullptr;
  TPressableAccessible::TTraits traits;
  traits.Name = [key] {
    QString name = ModifierName(key->Modifier());
    if (name.isEmpty()) name = KeyName(key->VirtualKey());
    if (name.isEmpty()) name = (key->KeyCaption2() + QLatin1Char(' ') + key->KeyCaption()).trimmed();
    return name;
  };
  traits.AddState = [key](QAccessible::State& aState) {
    aState.checkable = key->Modifier() != 0;
    aState.checked = aState.checkable && key->Clicked();
  };
  traits.Press = [key] { key->Click(); };
  return new TPressableAccessible(key, std::move(traits));
}

// One picture's colours: the outer and inner gradients (the pressed picture
// has none) and the main and second caption colours.
struct TKeyColours {
  bool Gradients;
  QColor OuterTop, OuterBottom, InnerTop, InnerBottom;
  QColor Main, Second;
};

const TKeyColours kIdleColours{
    true, {145, 145, 145}, {64, 64, 64}, {59, 59, 59}, {7, 7, 7}, Qt::white, {170, 170, 170}};
const TKeyColours kSpecialIdleColours{
    true, {145, 145, 145}, {64, 64, 64}, {59, 107, 171}, {7, 55, 103}, Qt::white, {170, 170, 170}};
const TKeyColours kMouseOverColours{
    true, {226, 226, 226}, {80, 80, 80}, {138, 138, 138}, {80, 80, 80}, Qt::white, {204, 204, 204}};
const TKeyColours kMouseDownColours{false, {}, {}, {}, {}, Qt::black, {170, 170, 170}};

// Caption sizes are given in points at 96 dots per inch; the keys have fixed
// pixel sizes, so the text must too.
int PointsToPixels(int aPoints) { return (aPoints * 96 + 36) / 72; }

// Sets the caption's size, narrowed to fit aWidth, and gives the caption's width.
int UseTextSize(QPainter& aPainter, int aPoints, const QString& aCaption, int aWidth) {
  QFont font = aPainter.font();
  font.setStretch(QFont::Unstretched);
  font.setPixelSize(PointsToPixels(aPoints));
  aPainter.setFont(FittedFont(font, aCaption, aWidth));
  return QFontMetrics(aPainter.font()).horizontalAdvance(aCaption);
}

int TextHeight(const QPainter& aPainter) { return QFontMetrics(aPainter.font()).height(); }

// (aX, aY) is the top left corner of the text's cell.
void DrawTextAt(QPainter& aPainter, int aX, int aY, const QString& aText, const QColor& aColour) {
  aPainter.setPen(aColour);
  aPainter.drawText(aX, aY + QFontMetrics(aPainter.font()).ascent(), aText);
}

int SingleTextPoints(const QString& aCaption) {
  if (aCaption.size() < 2) return 10;
  return aCaption.size() <= 3 ? 8 : 7;
}

void DrawSingleText(QPainter& aPainter, const QSize& aSize, const QString& aCaption, bool aForceLeft,
                    const QColor& aColour) {
  const int width = UseTextSize(aPainter, SingleTextPoints(aCaption), aCaption, aSize.width() - (aForceLeft ? 7 : 6));
  const int x = aForceLeft ? 4 : (aSize.width() - width) / 2;
  DrawTextAt(aPainter, x, (aSize.height() - TextHeight(aPainter)) / 2, aCaption, aColour);
}

void DrawDoubleText(QPainter& aPainter, const QSize& aSize, const QString& aCaption, const QString& aCaption2,
                    const QColor& aColour) {
  UseTextSize(aPainter, 7, aCaption, aSize.width() - 6);
  DrawTextAt(aPainter, 3, 3, aCaption, aColour);
  UseTextSize(aPainter, 7, aCaption2, aSize.width() - 6);
  DrawTextAt(aPainter, 3, 15, aCaption2, aColour);
}

void DrawShiftCaption(QPainter& aPainter, const QSize& aSize, const QString& aCaption2, const QColor& aColour) {
  UseTextSize(aPainter, aCaption2.size() < 2 ? 9 : 7, aCaption2, aSize.width() - 7);
  DrawTextAt(aPainter, 4, 0, aCaption2, aColour);
}

void DrawMainBelowShift(QPainter& aPainter, const QSize& aSize, const QString& aCaption, const QColor& aColour) {
  if (aCaption.size() < 2) {
    const int width = UseTextSize(aPainter, 9, aCaption, aSize.width() - 7);
    DrawTextAt(aPainter, aSize.width() - 4 - width, 13, aCaption, aColour);
    return;
  }
  const int width = UseTextSize(aPainter, 7, aCaption, aSize.width() - 6);
  DrawTextAt(aPainter, std::min(4, (aSize.width() - width) / 2), 15, aCaption, aColour);
}

const TKeyColours& ColoursOf(TKeyPictureEnum aPicture, bool aSpecialKey) {
  switch (aPicture) {
    case eKeyPictureMouseOver:
      return kMouseOverColours;
    case eKeyPictureMouseDown:
      return kMouseDownColours;
    case eKeyPictureIdle:
      break;
  }
  return aSpecialKey ? kSpecialIdleColours : kIdleColours;
}

}  // namespace

TVirtualKeyboardKey::TVirtualKeyboardKey(QWidget* aOwner) : QWidget(aOwner) {
  TPressableAccessible::InstallOnce(CreateAccessible);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TVirtualKeyboardKey::~TVirtualKeyboardKey() = default;

void TVirtualKeyboardKey::SetClicked(bool aClicked) {
  if (mClicked == aClicked) return;
  mClicked = aClicked;
  update();
}

void TVirtualKeyboardKey::SetKeyCaption(const QString& aKeyCaption) {
  mKeyCaption = aKeyCaption;
  DiscardBitmaps();
}

void TVirtualKeyboardKey::SetKeyCaption2(const QString& aKeyCaption2) {
  mKeyCaption2 = aKeyCaption2;
  DiscardBitmaps();
}

void TVirtualKeyboardKey::SetKeyType(TKeyTypeEnum aKeyType) {
  mKeyType = aKeyType;
  DiscardBitmaps();
}

void TVirtualKeyboardKey::SetModifier(quint32 aModifier) {
  mModifier = aModifier;
  DiscardBitmaps();
}

void TVirtualKeyboardKey::SetSpecialKey(bool aSpecialKey) {
  mSpecialKey = aSpecialKey;
  DiscardBitmaps();
}

void TVirtualKeyboardKey::SetVirtualKey(quint32 aVirtualKey) {
  mVirtualKey = aVirtualKey;
  DiscardBitmaps();
}

void TVirtualKeyboardKey::SetOnKeyPressed(TNotifyEvent::THandler aHandler) { mKeyPressedEvent.Set(std::move(aHandler)); }

void TVirtualKeyboardKey::SetOnPaintKey(TBitmapEvent::THandler aHandler) {
  mPaintKeyEvent.Set(std::move(aHandler));
  DiscardBitmaps();
}

void TVirtualKeyboardKey::Click() {
  mClicked = !mClicked;
  update();
  mKeyPressedEvent();
}

void TVirtualKeyboardKey::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Bitmap(CurrentPicture()));
}

void TVirtualKeyboardKey::mousePressEvent(QMouseEvent* aEvent) {
  if (aEvent->button() != Qt::LeftButton) return;
  mMouseDown = true;
  update();
}

void TVirtualKeyboardKey::mouseReleaseEvent(QMouseEvent* aEvent) {
  if (aEvent->button() != Qt::LeftButton || !mMouseDown) return;
  mMouseDown = false;
  update();
  // Letting go outside the key takes the press back.
  if (rect().contains(aEvent->position().toPoint())) Click();
}

void TVirtualKeyboardKey::enterEvent(QEnterEvent*) {
  mMouseOver = true;
  update();
}

void TVirtualKeyboardKey::leaveEvent(QEvent*) {
  mMouseOver = false;
  update();
}

void TVirtualKeyboardKey::resizeEvent(QResizeEvent*) { DiscardBitmaps(); }

TKeyPictureEnum TVirtualKeyboardKey::CurrentPicture() const {
  if (mClicked || mMouseDown) return eKeyPictureMouseDown;
  return mMouseOver ? eKeyPictureMouseOver : eKeyPictureIdle;
}

const QImage& TVirtualKeyboardKey::Bitmap(TKeyPictureEnum aPicture) {
  QImage& bitmap = aPicture == eKeyPictureIdle        ? mIdleBitmap
                   : aPicture == eKeyPictureMouseOver ? mMouseOverBitmap
                                                   : mMouseDownBitmap;
  if (bitmap.isNull() || bitmap.devicePixelRatio() != devicePixelRatioF()) bitmap = MakeBitmap(aPicture);
  return bitmap;
}

QImage TVirtualKeyboardKey::MakeBitmap(TKeyPictureEnum aPicture) const {
  const qreal ratio = devicePixelRatioF();
  QImage bitmap(size() * ratio, QImage::Format_RGB32);
  bitmap.setDevicePixelRatio(ratio);
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  painter.setFont(font());
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintBackground(painter, aPicture);
  PaintCaptions(painter, aPicture);
  return bitmap;
}

void TVirtualKeyboardKey::PaintBackground(QPainter& aPainter, TKeyPictureEnum aPicture) const {
  const TKeyColours& colours = ColoursOf(aPicture, mSpecialKey);
  if (colours.Gradients) {
    PaintKeyGradient(aPainter, rect().adjusted(1, 1, -1, -1), colours.OuterTop, colours.OuterBottom);
    PaintKeyGradient(aPainter, rect().adjusted(2, 2, -2, -2), colours.InnerTop, colours.InnerBottom);
  }
  PaintKeyOutline(aPainter, rect());
}

void TVirtualKeyboardKey::PaintCaptions(QPainter& aPainter, TKeyPictureEnum aPicture) const {
  const TKeyColours& colours = ColoursOf(aPicture, mSpecialKey);
  switch (mKeyType) {
    case eKeyTypeSingleText:
    case eKeyTypeSingleTextForceLeft:
      DrawSingleText(aPainter, size(), mKeyCaption, mKeyType == eKeyTypeSingleTextForceLeft, colours.Main);
      break;
    case eKeyTypeDoubleText:
      DrawDoubleText(aPainter, size(), mKeyCaption, mKeyCaption2, colours.Main);
      break;
    case eKeyTypeTextShiftText:
      DrawShiftCaption(aPainter, size(), mKeyCaption2, colours.Second);
      DrawMainBelowShift(aPainter, size(), mKeyCaption, colours.Main);
      break;
    case eKeyTypeIconShiftText:
      DrawShiftCaption(aPainter, size(), mKeyCaption2, colours.Second);
      PaintIcon(aPainter, aPicture);
      break;
    case eKeyTypeSingleIcon:
      PaintIcon(aPainter, aPicture);
      break;
  }
}

void TVirtualKeyboardKey::PaintIcon(QPainter& aPainter, TKeyPictureEnum aPicture) const {
  aPainter.save();
  aPainter.setFont(font());
  aPainter.setPen(ColoursOf(aPicture, mSpecialKey).Main);
  aPainter.setBrush(Qt::NoBrush);
  mPaintKeyEvent(aPainter);
  aPainter.restore();
}

void TVirtualKeyboardKey::DiscardBitmaps() {
  mIdleBitmap = QImage();
  mMouseOverBitmap = QImage();
  mMouseDownBitmap = QImage();
  update();
}
