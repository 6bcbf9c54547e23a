#include "kinematics/leg_reach.h"

#include <algorithm>
#include <cmath>

#include "kinematics/leg_plane.h"
#include "kinematics/robot_pose.h"

namespace tavrik {

namespace {

// The angle plus or minus whole turns that falls in (centre - 180, centre + 180].
double NearestTurn(double degrees, double centre) {
  double d = std::remainder(degrees - centre, 360.0);
  if (d <= -180) d += 360;
  return centre + d;
}

// A pose at a limit comes back from its own printed foot (4 decimals) a little beyond it.
constexpr double kLimitSlack = 0.005;

LegReach Refused(QString why) { return {std::nullopt, std::move(why)}; }

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

LegReach ReachFoot(const RobotModel& m, int leg, double torso, Vec3 target) {
  const QString outOfReach = QStringLiteral("out of reach");
  if (!Finite(target) || !std::isfinite(torso)) return Refused(outOfReach);
  const int s = LegSide(leg), e = LegEnd(leg);
  // Into the leg's half of the body, before the bend.
  const Vec3 d = BendForLeg(leg, -ModelAngle(m, kTorso, torso), target) - HipOf(m, leg);
  if (!Finite(d)) return Refused(outOfReach);

  // Across the body the leg is the coxa, then the femur-tibia plane reaching down by w.
  const double across = std::hypot(d.y, d.z);
  if (!(across >= m.coxa - kReachSlack) || !std::isfinite(across)) return Refused(outOfReach);
  const double w = across > m.coxa ? std::sqrt((across - m.coxa) * (across + m.coxa)) : 0.0;
  const double swing = Degrees(std::atan2(d.z, d.y) - std::atan2(-w, s * m.coxa));
  const auto plane = SolvePlane(e * d.x, w, m.femur, m.tibia);
  if (!plane) return Refused(outOfReach);

  const std::array<double, 3> model = {s * swing, Degrees(plane->femur), Degrees(plane->bend)};
  std::array<double, 3> pose{};
  for (int j = 0; j < 3; ++j) {
    const int logical = CoxaIndex(leg) + j;
    const ServoFact& servo = kServos[logical];
    const double angle = NearestTurn(PoseAngle(m, logical, model[j]), (servo.limitMin + servo.limitMax) / 2.0);
    if (!std::isfinite(angle)) return Refused(outOfReach);
    if (angle < servo.limitMin - kLimitSlack || angle > servo.limitMax + kLimitSlack) {
      return Refused(QStringLiteral("%1 would be %2, beyond %3..%4")
                         .arg(servo.name)
                         .arg(angle, 0, 'f', 1)
                         .arg(servo.limitMin)
                         .arg(servo.limitMax));
    }
    pose[j] = std::clamp<double>(angle, servo.limitMin, servo.limitMax);
  }
  return {pose, QString()};
}

}  // namespace tavrik
