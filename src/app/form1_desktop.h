#pragma once
// The main window's keyboard order and its limits: Tab follows the screen, the window cannot be
// made so small that its fixed layout is lost, and the step list's columns fit the list.

#include <QSize>

namespace tavrik {

class Form1;

// Tab visits each leg group top to bottom (RR and LR above, RF and LF below, as on the screen),
// then torso, head, ears and tail, the CoG sliders, the step boxes and the edit buttons row by
// row, then the sequence, playback and serial controls region by region, the command buttons
// and the step list. Called once, when every control exists.
void SetMainWindowTabOrder(Form1& form);

// The smallest size that keeps every control and a few rows of the step list in view.
QSize MainWindowMinimumSize(const Form1& form);

// Sets the minimum size, keeps the step list's columns within its visible width and lets their
// captions wrap.
void FitMainWindow(Form1& form);

}  // namespace tavrik
