/*
 * Stacks command-link buttons in a panel whose height follows their number, from 0 when empty.
 */
#include "stepframe/CommandLinkPanel.h"

#include <QCommandLinkButton>

TCommandLinkPanel::TCommandLinkPanel(QWidget* aParent, const QString& aName, const QPoint& aPosition, int aWidth)
    : QWidget(aParent) {
  setObjectName(aName);
  setGeometry(aPosition.x(), aPosition.y(), aWidth, 0);
}

void TCommandLinkPanel::Clear() {
  // Only direct children are deleted, at once, so the next AddButton starts again at the top.
  qDeleteAll(findChildren<QCommandLinkButton*>(Qt::FindDirectChildrenOnly));
  mButtonCount = 0;
  resize(width(), 0);
}

QCommandLinkButton* TCommandLinkPanel::AddButton(const QString& aCaption, const QString& aDescription, int aTag,
                                                 const std::function<void(int)>& aOnClick) {
  auto* button = new QCommandLinkButton(aCaption, aDescription, this);
  button->setObjectName(QStringLiteral("Button_%1").arg(aTag));
  button->setProperty("tag", aTag);
  button->setGeometry(0, mButtonCount * kButtonHeight, width(), kButtonHeight);
  // Qt does not show a child added to an already visible parent by itself.
  button->show();
  ++mButtonCount;
  // The third button starts at 116 and brings the panel to 174.
  resize(width(), mButtonCount * kButtonHeight);
  connect(button, &QCommandLinkButton::clicked, this, [aOnClick, aTag] { aOnClick(aTag); });
  return button;
}
