#pragma once
// The main window's controls whose state the controller owns, by name: scroll bars and the texts
// of boxes and labels. The window builds one widget for each and mirrors what the controller says.

#include "servo/servo_table.h"

namespace tavrik {

// The 18 pose sliders come first, by logical index (the order of kServos).
enum class Slider : int {
  hCoG = kServoCount, vCoG,
  HScroll5,   // start step
  HScroll8,   // end step
  VScrLoop,   // loop count
  kEnd
};
inline constexpr int kSliderCount = static_cast<int>(Slider::kEnd);
constexpr Slider PoseSliderId(int logical) { return static_cast<Slider>(logical); }

// The 18 value boxes of the pose sliders come first, by logical index.
enum class Text : int {
  txtStepDeg = kServoCount, txtScroll,
  txtCom, txtBR, txtssctime,
  txtStartStep, txtEndStep, txtLoop,
  txtComment,
  txtSSC,     // the controller's version reply, or the port-in-use note
  lblStep,    // "3 / 8" while a step plays
  kEnd
};
inline constexpr int kTextCount = static_cast<int>(Text::kEnd);
constexpr Text ValueBoxId(int logical) { return static_cast<Text>(logical); }

// Check boxes: the user sets them, the controller reads them.
enum class Check : int { ckLoop, ckReverse, ckExec, ckLive, kEnd };
inline constexpr int kCheckCount = static_cast<int>(Check::kEnd);

}  // namespace tavrik
