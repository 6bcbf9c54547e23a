/*
 * Solves a two-link leg in the plane of x and z with the law of cosines, and turns joint angles
 * into segment vectors and chained points. The solvers work in radians and hand back nullopt as
 * soon as a reach, a quotient or an arccosine has no usable value, so a target out of reach never
 * becomes a NaN angle.
 */
#include "tools/ik_math.h"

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

}  // namespace

// For a negative x the acute angle is mirrored: y = 1, x = -1 gives pi - pi/4 = 3pi/4.
double ArcTan2(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x < 0) return Sign(y) * (kIkPi - std::atan(std::fabs(y / x)));
  return y == 0 ? 0.0 : Sign(y) * kIkPi / 2;
}

std::optional<double> ArcCos(double v) {
  // The ends are refused too, as the formula below would divide by zero there; written as a
  // negation, the test also catches NaN. A knee cosine of -1, the leg fully stretched, therefore
  // has no angle.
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
  // Cosine of the angle between the femur and the line to the target. With femur 3, tibia 4 and
  // reach 5 it is (9 - 16 + 25) / 30 = 0.6. A zero reach makes the divisor zero and ends in
  // nullopt.
  const auto ratio =
      Divide(t.femur * t.femur - t.tibia * t.tibia + *reach * *reach, 2 * t.femur * *reach);
  const auto hipOffset = ratio ? ArcCos(*ratio) : std::nullopt;
  if (!hipOffset) return std::nullopt;
  return *hipOffset + reachDir;
}

std::optional<double> KneeAngle(const IkTarget& t) {
  const auto reach = Reach(t);
  if (!reach) return std::nullopt;
  // The same triangle seen from the knee: 3, 4 and 5 give (16 + 9 - 25) / 24 = 0, a right angle.
  const auto ratio = Divide(t.tibia * t.tibia + t.femur * t.femur - *reach * *reach, 2 * t.femur * t.tibia);
  return ratio ? ArcCos(*ratio) : std::nullopt;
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
  // The first point stays at the origin; each later one adds its segment to the point before.
  for (std::size_t i = 0; i < steps.size(); ++i) p[i + 1] = {p[i].x + steps[i].x, p[i].z + steps[i].z};
  return p;
}

}  // namespace tavrik
