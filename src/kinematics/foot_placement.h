#pragma once
// Placing a foot with the mouse in the 3D view: which foot is under the pointer, and where a drag
// takes it (in the ground plane, or up and down).

#include <optional>

#include "kinematics/robot_pose.h"
#include "kinematics/view_camera.h"

namespace tavrik {

// The leg whose foot is drawn nearest to `at`, within `radius` pixels; -1 for none.
int PickFoot(const ViewProjection& view, const RobotPoints& points, ScreenPoint at, double radius);

// Where a foot that was at `start` when the drag began at `pressed` goes with the pointer at `now`:
// level with where it started, following the pointer (a foot grabbed off its centre stays so), or,
// `vertical`, straight up and down by the pointer's height change. Nullopt when the pointer points
// above the horizon of that plane.
std::optional<Vec3> DraggedFoot(const ViewProjection& view, Vec3 start, ScreenPoint pressed, ScreenPoint now,
                                bool vertical);

}  // namespace tavrik
