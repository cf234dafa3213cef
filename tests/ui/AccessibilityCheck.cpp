/*
 * Walks the root and its descendants, keeps the widgets that take Tab focus or offer a press or
 * toggle action, and records a problem when the accessible role is vague or the name is blank.
 * Pressable and VagueRole make these decisions. Describe then names the widget in the message.
 */
#include "tests/ui/AccessibilityCheck.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Roles that say nothing about what a control does (read as "filler" or "panel").
bool VagueRole(QAccessible::Role aRole) {
  switch (aRole) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::Border:
    case QAccessible::Whitespace:
    case QAccessible::Separator:
      return true;
    default:
      return false;
  }
}

bool Pressable(QAccessibleInterface& aInterface) {
  const QAccessibleActionInterface* actions = aInterface.actionInterface();
  if (!actions) return false;
  const QStringList names = actions->actionNames();
  return names.contains(QAccessibleActionInterface::pressAction()) ||
         names.contains(QAccessibleActionInterface::toggleAction());
}

QString Describe(const QWidget* aWidget) {
  const QString name = aWidget->objectName();
  return QStringLiteral("%1 (%2)").arg(name.isEmpty() ? QStringLiteral("-") : name,
                                       QString::fromLatin1(aWidget->metaObject()->className()));
}

}  // namespace

TAccessibilityReport AccessibilityProblems(const QWidget& aRoot) {
  TAccessibilityReport report;
  QList<QWidget*> widgets = aRoot.findChildren<QWidget*>();
  // findChildren leaves out the root itself, so it is added in front.
  widgets.prepend(const_cast<QWidget*>(&aRoot));
  for (QWidget* widget : widgets) {
    // isVisibleTo asks whether a widget would show once the root does, so a root that is still
    // hidden can be checked too.
    if (!widget->isVisibleTo(&aRoot) || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (widget != &aRoot && !widget->isVisible() && aRoot.isVisible()) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible) continue;
    // A disabled widget fails this test, yet it is still checked if it offers a press or toggle
    // action.
    const bool focusable = (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
    if (!focusable && !Pressable(*accessible)) continue;
    // Counted before the verdict, so a zero tells a caller that an empty problem list proves
    // nothing.
    ++report.Checked;
    const QString name = accessible->text(QAccessible::Name).trimmed();
    if (VagueRole(accessible->role()) || name.isEmpty())
      report.Problems << QStringLiteral("%1: role %2, name \"%3\"")
                             .arg(Describe(widget))
                             .arg(int(accessible->role()))
                             .arg(name);
  }
  return report;
}
