#pragma once

#include <QWidget>

#include "comm/Event.h"

class QLabel;
class QPainter;

// A borderless panel that takes the keyboard focus, shows the hand cursor and
// treats Enter and Space like a click. Serves as action link (a caption label,
// underlined while focused or hovered, optionally after a picture) and as a
// self-drawn menu entry or image button (OnPaint).
class TKeyPressPanel : public QWidget {
 public:
  using TNotifyEvent = TEvent<void()>;
  using TPaintEvent = TEvent<void(QPainter& aCanvas)>;
  // The handler may change the key; a null key is consumed.
  using TKeyPressEvent = TEvent<void(QChar& aKey)>;

  // Bits of the hover state.
  static constexpr int kHoverFocus = 1;
  static constexpr int kHoverMouse = 2;

  explicit TKeyPressPanel(QWidget* aParent = nullptr);

  static TKeyPressPanel* CreateLink(QWidget* aParent, const QString& aCaption, TNotifyEvent::THandler aOnClick,
                                    int aTag, const QPoint& aPosition, const QColor& aFontColor, const QColor& aColor);

  int ExtraTag() const { return mExtraTag; }
  void SetExtraTag(int aExtraTag) { mExtraTag = aExtraTag; }
  const QString& StringTag() const { return mStringTag; }
  void SetStringTag(const QString& aStringTag) { mStringTag = aStringTag; }
  int Tag() const { return mTag; }
  void SetTag(int aTag) { mTag = aTag; }
  int HoverState() const { return mHoverState; }
  // The entry the window shows now (a menu's selection); screen readers announce it.
  bool Current() const { return mCurrent; }
  void SetCurrent(bool aCurrent);

  // A link shows its caption in a label and sizes itself to it; other panels
  // draw the caption themselves, left-aligned.
  QLabel* Label() const { return mLabel; }
  void ShowCaptionLabel();
  void SetCaption(const QString& aCaption);
  const QString& Caption() const { return mCaption; }
  // A picture left of the caption, part of the clickable area.
  QLabel* PictureLabel() const { return mPicture; }
  void SetPicture(const QPixmap& aPicture);
  // A caption wider than aWidth (picture included) wraps onto more lines.
  void SetWidthLimit(int aWidth);
  // What wrapping added to the height of one line.
  int WrappedExtraHeight() const { return mWrappedExtraHeight; }

  void SetOnClick(TNotifyEvent::THandler aHandler) { mClickEvent.Set(std::move(aHandler)); }
  void SetOnPaint(TPaintEvent::THandler aHandler) { mPaintEvent.Set(std::move(aHandler)); }
  void SetOnKeyPress(TKeyPressEvent::THandler aHandler) { mKeyPressEvent.Set(std::move(aHandler)); }

  void Click();

 protected:
  void paintEvent(QPaintEvent* aEvent) override;
  void keyPressEvent(QKeyEvent* aEvent) override;
  void focusInEvent(QFocusEvent* aEvent) override;
  void focusOutEvent(QFocusEvent* aEvent) override;
  void enterEvent(QEnterEvent* aEvent) override;
  void leaveEvent(QEvent* aEvent) override;
  void mousePressEvent(QMouseEvent* aEvent) override;
  void mouseReleaseEvent(QMouseEvent* aEvent) override;
  void changeEvent(QEvent* aEvent) override;

 private:
  void SetHoverBit(int aBit, bool aOn);
  void FitToContents();
  void ApplyLabelFont();

  int mExtraTag = 0;
  QString mStringTag;
  int mTag = 0;
  int mHoverState = 0;
  bool mCurrent = false;
  int mWidthLimit = 0;
  int mWrappedExtraHeight = 0;
  QString mCaption;
  QLabel* mLabel = nullptr;
  QLabel* mPicture = nullptr;
  TNotifyEvent mClickEvent;
  TPaintEvent mPaintEvent;
  TKeyPressEvent mKeyPressEvent;
};
