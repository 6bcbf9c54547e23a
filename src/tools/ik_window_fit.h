#pragma once
// The IK window's fixed layout, made to fit its texts at any font and scale: the left column of
// labelled boxes widens until a 15-digit angle and the longest label show whole, everything to its
// right (controls and the leg drawing) moves over by as much, and the leg list gets the width its
// items need. Tab then goes down the left column, then through the controls on the right, each box
// before its slider, as they stand on the screen.

class QWidget;

namespace tavrik {

// Called once by the window after its controls are built and it has its design size.
void FinishIkWindow(QWidget& window);

}  // namespace tavrik
