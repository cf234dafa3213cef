#include "ui/config/KeyPressPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "ui/config/PressableAccessible.h"

namespace {
constexpr int kPictureGap = 6;

// A link reads as a link; menu entries and image buttons as buttons.
QAccessibleInterface* CreateAccessible(const QString&, QObject* aObject) {
  auto* panel = dynamic_cast<TKeyPressPanel*>(aObject);
  if (!panel) return nullptr;
  TPressableAccessible::TTraits traits;
  traits.Role = [panel] { return panel->Label() ? QAccessible::Link : QAccessible::Button; };
  traits.Name = [panel] { return panel->Caption(); };
  traits.AddState = [panel](QAccessible::State& aState) {
    if (!panel->Current()) return;
    aState.selected = true;
    aState.checked = true;
  };
  traits.Press = [panel] { panel->Click(); };
  return new TPressableAccessible(panel, std::move(traits));
}
}  // namespace

TKeyPressPanel::TKeyPressPanel(QWidget* aParent) : QWidget(aParent) {
  TPressableAccessible::InstallOnce(CreateAccessible);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void TKeyPressPanel::SetCurrent(bool aCurrent) {
  if (mCurrent == aCurrent) return;
  mCurrent = aCurrent;
  QAccessible::State changed;
  changed.selected = true;
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

TKeyPressPanel* TKeyPressPanel::CreateLink(QWidget* aParent, const QString& aCaption, TNotifyEvent::THandler aOnClick,
                                           int aTag, const QPoint& aPosition, const QColor& aFontColor,
                                           const QColor& aColor) {
  auto* panel = new TKeyPressPanel(aParent);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, aColor);
  palette.setColor(QPalette::WindowText, aFontColor);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  panel->SetTag(aTag);
  panel->SetCaption(aCaption);
  panel->ShowCaptionLabel();
  panel->SetOnClick(std::move(aOnClick));
  panel->move(aPosition);
  return panel;
}

void TKeyPressPanel::ShowCaptionLabel() {
  if (mLabel) return;
  mLabel = new QLabel(mCaption, this);
  // Clicks and hovering over the label belong to the panel.
  mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  mLabel->show();
  ApplyLabelFont();
  FitToContents();
}

void TKeyPressPanel::SetCaption(const QString& aCaption) {
  mCaption = aCaption;
  if (!mLabel) {
    update();
    return;
  }
  mLabel->setText(aCaption);
  FitToContents();
}

void TKeyPressPanel::SetPicture(const QPixmap& aPicture) {
  if (!mPicture) {
    mPicture = new QLabel(this);
    mPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    mPicture->show();
  }
  mPicture->setPixmap(aPicture);
  FitToContents();
}

void TKeyPressPanel::SetWidthLimit(int aWidth) {
  mWidthLimit = aWidth;
  FitToContents();
}

void TKeyPressPanel::FitToContents() {
  const QSize pictureSize = mPicture ? mPicture->sizeHint() : QSize(0, 0);
  const int left = mPicture ? pictureSize.width() + (mLabel ? kPictureGap : 0) : 0;
  QSize labelSize(0, 0);
  mWrappedExtraHeight = 0;
  if (mLabel) {
    mLabel->setWordWrap(false);
    labelSize = mLabel->sizeHint();
    if (mWidthLimit > left && left + labelSize.width() > mWidthLimit) {
      const int oneLine = labelSize.height();
      mLabel->setWordWrap(true);
      labelSize = QSize(mWidthLimit - left, mLabel->heightForWidth(mWidthLimit - left));
      mWrappedExtraHeight = qMax(0, labelSize.height() - oneLine);
    }
  }
  const int height = qMax(pictureSize.height(), labelSize.height());
  // The picture stays beside the first line.
  if (mPicture)
    mPicture->setGeometry(0, mWrappedExtraHeight ? 0 : (height - pictureSize.height()) / 2, pictureSize.width(),
                          pictureSize.height());
  if (mLabel) mLabel->setGeometry(left, (height - labelSize.height()) / 2, labelSize.width(), labelSize.height());
  if (mLabel || mPicture) resize(left + labelSize.width(), height);
}

void TKeyPressPanel::changeEvent(QEvent* aEvent) {
  QWidget::changeEvent(aEvent);
  if (aEvent->type() == QEvent::FontChange && mLabel) {
    ApplyLabelFont();
    FitToContents();
  }
}

// The label keeps the panel's font; only the underline is its own.
void TKeyPressPanel::ApplyLabelFont() {
  QFont font = this->font();
  font.setUnderline(mHoverState != 0);
  mLabel->setFont(font);
}

void TKeyPressPanel::Click() { mClickEvent(); }

void TKeyPressPanel::SetHoverBit(int aBit, bool aOn) {
  const int state = aOn ? (mHoverState | aBit) : (mHoverState & ~aBit);
  if (state == mHoverState) return;
  mHoverState = state;
  if (mLabel) ApplyLabelFont();
  update();
}

void TKeyPressPanel::paintEvent(QPaintEvent* aEvent) {
  if (mPaintEvent.Assigned()) {
    QPainter painter(this);
    mPaintEvent(painter);
    return;
  }
  QWidget::paintEvent(aEvent);
  if (mLabel || mCaption.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, mCaption);
}

void TKeyPressPanel::keyPressEvent(QKeyEvent* aEvent) {
  const QString text = aEvent->text();
  QChar key = text.isEmpty() ? QChar() : text.front();
  if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) key = QLatin1Char('\r');
  const QChar pressed = key;
  mKeyPressEvent(key);
  if (key == QLatin1Char('\r') || key == QLatin1Char(' ')) {
    aEvent->accept();
    Click();
    return;
  }
  if (key.isNull() && !pressed.isNull()) {
    aEvent->accept();
    return;
  }
  QWidget::keyPressEvent(aEvent);
}

void TKeyPressPanel::focusInEvent(QFocusEvent* aEvent) {
  QWidget::focusInEvent(aEvent);
  SetHoverBit(kHoverFocus, true);
}

void TKeyPressPanel::focusOutEvent(QFocusEvent* aEvent) {
  QWidget::focusOutEvent(aEvent);
  SetHoverBit(kHoverFocus, false);
}

void TKeyPressPanel::enterEvent(QEnterEvent* aEvent) {
  QWidget::enterEvent(aEvent);
  SetHoverBit(kHoverMouse, true);
}

void TKeyPressPanel::leaveEvent(QEvent* aEvent) {
  QWidget::leaveEvent(aEvent);
  SetHoverBit(kHoverMouse, false);
}

void TKeyPressPanel::mousePressEvent(QMouseEvent* aEvent) { aEvent->accept(); }

void TKeyPressPanel::mouseReleaseEvent(QMouseEvent* aEvent) {
  if (aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint())) {
    aEvent->accept();
    Click();
    return;
  }
  QWidget::mouseReleaseEvent(aEvent);
}
