#pragma once
// One cycle of a walk as a list of poses: the body travels a stride and turns at constant speed, so
// in the body frame the stance feet, fixed on the ground, move back (and turn back about the point
// the body turns round) while the swinging feet go forward on an arc; each sample is solved with
// the leg IK. The creep also shifts the body sideways so that the centre of mass stays inside the
// three feet on the ground.

#include <QString>
#include <vector>

#include "kinematics/robot_model.h"
#include "servo/pose.h"

namespace tavrik {

enum class GaitKind { Creep, Trot };

struct GaitParameters {
  GaitKind kind = GaitKind::Trot;
  double stride = 3;   // how far the body travels per cycle; negative walks backward
  double lift = 1.5;   // how high a swinging foot rises above the ground
  double height = 8;   // ground to body origin
  double width = 0;    // sideways foot offset beyond the coxa
  int samples = 16;    // poses per cycle
  double margin = 0.5; // creep: the least distance of the centre of mass inside the support
  double turn = 0;     // degrees the body turns per cycle, positive to the left
};

// The parameters that work for the default robot.
GaitParameters DefaultGait(GaitKind kind);

// The part of the cycle a leg spends in the air (1 - duty factor).
double SwingFraction(GaitKind kind);
// Where in the cycle (0..1) the leg lifts off.
double SwingStart(GaitKind kind, int leg);

struct GaitCycle {
  std::vector<Pose> poses;  // empty when refused
  QString error;            // "sample 7: LF femur would be 141.2, beyond -70..135"
  double smallestMargin = 0;  // the least stability margin over the cycle's poses
};

// Samples are numbered from 1 in the messages. The six servos beyond the legs and torso stay 0.
GaitCycle GenerateGait(const RobotModel& model, const GaitParameters& parameters);

}  // namespace tavrik
