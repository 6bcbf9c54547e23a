#include "kinematics/leg_reach.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/robot_pose.h"

namespace tavrik {
namespace {

RobotModel TurnedModel() {
  return ReadRobotModel(IniText(
      "[Options]\nCoxaLength=1.5\nFemurLength=6\nTibiaLength=5\n"
      "[Robot]\nBodyLength=20\nBodyWidth=10\nSign1=-1\nOffset2=10\nSign6=-1\nOffset6=5\nOffset10=-4\n"
      "Sign8=-1\nSign13=-1\nOffset13=3\n"));
}

// Every leg of every pose of a grid that spans the joints' limits: wherever the foot hangs below
// the femur joint with the tibia bent back (the solution the model picks), the foot's position
// gives the pose back.
TEST(ReachFoot, GivesThePoseBackFromItsOwnFoot) {
  for (const RobotModel& m : {RobotModel(), TurnedModel()}) {
    int checked = 0;
    for (double torso : {-45.0, 0.0, 20.0, 45.0}) {
      for (double c : {-15.0, -4.0, 0.0, 15.0}) {
        for (double f : {-70.0, -20.0, 0.0, 37.5, 90.0, 135.0}) {
          for (double t : {-80.0, 0.0, 10.0, 55.0, 100.0}) {
            for (int leg = 0; leg < kLegCount; ++leg) {
              JointAngles angles{};
              angles[kTorso] = torso;
              angles[CoxaIndex(leg)] = c;
              angles[FemurIndex(leg)] = f;
              angles[TibiaIndex(leg)] = t;
              const double mf = Radians(ModelAngle(m, FemurIndex(leg), f));
              const double mt = Radians(ModelAngle(m, TibiaIndex(leg), t));
              const double below = m.femur * std::cos(mf) + m.tibia * std::cos(mf - mt);
              if (mt < 0 || below <= 1e-3) continue;
              const Vec3 foot = ForwardKinematics(m, angles).legs[leg].foot;
              const LegReach r = ReachFoot(m, leg, torso, foot);
              ASSERT_TRUE(r.angles) << r.refusal.toStdString() << " leg " << leg << " " << c << " " << f << " " << t;
              EXPECT_NEAR((*r.angles)[0], c, 1e-4) << "leg " << leg << " torso " << torso << " " << f << " " << t;
              EXPECT_NEAR((*r.angles)[1], f, 1e-4) << "leg " << leg << " torso " << torso << " " << c << " " << t;
              EXPECT_NEAR((*r.angles)[2], t, 1e-4) << "leg " << leg << " torso " << torso << " " << c << " " << f;
              ++checked;
            }
          }
        }
      }
    }
    EXPECT_GT(checked, 600);  // the grid really reaches the joints' ends
  }
}

TEST(ReachFoot, RefusesWithTheReasonAndNeverGivesNaN) {
  const RobotModel plain;
  RobotModel offset;
  offset.offset[FemurIndex(LF)] = -100;  // model femur 41.2 is pose femur 141.2
  const auto footOf = [](const RobotModel& m, int leg, double c, double f, double t) {
    JointAngles a{};
    a[CoxaIndex(leg)] = c;
    a[FemurIndex(leg)] = f;
    a[TibiaIndex(leg)] = t;
    return ForwardKinematics(m, a).legs[leg].foot;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const RobotModel& model;
    int leg;
    Vec3 target;
    const char* refusal;
  } cases[] = {
      {plain, LF, {100, 0, 0}, "out of reach"},
      {plain, RR, {-11.2, -9.7, -9.8 - 2e-4}, "out of reach"},  // just beyond the stretched leg
      {plain, LF, {11.2, 7.7, 0}, "out of reach"},              // on the hip: nearer than the coxa
      {plain, LF, {11.2, 9.7, 0}, "out of reach"},              // on the femur joint
      {plain, LF, {std::nan(""), 0, -5}, "out of reach"},
      {plain, LR, {inf, 0, -5}, "out of reach"},
      {plain, LF, {1e300, 1e300, -1e300}, "out of reach"},
      {offset, LF, footOf(offset, LF, 0, 141.2, 0), "LF femur would be 141.2, beyond -70..135"},
      {plain, LF, footOf(plain, LF, 20, 10, 20), "LF coxa would be 20.0, beyond -15..15"},
      {plain, RR, footOf(plain, RR, 0, 0, 110), "RR tibia would be 110.0, beyond -80..100"},
      {plain, RF, footOf(plain, RF, -17.26, 0, 0), "RF coxa would be -17.3, beyond -15..15"},
  };
  for (const auto& c : cases) {
    const LegReach r = ReachFoot(c.model, c.leg, 0, c.target);
    EXPECT_FALSE(r.angles) << c.refusal;
    EXPECT_EQ(r.refusal.toStdString(), c.refusal);
  }
  // A sweep through space and the torso's range: an answer is finite or refused with a reason.
  for (double x = -30; x <= 30; x += 2.5) {
    for (double y = -20; y <= 20; y += 2.5) {
      for (double z = -15; z <= 5; z += 2.5) {
        for (int leg = 0; leg < kLegCount; ++leg) {
          const LegReach r = ReachFoot(plain, leg, x, {x, y, z});
          if (!r.angles) {
            EXPECT_FALSE(r.refusal.isEmpty());
            continue;
          }
          for (double a : *r.angles) EXPECT_TRUE(std::isfinite(a)) << x << " " << y << " " << z;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavrik
