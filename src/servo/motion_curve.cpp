/*
 * Turns a fraction of a step's time into a pose, one servo at a time. Easing kinds scale the
 * straight way from start to end, while Through blends in end speeds taken from the neighbouring
 * poses.
 */
#include "servo/motion_curve.h"

#include <algorithm>
#include <array>

namespace tavrik {

namespace {
// Indexed by the enumerator's value for both naming and parsing, so the order must match
// MotionKind.
constexpr std::array<std::string_view, kMotionKindCount> kNames = {"none", "linear", "smooth", "minjerk", "through"};
}  // namespace

std::string_view MotionKindName(MotionKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

std::optional<MotionKind> ParseMotionKind(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<MotionKind>(i);
  }
  return std::nullopt;
}

// At s = 0.25, smooth gives 0.15625 and minimum jerk about 0.1035.
double Eased(MotionKind kind, double s) {
  s = std::clamp(s, 0.0, 1.0);
  switch (kind) {
    case MotionKind::Smooth:
      return s * s * (3 - 2 * s);
    case MotionKind::MinimumJerk:
      return s * s * s * (10 + s * (-15 + 6 * s));
    default:
      return s;
  }
}

Pose StepCurve::At(double s) const {
  s = std::clamp(s, 0.0, 1.0);
  Pose pose;
  for (int i = 0; i < kServoCount; ++i) {
    const double a = from.at(i);
    const double b = to.at(i);
    double value;
    if (kind == MotionKind::Through) {
      // Cubic Hermite with the tangents of a cubic through the neighbours (per step's time).
      const double m0 = before ? (b - before->at(i)) / 2 : 0.0;
      const double m1 = after ? (after->at(i) - a) / 2 : 0.0;
      const double s2 = s * s, s3 = s2 * s;
      value = (2 * s3 - 3 * s2 + 1) * a + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b + (s3 - s2) * m1;
    } else {
      value = a + (b - a) * Eased(kind, s);
    }
    // With neighbours at 0 and both ends at 30, m0 is 15 and m1 is -15, so the middle reaches
    // 33.75, beyond either end.
    value = std::clamp(value, static_cast<double>(kServos[i].limitMin), static_cast<double>(kServos[i].limitMax));
    pose.at(i) = static_cast<float>(value);
  }
  return pose;
}

}  // namespace tavrik
