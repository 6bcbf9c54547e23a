/*
 * Finds the joint positions of each leg by adding segments from hip to foot in the unbent body,
 * then turning all four points with the leg's half of the torso. Pose angles pass through the
 * model's sign and offset before any geometry.
 */
#include "kinematics/robot_pose.h"

namespace tavrik {

Vec3 HipOf(const RobotModel& model, int leg) {
  return {LegEnd(leg) * model.bodyLength / 2, LegSide(leg) * model.bodyWidth / 2, 0};
}

// Front and rear halves turn in opposite senses; ReachFoot passes the negated angle to take a
// target back out of the bend.
Vec3 BendForLeg(int leg, double torso, Vec3 p) { return RotateY(LegEnd(leg) * torso, p); }

JointAngles PoseJointAngles(const Pose& pose) {
  JointAngles a{};
  for (int i = 0; i < kModelJointCount; ++i) a[i] = pose.at(i);
  return a;
}

RobotPoints ForwardKinematics(const RobotModel& m, const JointAngles& angles) {
  const double torso = ModelAngle(m, kTorso, angles[kTorso]);
  RobotPoints points;
  for (int leg = 0; leg < kLegCount; ++leg) {
    const int s = LegSide(leg), e = LegEnd(leg);
    const double c = ModelAngle(m, CoxaIndex(leg), angles[CoxaIndex(leg)]);
    const double f = Radians(ModelAngle(m, FemurIndex(leg), angles[FemurIndex(leg)]));
    const double t = Radians(ModelAngle(m, TibiaIndex(leg), angles[TibiaIndex(leg)]));
    const Vec3 hip = HipOf(m, leg);
    const Vec3 femurJoint = hip + RotateX(s * c, {0, s * m.coxa, 0});
    const Vec3 knee = femurJoint + RotateX(s * c, {e * m.femur * std::sin(f), 0, -m.femur * std::cos(f)});
    // The tibia's bend counts from the femur's line, so t = 0 is a straight leg; f = 30 and t = 50
    // degrees tilt the tibia 20 degrees back from straight down.
    const Vec3 foot = knee + RotateX(s * c, {e * m.tibia * std::sin(f - t), 0, -m.tibia * std::cos(f - t)});
    points.legs[leg] = {BendForLeg(leg, torso, hip), BendForLeg(leg, torso, femurJoint), BendForLeg(leg, torso, knee),
                        BendForLeg(leg, torso, foot)};
  }
  return points;
}

}  // namespace tavrik
