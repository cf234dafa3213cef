#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QPoint;
class QWidget;
class TKeyPressPanel;

// The 20 x 20 image buttons of the fields step: a white square with a 16 x 16
// picture and a border that shows the state (a line while focused, a dotted
// line while only hovered, the rest colour otherwise; no rest colour: none).
class TFieldImageButton {
 public:
  static constexpr int kSize = 20;

  struct TBorder {
    QColor Rest;  // invalid: no border at rest
    QColor Active;
  };
  static TBorder ColumnBorder() { return {Qt::lightGray, Qt::black}; }
  static TBorder AddBorder() { return {QColor(), Qt::gray}; }

  // aCaption is what the picture means: the tool tip and what a screen reader says.
  static TKeyPressPanel* Create(QWidget* aParent, const QString& aName, const QString& aCaption, const QString& aPicture,
                                const QPoint& aPosition, const TBorder& aBorder, std::function<void()> aOnClick);
};
