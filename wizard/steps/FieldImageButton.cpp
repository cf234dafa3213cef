/*
 * Builds a small square button that draws itself: Create sets up the panel and gives it a callback
 * that runs Paint with the captured picture and border colours.
 */
#include "wizard/steps/FieldImageButton.h"

#include <QPainter>

#include "ui/config/KeyPressPanel.h"
#include "wizard/WizardPictures.h"

namespace {

constexpr int kPictureSize = 16;
constexpr int kPictureOffset = 2;

void Paint(const TKeyPressPanel& aButton, QPainter& aCanvas, const QPixmap& aPicture,
           const TFieldImageButton::TBorder& aBorder) {
  aCanvas.fillRect(aButton.rect(), Qt::white);
  aCanvas.drawPixmap(kPictureOffset, kPictureOffset, aPicture);
  const int state = aButton.HoverState();
  QPen pen;
  // Focus is tested before hover, so a button with both shows the solid line.
  if (state & TKeyPressPanel::kHoverFocus)
    pen = QPen(aBorder.Active, 1, Qt::SolidLine);
  else if (state & TKeyPressPanel::kHoverMouse)
    pen = QPen(aBorder.Active, 1, Qt::DotLine);
  else if (aBorder.Rest.isValid())
    pen = QPen(aBorder.Rest, 1, Qt::SolidLine);
  else
    return;
  aCanvas.setPen(pen);
  aCanvas.setBrush(Qt::NoBrush);
  // A 1-pixel pen draws one pixel beyond the rectangle's width and height, so 20 x 20 is passed as
  // 19 x 19 to keep the right and bottom lines inside.
  aCanvas.drawRect(aButton.rect().adjusted(0, 0, -1, -1));
}

}  // namespace

TKeyPressPanel* TFieldImageButton::Create(QWidget* aParent, const QString& aName, const QString& aCaption,
                                          const QString& aPicture, const QPoint& aPosition, const TBorder& aBorder,
                                          std::function<void()> aOnClick) {
  auto* button = new TKeyPressPanel(aParent);
  button->setObjectName(aName);
  button->SetCaption(aCaption);
  button->setToolTip(aCaption);
  button->setGeometry(aPosition.x(), aPosition.y(), kSize, kSize);
  const QPixmap picture = TWizardPictures::Picture(aPicture, QSize(kPictureSize, kPictureSize));
  // Picture and border are captured by value because the callback runs long after this call
  // returns.
  button->SetOnPaint([button, picture, aBorder](QPainter& aCanvas) { Paint(*button, aCanvas, picture, aBorder); });
  button->SetOnClick(std::move(aOnClick));
  return button;
}
