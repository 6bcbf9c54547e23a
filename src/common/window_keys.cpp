/*
 * Ties Escape to a window through a shortcut the window owns, asking `allowed` anew at each press.
 */
#include "common/window_keys.h"

#include <QShortcut>
#include <QWidget>

namespace tavrik {

void CloseOnEscape(QWidget* window, std::function<bool()> allowed) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, [window, allowed = std::move(allowed)] {
    // An empty `allowed` closes without asking.
    if (!allowed || allowed()) window->close();
  });
}

}  // namespace tavrik
