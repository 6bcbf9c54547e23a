/*
 * Works out which feet carry the robot and how far its centre of mass lies from the edge of their
 * support area. BalanceOf picks the feet near the lowest one, ConvexHull turns them into an
 * ordered outline, and StabilityMargin measures against that outline. The sign of the margin
 * relies on the hull running counter-clockwise.
 */
#include "kinematics/balance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrik {

namespace {

// Positive when o, a, b turn left and 0 when they are in line: (0,0), (1,0), (0,1) gives 1.
double Cross(GroundPoint o, GroundPoint a, GroundPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double DistanceToSegment(GroundPoint p, GroundPoint a, GroundPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A segment of no length takes k = 0 and measures to a. For p = (5,1) and the segment (0,0) to
  // (4,0), k is 1.25 and is clamped to 1, so the distance is taken to the end point.
  double k = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  k = std::clamp(k, 0.0, 1.0);
  return std::hypot(p.x - (a.x + k * dx), p.y - (a.y + k * dy));
}

}  // namespace

std::vector<GroundPoint> ConvexHull(std::vector<GroundPoint> pts) {
  std::sort(pts.begin(), pts.end(), [](GroundPoint a, GroundPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // unique removes only adjacent repeats, so it depends on the sort before it.
  pts.erase(std::unique(pts.begin(), pts.end(), [](GroundPoint a, GroundPoint b) { return a.x == b.x && a.y == b.y; }),
            pts.end());
  if (pts.size() < 3) return pts;
  // Corners this nearly in line with their neighbours are dropped: feet in a row support as a segment.
  double scale = 0;
  for (const GroundPoint& p : pts) scale = std::max({scale, std::fabs(p.x - pts[0].x), std::fabs(p.y - pts[0].y)});
  // Cross products grow with the square of length, so the tolerance does too: a spread of 10 gives
  // 1e-10.
  const double flat = 1e-12 * scale * scale;
  std::vector<GroundPoint> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {  // lower chain
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= flat) --k;
    hull[k++] = pts[i];
  }
  // Begins at the last point but one, as the last is already in the hull; lower stops this chain
  // from popping the first one.
  for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= flat) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k - 1);  // the last point is the first again
  return hull;
}

double StabilityMargin(GroundPoint p, const std::vector<GroundPoint>& points) {
  const std::vector<GroundPoint> hull = ConvexHull(points);
  if (hull.empty()) return -std::numeric_limits<double>::infinity();
  if (hull.size() == 1) return -std::hypot(p.x - hull[0].x, p.y - hull[0].y);
  double nearest = std::numeric_limits<double>::infinity();
  bool inside = hull.size() >= 3;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const GroundPoint a = hull[i], b = hull[(i + 1) % hull.size()];
    nearest = std::min(nearest, DistanceToSegment(p, a, b));
    // A point on an edge gives 0, stays inside and gets margin 0. For the square (0,0) to (4,4),
    // (1,2) yields 1 and (5,2) yields -1.
    if (Cross(a, b, p) < 0) inside = false;
  }
  return inside ? nearest : -nearest;
}

Balance BalanceOf(const RobotModel& model, const RobotPoints& points) {
  Balance b;
  b.groundZ = std::numeric_limits<double>::infinity();
  for (const LegPoints& leg : points.legs) b.groundZ = std::min(b.groundZ, leg.foot.z);
  std::vector<GroundPoint> feet;
  for (int leg = 0; leg < kLegCount; ++leg) {
    const Vec3 foot = points.legs[leg].foot;
    // Needs the final lowest z from the loop above: of feet at -10, -9.97 and -9.9, the first two
    // count as standing.
    b.onGround[leg] = foot.z - b.groundZ <= kGroundContact;
    if (b.onGround[leg]) feet.push_back({foot.x, foot.y});
  }
  b.support = ConvexHull(feet);
  b.com = {model.comX, model.comY};
  b.margin = StabilityMargin(b.com, feet);
  return b;
}

}  // namespace tavrik
