#pragma once

#include <QWidget>
#include <functional>

class QCommandLinkButton;

// A borderless panel of command-link buttons stacked top to bottom, each as
// wide as the panel; the panel grows with every button.
class TCommandLinkPanel : public QWidget {
 public:
  static constexpr int kButtonHeight = 58;

  TCommandLinkPanel(QWidget* aParent, const QString& aName, const QPoint& aPosition, int aWidth);

  void Clear();
  // aOnClick gets the button's tag.
  QCommandLinkButton* AddButton(const QString& aCaption, const QString& aDescription, int aTag,
                                const std::function<void(int aTag)>& aOnClick);
  int ButtonCount() const { return mButtonCount; }

 private:
  int mButtonCount = 0;
};
