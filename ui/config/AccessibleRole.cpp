#include "ui/config/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char kRole[] = "rctAccessibleRole";

QAccessibleInterface* RoleFactory(const QString& aClassName, QObject* aObject) {
  auto* widget = qobject_cast<QWidget*>(aObject);
  if (aClassName != QLatin1String("QWidget") || !widget) return nullptr;
  const QVariant role = widget->property(kRole);
  return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt())) : nullptr;
}

}  // namespace

void SetAccessibleRole(QWidget& aWidget, QAccessible::Role aRole) {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleFactory);
    return true;
  }();
  Q_UNUSED(installed);
  aWidget.setProperty(kRole, int(aRole));
}
