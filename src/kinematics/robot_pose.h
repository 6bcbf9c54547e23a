#pragma once
// Forward kinematics: where every joint of the robot is for a pose, in the body frame (origin at
// the torso joint, x forward, y to the robot's left, z up).

#include <array>

#include "kinematics/robot_model.h"
#include "kinematics/vec3.h"
#include "servo/pose.h"

namespace tavrik {

struct LegPoints {
  Vec3 hip, femurJoint, knee, foot;
};

struct RobotPoints {
  std::array<LegPoints, kLegCount> legs;
};

// +1 for the left legs (LF, LR), -1 for the right.
constexpr int LegSide(int leg) { return leg == LF || leg == LR ? 1 : -1; }
// +1 for the front legs (LF, RF), -1 for the rear.
constexpr int LegEnd(int leg) { return leg == LF || leg == RF ? 1 : -1; }

// The hip before the torso bend.
Vec3 HipOf(const RobotModel& model, int leg);
// A point of the leg's half of the body after the torso bend; `torso` is the model's angle.
Vec3 BendForLeg(int leg, double torso, Vec3 p);

// The pose's first thirteen angles (the legs and the torso).
JointAngles PoseJointAngles(const Pose& pose);

// `angles` are the pose's angles; the model's sign and offset turn them.
RobotPoints ForwardKinematics(const RobotModel& model, const JointAngles& angles);

}  // namespace tavrik
