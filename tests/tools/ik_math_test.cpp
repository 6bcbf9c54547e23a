/*
 * Pins the two-link leg solution and its drawing to worked values. Inverse trigonometry comes
 * first, because a target out of reach shows up as an empty angle rather than a number. The
 * solution is then checked by running its angles forward to the foot. In the drawing tests,
 * lengths and joint angles pass through Segments and JointPoints to DrawIkLeg, which yields twips
 * or nothing.
 */
#include "kinematics/leg_plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/ik_drawing.h"

namespace tavrik {
namespace {

TEST(ArcTan2, FollowsTheCalculatorsOwnCases) {
  const double quarter = std::atan(1.0);
  const struct {
    double y, x, expected;
  } cases[] = {
      {0, -1, 0},  // not pi
      {1, 0, kIkPi / 2},
      {-1, 0, -kIkPi / 2},
      {0, 0, 0},
      {0, 1, 0},
      {1, 1, quarter},
      {-1, 1, -quarter},
      {1, -1, kIkPi - quarter},
      {-1, -1, -(kIkPi - quarter)},
  };
  // The comparison is exact, so even a last-bit rounding difference fails.
  for (const auto& c : cases) EXPECT_EQ(ArcTan2(c.y, c.x), c.expected) << c.y << ", " << c.x;
}

TEST(ArcCos, IsDefinedOnlyStrictlyInsideMinusOneToOne) {
  EXPECT_DOUBLE_EQ(*ArcCos(0), 2 * std::atan(1.0));
  EXPECT_NEAR(*ArcCos(0.5), std::acos(0.5), 1e-15);
  EXPECT_NEAR(*ArcCos(-0.999999), std::acos(-0.999999), 1e-9);
  for (double v : {1.0, -1.0, 1.0000001, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(ArcCos(v), std::nullopt) << v;
  }
}

TEST(LegSolution, ReachesTheTargetFromTheFemurJoint) {
  const IkTarget target{6, 4, 5.6, 4.2};
  EXPECT_NEAR(*HipAngle(target) * kRadiansToDegrees, 91.85, 0.005);
  EXPECT_NEAR(*KneeAngle(target) * kRadiansToDegrees + 270, 363.66, 0.005);

  // The foot lands on the target: femur along the hip angle, tibia bent by the knee angle.
  const double hip = *HipAngle(target);
  // Angles run from the z axis, hence sin for x and cos for z. Here 91.85 - 180 + 93.66 turns the
  // tibia to 5.51 degrees: x is 5.60 + 0.40, z is -0.18 + 4.18.
  const double turn = hip - kIkPi + *KneeAngle(target);
  EXPECT_NEAR(5.6 * std::sin(hip) + 4.2 * std::sin(turn), 6, 1e-9);
  EXPECT_NEAR(5.6 * std::cos(hip) + 4.2 * std::cos(turn), 4, 1e-9);
}

TEST(LegSolution, FailsWhereNoAngleExists) {
  const double huge = 1e200;
  const IkTarget failing[] = {
      {0, 0, 5.6, 4.2},            // on the femur joint
      {9.8 + 1e-9, 0, 5.6, 4.2},   // beyond femur + tibia
      {0, 1.4 - 1e-9, 5.6, 4.2},   // nearer than femur - tibia
      {3, 4, 0, 4.2},              // no femur
      {8, 4, 5.6, 0},              // no tibia
      {huge, huge, 5.6, 4.2},      // overflow
  };
  for (const auto& t : failing) {
    // One empty angle is enough to rule a target out, so a caller has to check both.
    EXPECT_FALSE(HipAngle(t) && KneeAngle(t)) << t.x << ", " << t.z << " F " << t.femur << " T " << t.tibia;
  }
  EXPECT_TRUE(HipAngle({9.79, 0, 5.6, 4.2}) && KneeAngle({9.79, 0, 5.6, 4.2}));
}

TEST(IkDrawing, PutsTheLegOnTheWindowToScale) {
  const LegLengths lengths;  // 2, 5.6, 4.2, 2
  const auto points = JointPoints(
      Segments(lengths, JointAngleFromDegrees(90), JointAngleFromDegrees(0), JointAngleFromDegrees(45)));
  EXPECT_NEAR(points[4].x, 2 + 5.6 + 2 * std::sqrt(0.5), 1e-6);  // the tarsus is computed ...
  const auto d = DrawIkLeg(points, IkDrawFrame{});
  ASSERT_TRUE(d);
  // The leg starts at (3500, 2500) with 150 twips per unit: coxa 2 gives 300, femur 5.6 gives 840,
  // tibia 4.2 gives 630 downwards.
  EXPECT_EQ(d->lnCoxa.x1, 3500);
  EXPECT_EQ(d->lnCoxa.y1, 2500);
  EXPECT_EQ(d->lnCoxa.x2, 3800);
  EXPECT_NEAR(d->lnFemur.x2, 3800 + 840, 1e-3);
  EXPECT_NEAR(d->lnFemur.y2, 2500, 1e-3);
  EXPECT_NEAR(d->lnTibia.y2, 2500 + 630, 1e-3);  // ... but not drawn
  // Markers are 150 twips across and centred on the joints.
  EXPECT_EQ(d->shTars.left, 3425);
  EXPECT_EQ(d->shTars.top, 2425);
  EXPECT_EQ(d->shCoxa.left, 3725);
  EXPECT_EQ(d->shFemur.left, d->lnFemur.x2 - 75);
  EXPECT_EQ(d->shTibia.top, d->lnTibia.y2 - 75);

  LegLengths vast;
  // At 150 twips per unit this femur would end near 4.5e40, past the largest float of about
  // 3.4e38.
  vast.FemurLength = 3e38f;
  const auto far = JointPoints(
      Segments(vast, JointAngleFromDegrees(90), JointAngleFromDegrees(0), JointAngleFromDegrees(0)));
  EXPECT_FALSE(DrawIkLeg(far, IkDrawFrame{}).has_value());
}

TEST(IkDrawing, TheGroundFollowsItsSlider) {
  // Ten twips per slider unit, counted from 2500, the height at which the leg starts.
  EXPECT_EQ(GroundHeight(100), 3500);
  EXPECT_EQ(GroundHeight(0), 2500);
  EXPECT_EQ(GroundHeight(-100), 1500);
  const TwipsLine g = GroundLine(3500);
  EXPECT_EQ(g.x1, 2500);
  EXPECT_EQ(g.x2, 6500);
  EXPECT_EQ(g.y1, 3500);
  EXPECT_EQ(g.y2, 3500);
}

}  // namespace
}  // namespace tavrik
