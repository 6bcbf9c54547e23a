#pragma once
// Escape closes a tool window, as it closes a dialog.

#include <functional>

class QWidget;

namespace tavrik {

// Escape pressed anywhere in `window` closes it, when `allowed` (if given) says so at that moment:
// while a playback runs, Escape is what stops it, and the window stays.
void CloseOnEscape(QWidget* window, std::function<bool()> allowed = {});

}  // namespace tavrik
