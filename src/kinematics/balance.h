#pragma once
// Ground contact and the stability margin of a pose.

#include <array>
#include <vector>

#include "kinematics/robot_model.h"
#include "kinematics/robot_pose.h"

namespace tavrik {

// A foot this near the lowest one (in the body's z) stands on the ground.
inline constexpr double kGroundContact = 0.05;

struct GroundPoint {
  double x = 0, y = 0;
};

// The signed distance from `p` to the convex hull of `points` (in any order, repeats allowed):
// inside positive (to the nearest edge), outside negative. A hull that is a segment or a point
// gives minus the distance to it; no points gives minus infinity.
double StabilityMargin(GroundPoint p, const std::vector<GroundPoint>& points);

// The convex hull counter-clockwise without repeated or collinear corners: a polygon, a segment
// (two points) or a point.
std::vector<GroundPoint> ConvexHull(std::vector<GroundPoint> points);

struct Balance {
  double groundZ = 0;                      // the lowest foot's z
  std::array<bool, kLegCount> onGround{};  // by leg
  std::vector<GroundPoint> support;        // the hull of the feet on the ground
  GroundPoint com;                         // the centre of mass on the ground
  double margin = 0;
};

Balance BalanceOf(const RobotModel& model, const RobotPoints& points);

// How the 3D view colours the centre of mass: safe at this margin or more, near the edge from 0
// up to it, outside below 0.
inline constexpr double kSafeMargin = 1.0;
enum class MarginLevel { Safe, Near, Outside };
inline MarginLevel MarginLevelOf(double margin) {
  return margin >= kSafeMargin ? MarginLevel::Safe : (margin >= 0 ? MarginLevel::Near : MarginLevel::Outside);
}

}  // namespace tavrik
