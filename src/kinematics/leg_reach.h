#pragma once
// Inverse kinematics of a leg: the pose angles of its coxa, femur and tibia that put its foot on
// a target in the body frame, within the joints' slider limits.

#include <QString>
#include <array>
#include <optional>

#include "kinematics/robot_model.h"
#include "kinematics/vec3.h"

namespace tavrik {

struct LegReach {
  // The pose's coxa, femur and tibia angles; nullopt when refused.
  std::optional<std::array<double, 3>> angles;
  // Why it was refused: "out of reach", or the first joint past its limits
  // ("LF femur would be 141.2, beyond -70..135").
  QString refusal;
};

// `torso` is the pose's torso angle. Of the two knee solutions the one with the tibia bent back
// (model tibia >= 0); the foot stays below the femur joint in the leg's own frame. Never NaN.
LegReach ReachFoot(const RobotModel& model, int leg, double torso, Vec3 target);

}  // namespace tavrik
