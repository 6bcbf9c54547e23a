#include "kinematics/leg_plane.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// a / b where both are finite and b is not zero, with a finite result.
std::optional<double> Divide(double a, double b) {
  if (b == 0 || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
  const double q = a / b;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

std::optional<double> Reach(const IkTarget& t) {
  const double reach = std::sqrt(t.x * t.x + t.z * t.z);
  if (!std::isfinite(reach)) return std::nullopt;
  return reach;
}

// By the cosine rule: the cosine of the angle at the femur joint between the femur and the line
// to the target, and of the interior angle at the knee.
std::optional<double> FemurCosine(const IkTarget& t, double reach) {
  return Divide(t.femur * t.femur - t.tibia * t.tibia + reach * reach, 2 * t.femur * reach);
}
std::optional<double> KneeCosine(const IkTarget& t, double reach) {
  return Divide(t.tibia * t.tibia + t.femur * t.femur - reach * reach, 2 * t.femur * t.tibia);
}

double ClampedArcCos(double v) { return std::acos(std::clamp(v, -1.0, 1.0)); }

}  // namespace

double ArcTan2(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x < 0) return Sign(y) * (kIkPi - std::atan(std::fabs(y / x)));
  return y == 0 ? 0.0 : Sign(y) * kIkPi / 2;
}

std::optional<double> ArcCos(double v) {
  if (!(v > -1 && v < 1)) return std::nullopt;
  return std::atan(-v / std::sqrt(1 - v * v)) + 2 * std::atan(1.0);
}

JointAngle JointAngleFromDegrees(double degrees) {
  const double radians = degrees * kDegreesToRadians;
  return {radians, std::sin(radians), std::cos(radians)};
}

std::optional<double> HipAngle(const IkTarget& t) {
  const auto reach = Reach(t);
  if (!reach) return std::nullopt;
  const double reachDir = ArcTan2(t.x, t.z);
  const auto ratio = FemurCosine(t, *reach);
  const auto hipOffset = ratio ? ArcCos(*ratio) : std::nullopt;
  if (!hipOffset) return std::nullopt;
  return *hipOffset + reachDir;
}

std::optional<double> KneeAngle(const IkTarget& t) {
  const auto reach = Reach(t);
  if (!reach) return std::nullopt;
  const auto ratio = KneeCosine(t, *reach);
  return ratio ? ArcCos(*ratio) : std::nullopt;
}

std::optional<PlaneAngles> SolvePlane(double x, double z, double femur, double tibia) {
  if (!(femur > 0 && tibia > 0)) return std::nullopt;
  const IkTarget target{x, z, femur, tibia};
  const auto reach = Reach(target);
  if (!reach || *reach == 0 || *reach > femur + tibia + kReachSlack ||
      *reach < std::fabs(femur - tibia) - kReachSlack) {
    return std::nullopt;
  }
  const auto femurCos = FemurCosine(target, *reach);
  const auto kneeCos = KneeCosine(target, *reach);
  if (!femurCos || !kneeCos) return std::nullopt;
  // Of the two knee solutions, the one whose tibia turns back: the femur leans out of the line
  // to the target.
  return PlaneAngles{std::atan2(x, z) + ClampedArcCos(*femurCos), kIkPi - ClampedArcCos(*kneeCos)};
}

LegSegments Segments(const LegLengths& l, const JointAngle& femur, const JointAngle& tibia,
                     const JointAngle& tars) {
  LegSegments s;
  s.coxa = {l.CoxaLength, 0};
  s.femur = {l.FemurLength * femur.sin, l.FemurLength * femur.cos};
  s.tibia = {l.TibiaLength * tibia.sin, l.TibiaLength * tibia.cos};
  s.tars = {l.TarsLength * tars.sin, l.TarsLength * tars.cos};
  return s;
}

std::array<Vec2, 5> JointPoints(const LegSegments& s) {
  std::array<Vec2, 5> p{};
  const std::array<Vec2, 4> steps = {s.coxa, s.femur, s.tibia, s.tars};
  for (std::size_t i = 0; i < steps.size(); ++i) p[i + 1] = {p[i].x + steps[i].x, p[i].z + steps[i].z};
  return p;
}

}  // namespace tavrik
