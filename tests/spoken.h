#pragma once
// What a screen reader gets from a control: the name and description of its accessible interface,
// as the AT-SPI bridge passes them on.

#include <QAccessible>
#include <QWidget>

namespace tavrik::test {

inline QString SpokenName(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

inline QString SpokenDescription(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->text(QAccessible::Description) : QString();
}

inline QAccessible::Role SpokenRole(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->role() : QAccessible::NoRole;
}

// A control a person can identify: it has a name, or (an empty label) says what it will show.
inline bool Identified(QWidget* widget) {
  return !SpokenName(widget).isEmpty() || !SpokenDescription(widget).isEmpty();
}

}  // namespace tavrik::test
