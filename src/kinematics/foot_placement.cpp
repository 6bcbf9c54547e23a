/*
 * Hit-tests the projected feet in screen pixels, and turns a pointer movement into a new foot
 * position in space; both work through the caller's view and keep no state between calls.
 */
#include "kinematics/foot_placement.h"

#include <cmath>

namespace tavrik {

int PickFoot(const ViewProjection& view, const RobotPoints& points, ScreenPoint at, double radius) {
  int nearest = -1;
  double best = radius;
  for (int leg = 0; leg < kLegCount; ++leg) {
    const auto s = view.Project(points.legs[leg].foot);
    if (!s) continue;
    const double d = std::hypot(s->x - at.x, s->y - at.y);
    // Starting `best` at the radius lets one comparison test both range and nearness; at equal
    // distances the later leg wins.
    if (d <= best) {
      best = d;
      nearest = leg;
    }
  }
  return nearest;
}

std::optional<Vec3> DraggedFoot(const ViewProjection& view, Vec3 start, ScreenPoint pressed, ScreenPoint now,
                                bool vertical) {
  if (vertical) return start + Vec3{0, 0, (pressed.y - now.y) * view.UnitsPerPixelAt(start)};
  const auto from = OnHorizontalPlane(view.RayThrough(pressed), start.z);
  const auto to = OnHorizontalPlane(view.RayThrough(now), start.z);
  if (!from || !to) return std::nullopt;
  return start + (*to - *from);
}

}  // namespace tavrik
