#include "common/accessible_windows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QWidget>

namespace tavrik {

namespace {

// The first class of Qt's own in the object's ancestry; ours live in a namespace.
const char* NearestQtClass(const QMetaObject* meta) {
  while (meta != nullptr && !QByteArray(meta->className()).startsWith('Q')) meta = meta->superClass();
  return meta != nullptr ? meta->className() : "";
}

}  // namespace

QAccessibleInterface* PlainWindowInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->isWindow()) return nullptr;
  // Asked once per class of the ancestry; answer for the object's own class only.
  if (className != QLatin1String(object->metaObject()->className())) return nullptr;
  if (qstrcmp(NearestQtClass(object->metaObject()), "QWidget") != 0) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

void ExposeWindowsToScreenReaders() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PlainWindowInterface);
}

}  // namespace tavrik
