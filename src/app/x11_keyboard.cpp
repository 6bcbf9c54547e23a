/*
 * Looks up Escape in the X server's bitmap of held keys; a build without X11 support, or a missing
 * display, answers Unknown.
 */
#include "app/x11_keyboard.h"

#ifdef TAVRIK_HAVE_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace tavrik {

KeyState X11EscapeState() {
#ifdef TAVRIK_HAVE_X11
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return KeyState::Unknown;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  const KeyCode code = XKeysymToKeycode(display, XK_Escape);
  if (code == 0) return KeyState::Unknown;
  // The bitmap has one bit per keycode, lowest first: code 9 is bit 1 of keys[1].
  return (keys[code / 8] & (1 << (code % 8))) != 0 ? KeyState::Down : KeyState::Up;
#else
  return KeyState::Unknown;
#endif
}

}  // namespace tavrik
