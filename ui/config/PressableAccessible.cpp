#include "ui/config/PressableAccessible.h"

#include <QList>
#include <QPointer>
#include <QWidget>

TPressableAccessible::TPressableAccessible(QWidget* aWidget, TTraits aTraits)
    : QAccessibleWidget(aWidget, QAccessible::Button), mTraits(std::move(aTraits)) {}

QAccessible::Role TPressableAccessible::role() const {
  return mTraits.Role ? mTraits.Role() : QAccessible::Button;
}

QString TPressableAccessible::text(QAccessible::Text aText) const {
  QString text = QAccessibleWidget::text(aText);
  if (aText == QAccessible::Name && text.isEmpty() && mTraits.Name) text = mTraits.Name().trimmed();
  if (aText == QAccessible::Name && text.isEmpty()) text = widget()->toolTip();
  return text;
}

QAccessible::State TPressableAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (mTraits.AddState) mTraits.AddState(state);
  return state;
}

QStringList TPressableAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (widget()->isEnabled()) names.prepend(pressAction());
  return names;
}

void TPressableAccessible::doAction(const QString& aActionName) {
  if (aActionName == pressAction() && widget()->isEnabled() && mTraits.Press) {
    // Later, like a button's animated click: a press that opens a modal window
    // must not hold back the reply the screen reader waits for.
    QMetaObject::invokeMethod(
        widget(), [target = QPointer<QWidget>(widget()), press = mTraits.Press] {
          if (target && target->isEnabled()) press();
        },
        Qt::QueuedConnection);
    return;
  }
  QAccessibleWidget::doAction(aActionName);
}

void TPressableAccessible::InstallOnce(QAccessible::InterfaceFactory aFactory) {
  static QList<QAccessible::InterfaceFactory> installed;
  if (installed.contains(aFactory)) return;
  installed.append(aFactory);
  QAccessible::installFactory(aFactory);
}
