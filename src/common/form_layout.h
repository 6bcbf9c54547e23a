#pragma once
// Where each part of the main window sits, in twips of its 15390 x 10500 client area.
// Each subsystem places its controls inside its own region.

#include "common/twips.h"

namespace tavrik::layout {

inline constexpr TwipsRect kFormClient{0, 0, 15390, 10500};
// Leg, body and CoG sliders, the schematic and the drawing pad.
inline constexpr TwipsRect kEditorRegion{0, 0, 15390, 5400};
// "Sequence Name:" drop-down and "Comment:" box.
inline constexpr TwipsRect kSequenceRegion{60, 5430, 5640, 1410};
// Start/end sliders and boxes, Loop, Reverse, Send SSC, loop count, step label.
inline constexpr TwipsRect kPlaybackRegion{5760, 5430, 5460, 1410};
// Port, baud rate and move time boxes, port and baud lists, status box.
inline constexpr TwipsRect kSerialRegion{11280, 5430, 4050, 1410};
// The ten command buttons cmdAction 0..9, left to right.
inline constexpr TwipsRect kCommandRow{60, 6900, 15270, 360};
// The step list; its width follows the window (outer width - 170).
inline constexpr TwipsRect kStepListRegion{60, 7350, 15220, 3090};
inline constexpr int kStepListWidthMargin = 170;

}  // namespace tavrik::layout

namespace tavrik {

// The step list follows the main window's width: list = outer width - 170 twips (never below 0),
// each of its 21 columns a 21st of that, rounded to whole twips with halves to the even neighbour.
struct StepListWidths {
  int list = 0;
  int column = 0;
};
StepListWidths StepListWidthsFor(int outerWidthTwips, int columnCount);

}  // namespace tavrik
