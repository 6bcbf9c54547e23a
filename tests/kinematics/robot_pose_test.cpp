/*
 * Checks the forward kinematics that turn thirteen joint angles into points in space. Poses
 * written as short angle lists go through ForwardKinematics, and the four feet are compared with
 * stored coordinates, first on the default body and then on one read from settings with turned
 * joints. A last test looks at the points between hip and foot, whose distances must equal the
 * segment lengths whatever the angles.
 */
#include "kinematics/robot_pose.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrik {
namespace {

// Pose angles in pose order: LF c f t, RF, RR, LR, torso.
JointAngles Angles(std::initializer_list<double> values) {
  // Zero-filled first, so a short list leaves the remaining joints at zero and an empty one is the
  // zero pose. The copy has no bound check: a list may hold at most as many values as JointAngles,
  // and the torso comes thirteenth.
  JointAngles a{};
  std::copy(values.begin(), values.end(), a.begin());
  return a;
}

// The feet must be listed in leg index order, since they are matched by position. The text in what
// names the failing pose in the output.
void ExpectFeet(const RobotModel& model, const JointAngles& angles, const std::array<Vec3, kLegCount>& feet,
                const char* what) {
  const RobotPoints points = ForwardKinematics(model, angles);
  for (int leg = 0; leg < kLegCount; ++leg) {
    const Vec3 f = points.legs[leg].foot;
    EXPECT_NEAR(f.x, feet[leg].x, 1e-4) << what << " leg " << leg;
    EXPECT_NEAR(f.y, feet[leg].y, 1e-4) << what << " leg " << leg;
    EXPECT_NEAR(f.z, feet[leg].z, 1e-4) << what << " leg " << leg;
  }
}

// The round cases can be worked by hand. At zero a foot lies at x = 22.4 / 2 = 11.2, y = 15.4 / 2
// + 2 = 9.7 and z = -(5.6 + 4.2) = -9.8. Tibia 90 alone gives x = 11.2 - 4.2 = 7.0 at z = -5.6.
TEST(ForwardKinematics, PutsTheFeetWhereTheModelsFormulasDo) {
  const RobotModel defaults;
  const struct {
    const char* what;
    JointAngles angles;
    std::array<Vec3, kLegCount> feet;  // LF, RF, RR, LR
  } cases[] = {
      {"all zero: straight down under the femur joints", Angles({}),
       {{{11.2, 9.7, -9.8}, {11.2, -9.7, -9.8}, {-11.2, -9.7, -9.8}, {-11.2, 9.7, -9.8}}}},
      {"femur 90 swings outward along the body, tibia 90 hangs the tibia down",
       Angles({0, 90, 90, 0, 90, 90, 0, 90, 90, 0, 90, 90}),
       {{{16.8, 9.7, -4.2}, {16.8, -9.7, -4.2}, {-16.8, -9.7, -4.2}, {-16.8, 9.7, -4.2}}}},
      {"tibia 90 alone turns the foot back towards the middle", Angles({0, 0, 90, 0, 0, 90, 0, 0, 90, 0, 0, 90}),
       {{{7.0, 9.7, -5.6}, {7.0, -9.7, -5.6}, {-7.0, -9.7, -5.6}, {-7.0, 9.7, -5.6}}}},
      {"coxa 90 lifts the leg out sideways on both sides", Angles({90, 0, 0, 90, 0, 0, 90, 0, 0, 90, 0, 0}),
       {{{11.2, 17.5, 2}, {11.2, -17.5, 2}, {-11.2, -17.5, 2}, {-11.2, 17.5, 2}}}},
      {"torso 90: the front half nose-down, the rear tail-down", Angles({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90}),
       {{{-9.8, 9.7, -11.2}, {-9.8, -9.7, -11.2}, {9.8, -9.7, -11.2}, {9.8, 9.7, -11.2}}}},
      {"a mixed pose with a torso bend", Angles({10, 30, 45, -12, 60, 20, 5, -40, 70, 15, 100, -30, 20}),
       {{{9.2530278029, 11.2162357017, -12.3324843479},
         {15.4634063080, -8.4052101665, -12.3343654002},
         {-2.5207600946, -9.9410764793, -3.7569153276},
         {-20.1204371399, 8.6814324652, -2.9977292000}}}},
      {"a crouch bent up at the torso", Angles({0, 45, 90, 0, 45, 90, 0, 45, 90, 0, 45, 90, -30}),
       {{{14.0216291602, 9.7, 0.0937248770},
         {14.0216291602, -9.7, 0.0937248770},
         {-14.0216291602, -9.7, 0.0937248770},
         {-14.0216291602, 9.7, 0.0937248770}}}},
  };
  for (const auto& c : cases) ExpectFeet(defaults, c.angles, c.feet, c.what);
}

TEST(ForwardKinematics, TurnsEachJointBySignAndOffsetOnTheSettingsBody) {
  const char* body = "[Options]\nCoxaLength=1.5\nFemurLength=6\nTibiaLength=5\n[Robot]\nBodyLength=20\nBodyWidth=10\n";
  ExpectFeet(ReadRobotModel(IniText(body)), Angles({}),
             {{{10, 6.5, -11}, {10, -6.5, -11}, {-10, -6.5, -11}, {-10, 6.5, -11}}}, "zero pose, own body");
  // Offset2 turns the LF femur, Offset6 the RF tibia, Offset10 the LR coxa and Offset13 the torso.
  // At the zero pose a sign has nothing to multiply, so that check sees the offsets alone; the
  // mixed pose brings in the signs.
  const RobotModel m = ReadRobotModel(IniText(
      QByteArray(body) + "Sign1=-1\nOffset2=10\nSign6=-1\nOffset6=5\nOffset10=-4\nSign13=-1\nOffset13=3\n"));
  ExpectFeet(m, Angles({}),
             {{{11.3268581250, 6.5, -11.4413672305},
               {8.9764141053, -6.5, -11.4664771147},
               {-9.4105998289, -6.5, -11.5082844447},
               {-9.4065260366, 5.7290248642, -11.5860170322}}},
             "zero pose, turned joints");
  ExpectFeet(m, Angles({10, 30, 45, -12, 60, 20, 5, -40, 70, 15, 100, -30, 20}),
             {{{15.6682441181, 4.8141413305, -5.3448038851},
               {20.4699682525, -5.5744288022, 1.5400038806},
               {-2.1840792650, -6.7458379835, -2.2021082757},
               {-17.5714621441, 5.6603906790, 10.0399452772}}},
             "mixed pose, turned joints");
}

TEST(ForwardKinematics, ChainsTheJointsAtTheirLengths) {
  const RobotModel m;
  const RobotPoints p = ForwardKinematics(m, Angles({7, 33, 51, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12}));
  const LegPoints& lf = p.legs[LF];
  const auto length = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); };
  EXPECT_NEAR(length(lf.hip, lf.femurJoint), m.coxa, 1e-12);
  EXPECT_NEAR(length(lf.femurJoint, lf.knee), m.femur, 1e-12);
  EXPECT_NEAR(length(lf.knee, lf.foot), m.tibia, 1e-12);
  // The torso bend turns the hips with their half of the body.
  EXPECT_NEAR(lf.hip.x, 11.2 * std::cos(Radians(12)), 1e-12);
  EXPECT_NEAR(lf.hip.z, -11.2 * std::sin(Radians(12)), 1e-12);
  // The halves turn opposite ways, so front and rear hips both sink by 11.2 * sin(12°), about
  // 2.33. Turning the body as one piece would raise the rear hip instead.
  EXPECT_NEAR(p.legs[LR].hip.z, -11.2 * std::sin(Radians(12)), 1e-12);
}

}  // namespace
}  // namespace tavrik
