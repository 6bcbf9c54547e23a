/*
 * Checks the balance calculation in two layers. StabilityMargin is compared with distances worked
 * out by hand: positive inside the support, 0 on its edge and negative outside. BalanceOf is then
 * given foot positions, first typed in and later taken from ForwardKinematics, to see which feet
 * it counts as grounded and what margin follows.
 */
#include "kinematics/balance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrik {
namespace {

// The feet may come in any order, repeat, lie in a row or fall inside the others; the outer shape
// alone counts. In the last case (0, -1) changes nothing: the nearest edge is 2x + y = 2, at 2 /
// sqrt(5) from the origin.
TEST(StabilityMargin, IsTheSignedDistanceToTheSupport) {
  const std::vector<GroundPoint> square = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};  // any order
  const std::vector<GroundPoint> triangle = {{0, 0}, {4, 0}, {0, 3}};
  const struct {
    const char* what;
    std::vector<GroundPoint> feet;
    GroundPoint com;
    double margin;
  } cases[] = {
      {"square, centre", square, {0, 0}, 1},
      {"square, off centre", square, {0.5, -0.25}, 0.5},
      {"square, on an edge", square, {1, 0.3}, 0},
      {"square, outside an edge", square, {3, 0}, -2},
      {"square, outside a corner", square, {3, 3}, -std::sqrt(8.0)},
      {"triangle, inside near the slope", triangle, {2, 1}, 0.4},  // to 3x + 4y = 12: |6 + 4 - 12| / 5
      {"triangle, beyond the slope", triangle, {4, 3}, -2.4},
      {"two feet: minus the distance to the segment", {{-1, 0}, {1, 0}}, {0, 0.5}, -0.5},
      {"two feet: beyond an end", {{-1, 0}, {1, 0}}, {4, 4}, -5},
      {"two feet: on the segment", {{-1, 0}, {1, 0}}, {0.25, 0}, 0},
      {"three feet in a row support as a segment", {{-1, 0}, {0, 0}, {1, 0}}, {0, -2}, -2},
      {"one foot", {{3, 4}}, {0, 0}, -5},
      {"one foot, twice", {{3, 4}, {3, 4}}, {0, 0}, -5},
      {"four feet, one inside the others", {{-2, -2}, {2, -2}, {0, 2}, {0, -1}}, {0, 0}, 0.8 * std::sqrt(5.0) / 2},
  };
  for (const auto& c : cases) EXPECT_NEAR(StabilityMargin(c.com, c.feet), c.margin, 1e-12) << c.what;
  // Without feet there is no support at all. Equality is used because subtracting two infinities
  // gives NaN.
  EXPECT_EQ(StabilityMargin({0, 0}, {}), -std::numeric_limits<double>::infinity());
}

TEST(BalanceOf, PutsTheFeetNearTheLowestOnTheGround) {
  RobotPoints p;
  // Heights above the lowest foot are 0, 0.04, 0.06 and 0; the 0.06 of RR is already too much to
  // count as grounded.
  const double z[] = {-10, -9.96, -9.94, -10.0};
  const GroundPoint xy[] = {{10, 10}, {10, -10}, {-10, -10}, {-10, 10}};
  for (int leg = 0; leg < kLegCount; ++leg) p.legs[leg].foot = {xy[leg].x, xy[leg].y, z[leg]};
  RobotModel m;
  m.comX = -5;
  m.comY = -1;
  const Balance b = BalanceOf(m, p);
  EXPECT_EQ(b.groundZ, -10);
  EXPECT_EQ(b.onGround, (std::array<bool, kLegCount>{true, true, false, true}));
  EXPECT_EQ(b.support.size(), 3u);
  EXPECT_EQ(b.com.x, -5);
  // Triangle LF, RF, LR; its long edge runs from (10, -10) to (-10, 10): x + y = 0.
  EXPECT_NEAR(b.margin, -6 / std::sqrt(2.0), 1e-12);
}

TEST(BalanceOf, OfPosesStandingAndWithALegLifted) {
  const RobotModel m;
  JointAngles standing{};
  EXPECT_NEAR(BalanceOf(m, ForwardKinematics(m, standing)).margin, 9.7, 1e-9);
  JointAngles lifted{};
  lifted[FemurIndex(LF)] = 90;
  lifted[TibiaIndex(LF)] = 90;
  const Balance b = BalanceOf(m, ForwardKinematics(m, lifted));
  EXPECT_EQ(b.onGround, (std::array<bool, kLegCount>{false, true, true, true}));
  EXPECT_NEAR(b.margin, 0, 1e-9);  // the centre lies on the diagonal from RF to LR
  RobotModel back = m;
  // The feet stand 22.4 by 19.4 apart, so moving 1 along x changes the distance to the diagonal by
  // 19.4 / 29.63, about 0.65.
  back.comX = -1;  // towards the rear corner: inside, by its distance to that diagonal
  EXPECT_NEAR(BalanceOf(back, ForwardKinematics(back, lifted)).margin, 19.4 / std::hypot(22.4, 19.4), 1e-9);
}

}  // namespace
}  // namespace tavrik
