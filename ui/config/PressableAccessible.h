#pragma once

#include <QAccessibleWidget>
#include <functional>

// What a screen reader needs of a self-drawn control that a click or a key
// press works: a role, a name, its state and a press action. The built-in
// interface of a plain widget has none of these, so such a control was read
// as an unnamed filler that could not be pressed.
class TPressableAccessible : public QAccessibleWidget {
 public:
  struct TTraits {
    std::function<QAccessible::Role()> Role;             // a button when unset
    std::function<QString()> Name;                       // used when no accessible name is set
    std::function<void(QAccessible::State&)> AddState;  // optional
    std::function<void()> Press;
  };

  TPressableAccessible(QWidget* aWidget, TTraits aTraits);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text aText) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& aActionName) override;

  // Registers aFactory with Qt once per process; call it from the control's constructor.
  static void InstallOnce(QAccessible::InterfaceFactory aFactory);

 private:
  TTraits mTraits;
};
