#include "ui/config/PanelEx.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/config/PressableAccessible.h"

namespace {

// A painted panel has no text of its own: its name is its accessible name or tool tip.
QAccessibleInterface* CreateAccessible(const QString&, QObject* aObject) {
  auto* panel = dynamic_cast<TPanelEx*>(aObject);
  if (!panel) return nullptr;
  TPressableAccessible::TTraits traits;
  traits.AddState = [panel](QAccessible::State& aState) { aState.selected = panel->Selected(); };
  traits.Press = [panel] { panel->Click(); };
  return new TPressableAccessible(panel, std::move(traits));
}

}  // namespace

TPanelEx::TPanelEx(QWidget* aParent) : QWidget(aParent) { TPressableAccessible::InstallOnce(CreateAccessible); }

TPanelEx::~TPanelEx() = default;

void TPanelEx::ResetBitmaps() {
  mIdleBitmap.reset();
  mMouseOverBitmap.reset();
  mSelectedBitmap.reset();
  update();
}

void TPanelEx::Click() { mClickEvent(); }

std::unique_ptr<QPixmap>& TPanelEx::CurrentBitmap() {
  if (mSelected) return mSelectedBitmap;
  if (mMouseOver) return mMouseOverBitmap;
  return mIdleBitmap;
}

void TPanelEx::paintEvent(QPaintEvent* aEvent) {
  if (!mPaintEvent.Assigned()) {
    QWidget::paintEvent(aEvent);
    return;
  }
  std::unique_ptr<QPixmap>& bitmap = CurrentBitmap();
  if (!bitmap) {
    const qreal ratio = devicePixelRatioF();
    bitmap = std::make_unique<QPixmap>(size() * ratio);
    bitmap->setDevicePixelRatio(ratio);
    bitmap->fill(Qt::transparent);
    mPaintEvent(*bitmap, mSelected, mMouseOver);
  }
  QPainter(this).drawPixmap(0, 0, *bitmap);
}

void TPanelEx::SetState(bool& aField, bool aValue) {
  if (aField == aValue) return;
  aField = aValue;
  update();
}

void TPanelEx::focusInEvent(QFocusEvent* aEvent) {
  QWidget::focusInEvent(aEvent);
  SetState(mSelected, true);
}

void TPanelEx::focusOutEvent(QFocusEvent* aEvent) {
  QWidget::focusOutEvent(aEvent);
  SetState(mSelected, false);
}

void TPanelEx::enterEvent(QEnterEvent* aEvent) {
  QWidget::enterEvent(aEvent);
  SetState(mMouseOver, true);
}

void TPanelEx::leaveEvent(QEvent* aEvent) {
  QWidget::leaveEvent(aEvent);
  SetState(mMouseOver, false);
}

// A bitmap of the old size would be copied cut off or short.
void TPanelEx::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  ResetBitmaps();
}

// Taking the press makes the release, and with it the click, come here.
void TPanelEx::mousePressEvent(QMouseEvent* aEvent) { aEvent->accept(); }

void TPanelEx::mouseReleaseEvent(QMouseEvent* aEvent) {
  if (aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint())) {
    Click();
    return;
  }
  QWidget::mouseReleaseEvent(aEvent);
}
