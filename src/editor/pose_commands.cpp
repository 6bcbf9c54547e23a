/*
 * Applies the button edits to the pose and the sliders, and works out step and target values.
 * RunEditCommand looks the button up in kEditCommands and hands over to the swap, copy or reset
 * function. Those keep two forms of the same state in step, the float pose and the whole-degree
 * sliders, and SetValue may itself write into the pose.
 */
#include "editor/pose_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/conversions.h"
#include "servo/leg_mirror.h"

namespace tavrik {

void SwapLegs(Pose& pose, PoseSliderAccess& sliders, int first, int second) {
  const auto f = LegJoints(first);
  const auto s = LegJoints(second);
  // Must precede the slider writes: with sliders at 10 and 20, those writes leave 20 and 10 in the
  // variables, and a swap after them would turn that back.
  for (int j = 0; j < 3; ++j) std::swap(pose.at(f[j]), pose.at(s[j]));
  std::array<int, 3> kept{};
  // Saved because the next loop overwrites the first leg's sliders.
  for (int j = 0; j < 3; ++j) kept[j] = sliders.Value(f[j]);
  for (int j = 0; j < 3; ++j) sliders.SetValue(f[j], sliders.Value(s[j]));
  for (int j = 0; j < 3; ++j) sliders.SetValue(s[j], kept[j]);
}

void CopyLeg(Pose& pose, PoseSliderAccess& sliders, int from, int to) {
  const auto s = LegJoints(from);
  const auto d = LegJoints(to);
  for (int j = 0; j < 3; ++j) pose.at(d[j]) = pose.at(s[j]);
  for (int j = 0; j < 3; ++j) sliders.SetValue(d[j], sliders.Value(s[j]));
}

void ResetPose(Pose& pose, PoseSliderAccess& sliders) {
  for (int leg = 0; leg < kLegCount; ++leg) {
    for (int joint : LegJoints(leg)) sliders.SetValue(joint, 0);
    // A slider already at 0 runs no change handling, so a leftover 0.4 in the variable is cleared
    // only here.
    for (int joint : LegJoints(leg)) pose.at(joint) = static_cast<float>(sliders.Value(joint));
  }
  for (int body : {kXHead, kYHead, kLEar, kREar, kTorso, kTail}) sliders.SetValue(body, 0);
  for (int body = kTorso; body < kServoCount; ++body) pose.at(body) = 0;
}

void RunEditCommand(int number, Pose& pose, PoseSliderAccess& sliders) {
  if (number < 1 || number > kEditCommandCount) return;
  const EditCommand& command = kEditCommands[number - 1];
  switch (command.kind) {
    case EditKind::Swap:
      SwapLegs(pose, sliders, command.first, command.second);
      break;
    case EditKind::Copy:
      CopyLeg(pose, sliders, command.first, command.second);
      break;
    case EditKind::XSwap:
      for (const auto& [left, right] : kMirroredLegs) SwapLegs(pose, sliders, left, right);
      break;
    case EditKind::Reset:
      ResetPose(pose, sliders);
      break;
    case EditKind::Demo:
      break;
  }
}

std::optional<int16_t> StepFromText(std::string_view text) {
  const double step = RoundHalfEven(LeadingNumber(text));
  // Tested after rounding and before the cast: "0.5" becomes 0 and is refused, "32767.4" passes as
  // 32767. The negated form refuses NaN too.
  if (!(step >= 1 && step <= 32767)) return std::nullopt;
  return static_cast<int16_t>(step);
}

int16_t UsableStep(int16_t step) { return step >= 1 ? step : int16_t{1}; }

int WheelStep(int value, int min, int max, int distance) {
  if (distance > 0 && value < max) return value + 1;
  if (distance < 0 && value > min) return value - 1;
  return value;
}

int CogTarget(int v, int leg, int min, int max) {
  // With limits -20..40, v = 30 gives 30 on LF but -20 on RR, where -30 is clamped.
  const int target = leg == LF || leg == RF ? v : -v;
  return std::clamp(target, min, max);
}

}  // namespace tavrik
