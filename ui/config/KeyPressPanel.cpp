#include "ui/config/KeyPressPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kPictureGap = 6;
}  // namespace

TKeyPressPanel::TKeyPressPanel(QWidget* aParent) : QWidget(aParent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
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

void TKeyPressPanel::FitToContents() {
  const QSize pictureSize = mPicture ? mPicture->sizeHint() : QSize(0, 0);
  const QSize labelSize = mLabel ? mLabel->sizeHint() : QSize(0, 0);
  const int height = qMax(pictureSize.height(), labelSize.height());
  int left = 0;
  if (mPicture) {
    mPicture->setGeometry(0, (height - pictureSize.height()) / 2, pictureSize.width(), pictureSize.height());
    left = pictureSize.width() + (mLabel ? kPictureGap : 0);
  }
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
