#pragma once
// How a step's move is shaped between two poses. Pure: positions along the curve at a fraction of
// the step's time, so the planner, the players and the tests share one definition.

#include <optional>
#include <string_view>

#include "servo/pose.h"

namespace tavrik {

// The stored number is the enumerator's value (a sequence's second spare field).
enum class MotionKind { None = 0, Linear = 1, Smooth = 2, MinimumJerk = 3, Through = 4 };
inline constexpr int kMotionKindCount = 5;

// "none", "linear", "smooth", "minjerk", "through".
std::string_view MotionKindName(MotionKind kind);
std::optional<MotionKind> ParseMotionKind(std::string_view name);

// The fraction of the way covered at fraction `s` (0..1) of the time, for the kinds that ease
// within a step: linear s, smooth 3s^2-2s^3, minimum jerk 10s^3-15s^4+6s^5. None and Through
// (which is not a per-step easing) give s.
double Eased(MotionKind kind, double s);

// One step's move from `from` to `to`. For Through, `before` (the pose before `from`) and `after`
// (the pose after `to`) set the speeds at the ends as a cubic through the neighbours does; a
// missing neighbour means the motion starts or ends at rest there.
struct StepCurve {
  MotionKind kind = MotionKind::Linear;
  Pose from;
  Pose to;
  std::optional<Pose> before;
  std::optional<Pose> after;

  // The pose at fraction s (0..1) of the step's time, each angle kept within its servo's limits
  // (a cubic through neighbours may overshoot them).
  Pose At(double s) const;
};

}  // namespace tavrik
