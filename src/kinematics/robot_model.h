#pragma once
// The robot's body as the model sees it: sizes, how each leg joint and the torso turn compared
// with the pose's angles, and where the centre of mass sits. Read from the "[Robot]" section of
// the settings (the leg lengths from "[Options]", where the IK window keeps them).

#include <array>

#include "servo/servo_table.h"
#include "common/ini_file.h"

namespace tavrik {

// The twelve leg joints and the torso, in pose order (pose index 1..13 in the settings' keys).
inline constexpr int kModelJointCount = kTorso + 1;

struct RobotModel {
  double coxa = 2;
  double femur = 5.6;
  double tibia = 4.2;
  double bodyLength = 22.4;
  double bodyWidth = 15.4;
  double comX = 0;
  double comY = 0;
  // model angle = sign * pose angle + offset
  std::array<int, kModelJointCount> sign = [] {
    std::array<int, kModelJointCount> s{};
    s.fill(1);
    return s;
  }();
  std::array<double, kModelJointCount> offset{};

  friend bool operator==(const RobotModel&, const RobotModel&) = default;
};

// Each key that is missing or bad (no number, beyond the float range, a length or body size that
// is not positive, a sign other than +1 or -1) gives its default.
RobotModel ReadRobotModel(const IniText& ini);
// Writes the "[Robot]" keys (not the leg lengths, which "[Options]" keeps for the IK window).
void WriteRobotModel(IniText& ini, const RobotModel& model);

// The pose's angle of joint `logical` (0..12) as the model turns it, and back.
double ModelAngle(const RobotModel& model, int logical, double poseAngle);
double PoseAngle(const RobotModel& model, int logical, double modelAngle);

// The angles the model uses, as the pose holds them.
using JointAngles = std::array<double, kModelJointCount>;

}  // namespace tavrik
