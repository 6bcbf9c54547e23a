#pragma once
// Asks the X server whether Escape is held now, without processing events. Kept apart because
// the X11 headers define macros that clash with Qt's names.

namespace tavrik {

enum class KeyState { Unknown, Up, Down };

// Unknown when the program does not run on X11 (offscreen, Wayland).
KeyState X11EscapeState();

}  // namespace tavrik
