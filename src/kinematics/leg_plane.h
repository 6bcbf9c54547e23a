#pragma once
// The leg's geometry in its vertical plane: x outward from the body, z downward, a segment at
// angle t pointing along (sin t, cos t). The IK window's calculator and the robot model both
// solve the femur and the knee here. Pure functions; a failing step gives nullopt.

#include <array>
#include <optional>

#include "kinematics/angles.h"
#include "kinematics/leg_lengths.h"

namespace tavrik {

// The angle of (x, y) from the x axis, with the calculator's own special cases: 0 for y = 0 on
// either side of the origin (also at the origin itself), +-pi/2 straight up and down.
double ArcTan2(double y, double x);

// The arc cosine in radians, from the arc tangent: defined only for -1 < v < 1 (nullopt else).
std::optional<double> ArcCos(double v);

// A joint angle as the calculator keeps it: radians with its sine and cosine.
struct JointAngle {
  double angle = 0;
  double sin = 0;
  double cos = 0;
};
JointAngle JointAngleFromDegrees(double degrees);

struct Vec2 {
  double x = 0;
  double z = 0;
};

// The target relative to the femur joint, and the two lengths that reach it.
struct IkTarget {
  double x = 0;
  double z = 0;
  double femur = 0;
  double tibia = 0;
};

// The femur (hip) angle in radians that puts the foot on the target: nullopt for a target on
// the femur joint, a zero femur, a target out of reach or an overflow.
std::optional<double> HipAngle(const IkTarget& target);

// The interior angle between femur and tibia in radians; nullopt when it does not exist.
std::optional<double> KneeAngle(const IkTarget& target);

// The femur angle from straight down towards outward and the bend of the tibia back from the
// femur's line (>= 0), both in radians, that put the foot at (x, z) from the femur joint. Unlike
// the calculator, a fully stretched or fully folded leg within a rounding error counts as reached.
// A target this little beyond a stretched (or fully folded) leg counts as reached by it: the
// positions the tools print have 4 decimals.
inline constexpr double kReachSlack = 1e-4;

struct PlaneAngles {
  double femur = 0;
  double bend = 0;
};
std::optional<PlaneAngles> SolvePlane(double x, double z, double femur, double tibia);

// The segment vectors: the coxa lies flat, the others follow their joint angles.
struct LegSegments {
  Vec2 coxa, femur, tibia, tars;
};
LegSegments Segments(const LegLengths& lengths, const JointAngle& femur, const JointAngle& tibia,
                     const JointAngle& tars);

// 0 the body origin, 1 the femur joint, 2 the knee, 3 the end of the tibia, 4 the end of the tarsus.
std::array<Vec2, 5> JointPoints(const LegSegments& segments);

}  // namespace tavrik
