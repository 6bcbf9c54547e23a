#pragma once
// Runs work once a window is on the screen and painted. The work that start-up may put off (here:
// claiming a crash-recovery slot, which waits for the disk, and opening a file) then no longer
// holds back the window's first appearance.

#include <functional>

class QWidget;

namespace tavrik {

// Calls `work` once, from the event loop, after the shown window `window` was first exposed (and
// so painted); at once from the event loop when it already is. Nothing when the window goes first.
void AfterFirstExpose(QWidget* window, std::function<void()> work);

}  // namespace tavrik
