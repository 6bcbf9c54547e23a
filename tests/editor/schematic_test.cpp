/*
 * Pins down the numbers that the schematic drawing and its small input helpers return. The
 * schematic tests start from a fresh model, change it through DrawLeg or DrawHead, and compare
 * line ends and shape positions with coordinates worked out by hand, y growing downwards. The
 * later tests feed plain values to the drawing pad, step text, wheel and CogTarget functions,
 * where the pad's pen is the one state carried from call to call.
 */
#include "editor/schematic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/pose_commands.h"

namespace tavrik {
namespace {

// A schematic after the start-up drawing, with one leg redrawn.
struct Drawn {
  SchematicModel model = InitialSchematic();
  SchematicAnchors anchors = DefaultAnchors();
  // One call redraws the leg, torso and tail together, so leaving out torso or tail draws that
  // part at 0 instead of keeping its last angle.
  void Leg(int p, double femur, double tibia, float torso = 0, float tail = 0) {
    DrawLeg(model, anchors, DrawLengths{}, p, femur, tibia, torso, tail);
  }
};

void ExpectLine(const LineElement& line, double x1, double y1, double x2, double y2, double tolerance = 0) {
  EXPECT_NEAR(line.x1, x1, tolerance);
  EXPECT_NEAR(line.y1, y1, tolerance);
  EXPECT_NEAR(line.x2, x2, tolerance);
  EXPECT_NEAR(line.y2, y2, tolerance);
}

// The femur is 400 long and the tibia 300. Angle 0 points down, and the tibia's direction is femur
// minus tibia: for RR that is 0 - 90 = -90, so x goes from 2700 to 2700 - 300 = 2400 while y stays
// at 1200.
TEST(Schematic, LegLinesFollowFemurAndTibiaAngles) {
  Drawn d;
  d.Leg(LF, 90, 0);  // knee swung to the right, straight on
  ExpectLine(d.model.lnFemur[LF], 3800, 2400, 4200, 2400);
  ExpectLine(d.model.lnTibia[LF], 4200, 2400, 4500, 2400);

  d.Leg(RR, 0, 90);  // femur hangs, tibia turned back to the left
  ExpectLine(d.model.lnFemur[RR], 2700, 800, 2700, 1200);
  ExpectLine(d.model.lnTibia[RR], 2700, 1200, 2400, 1200);

  d.Leg(RF, 0, 0);
  ExpectLine(d.model.lnFemur[RF], 2700, 2400, 2700, 2800);
  ExpectLine(d.model.lnTibia[RF], 2700, 2800, 2700, 3100);
}

// The sine or cosine of an infinity or NaN is NaN and would spread into the coordinates, so the
// expected lines are those of angle 0.
TEST(Schematic, AnAngleThatIsNoFiniteNumberIsDrawnAsZero) {
  Drawn d;
  d.Leg(LF, HUGE_VAL, -HUGE_VAL, NAN, NAN);
  ExpectLine(d.model.lnFemur[LF], 3800, 2400, 3800, 2800);
  ExpectLine(d.model.lnTibia[LF], 3800, 2800, 3800, 3100);
  ExpectLine(d.model.lnTorso[0], 9400, 1650, 9200, 1650);
  ExpectLine(d.model.lnTail, 10400, 1650, 10100, 1650);
  DrawHead(d.model, NAN);
  ExpectLine(d.model.Line1, 7940, 1980, 6820, 1980);
}

TEST(Schematic, LegEndsAreRoundedToTwoDecimals) {
  Drawn d;
  d.Leg(LR, 30, 0);
  // 400 sin 30 = 200.0000000000 and 400 cos 30 = 346.410161...
  ExpectLine(d.model.lnFemur[LR], 3800, 800, 4000, 1146.41);
  // The tibia has to start at the rounded knee, or the two lines would no longer share a point.
  EXPECT_EQ(d.model.lnTibia[LR].x1, d.model.lnFemur[LR].x2);
}

TEST(Schematic, JointMarkersAndBlueFrameGoToTheLegDrawnLast) {
  Drawn d;
  for (int leg = 0; leg < 4; ++leg) d.Leg(leg, 0, 0);
  EXPECT_EQ(d.model.shFocus[LR].colour, FrameColour::Blue);
  d.Leg(LF, 90, 0);
  for (int leg = 0; leg < 4; ++leg) {
    EXPECT_EQ(d.model.shFocus[leg].colour, leg == LF ? FrameColour::Blue : FrameColour::Black) << leg;
  }
  EXPECT_EQ(d.model.shFocus[LF].box.left, 3240);
  EXPECT_EQ(d.model.shFocus[RR].box.height, 1575);
  // The joints lie at x 3800, 4200 and 4500 with y 2400; each marker starts 50 to the left of its
  // joint and 50 above it.
  const ShapeElement expected[] = {{3750, 2350, 105, 105}, {4150, 2350, 105, 105}, {4450, 2350, 105, 105}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.model.Shape1[i].left, expected[i].left) << i;
    EXPECT_EQ(d.model.Shape1[i].top, expected[i].top) << i;
    EXPECT_EQ(d.model.Shape1[i].width, 105);
  }
}

// Each torso half is 200 long and turns about (9200, 1650): at 30 degrees its outer end is 200 cos
// 30 = 173.205 sideways and 200 sin 30 = 100 lower. The tail is 300 long and goes up instead: 300
// sin 45 = 212.13, so y is 1437.87.
TEST(Schematic, TorsoBendsAtTheCentreAndTailRisesWithItsAngle) {
  Drawn d;
  d.Leg(LF, 0, 0, 30, 0);
  ExpectLine(d.model.lnTorso[0], 9373.205, 1750, 9200, 1650, 0.001);
  ExpectLine(d.model.lnTorso[1], 9200, 1650, 9026.795, 1750, 0.001);
  d.Leg(LF, 0, 0, -30, 0);
  EXPECT_NEAR(d.model.lnTorso[0].y1, 1550, 1e-9);
  EXPECT_NEAR(d.model.lnTorso[1].y2, 1550, 1e-9);
  d.Leg(LF, 0, 0, 0, 0);
  ExpectLine(d.model.lnTorso[0], 9400, 1650, 9200, 1650);
  ExpectLine(d.model.lnTail, 10400, 1650, 10100, 1650);
  d.Leg(LF, 0, 0, 0, 45);
  ExpectLine(d.model.lnTail, 10312.13, 1437.87, 10100, 1650, 0.005);
}

// The start-up head differs from what DrawHead gives for 0, so both are checked. The side edges
// stay upright and shift on a circle of radius 50: the right one has x 7890 + 50 cos 0 = 7940, and
// y 1275 + 50 sin 90 = 1325.
TEST(Schematic, HeadOutlineTiltsWithTheAngle) {
  SchematicModel model = InitialSchematic();
  ExpectLine(model.Line1, 7890, 1980, 6840, 1980);
  EXPECT_EQ(model.Shape2.left, 7035);

  DrawHead(model, 0);
  ExpectLine(model.Line1, 7940, 1980, 6820, 1980);
  ExpectLine(model.Line2, 7940, 1275, 6775, 1290);
  ExpectLine(model.Line3, 6820, 1275, 6820, 1980);
  ExpectLine(model.Line4, 7940, 1275, 7940, 1980);
  EXPECT_EQ(model.Shape2.left, 7040);
  EXPECT_EQ(model.Shape3.left, 7480);
  EXPECT_EQ(model.Shape2.top, 1410);
  EXPECT_EQ(model.Shape3.top, 1410);

  DrawHead(model, 90);  // right edge down by 50, left edge up by 50
  ExpectLine(model.Line4, 7890, 1325, 7890, 2030, 1e-9);
  ExpectLine(model.Line3, 6870, 1225, 6870, 1930, 1e-9);
  EXPECT_NEAR(model.Shape2.top, 1405, 1e-9);
  EXPECT_NEAR(model.Shape3.top, 1415, 1e-9);
}

TEST(DrawingPad, PenRunsThroughBothCornersAndStaysAtTheEnd) {
  PadPoint pen;
  PadStroke first = DrawPadLines(pen, 0, 0);
  EXPECT_EQ(first.points[0], (PadPoint{0, 0}));
  EXPECT_EQ(first.points[1], (PadPoint{200, 0}));
  EXPECT_EQ(first.points[2], (PadPoint{0, 200}));
  EXPECT_EQ(pen, (PadPoint{0, 200}));

  // Halves round to the even neighbour: 5/2 -> 2, 7/2 -> 4.
  PadStroke next = DrawPadLines(pen, 7, 5);
  EXPECT_EQ(next.points[0], (PadPoint{0, 200}));
  EXPECT_EQ(next.points[1], (PadPoint{200, 2}));
  EXPECT_EQ(next.points[2], (PadPoint{4, 200}));
  EXPECT_EQ(pen, (PadPoint{4, 200}));
}

// Both borders belong to the square: 0 and 255 draw, -1 and 255.5 do not.
TEST(DrawingPad, OnlyTheLeftButtonInsideTheSquareDraws) {
  const struct {
    bool left;
    double x, y;
    bool draws;
  } cases[] = {{true, 0, 0, true},      {true, 255, 255, true}, {true, 300, 10, false}, {true, 10, 255.5, false},
               {true, -1, 10, false},   {false, 10, 10, false}};
  for (const auto& c : cases) EXPECT_EQ(PadMoveDraws(c.left, c.x, c.y), c.draws) << c.x << "," << c.y;
}

// Text after the leading number is ignored, but an exponent is read: 1e9 is too large, not 1.
// Halves go to the even neighbour, and values past 32767 give no step instead of wrapping.
TEST(StepBoxes, TextGivesAStepOnlyWithinOneTo32767) {
  const struct {
    const char* text;
    std::optional<int16_t> step;
  } cases[] = {{"2.5", 2},          {"3.5", 4},           {"7x", 7},        {"5", 5},       {" 12", 12},
               {"32767", 32767},    {"1", 1},             {"0.5", std::nullopt},               {"1.5", 2},
               {"0", std::nullopt}, {"x7", std::nullopt}, {"-3", std::nullopt}, {"32768", std::nullopt},
               {"99999", std::nullopt}, {"1e9", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(StepFromText(c.text), c.step) << c.text;
  EXPECT_EQ(UsableStep(0), 1);
  EXPECT_EQ(UsableStep(-4), 1);
  EXPECT_EQ(UsableStep(9), 9);
}

// The sign of the distance counts, not its size: 1 and 360 both add one degree, and 0 leaves the
// value alone.
TEST(WheelStepping, OneDegreeWithinTheLimits) {
  const struct {
    int value, distance, expected;
  } cases[] = {{10, 120, 11}, {10, 360, 11}, {10, -120, 9}, {10, -480, 9}, {15, 120, 15},
               {-15, -120, -15}, {-15, 120, -14}, {10, 0, 10}, {10, 1, 11}};
  for (const auto& c : cases) EXPECT_EQ(WheelStep(c.value, -15, 15, c.distance), c.expected) << c.value << " " << c.distance;
}

// The negation comes before the limiting: -90 on LR becomes 90, which fits -70..135. Limiting
// first would give 70.
TEST(CogTargets, FrontTakesTheValueRearItsNegationWithinLimits) {
  EXPECT_EQ(CogTarget(10, LF, -15, 15), 10);
  EXPECT_EQ(CogTarget(10, RF, -15, 15), 10);
  EXPECT_EQ(CogTarget(10, RR, -15, 15), -10);
  EXPECT_EQ(CogTarget(10, LR, -15, 15), -10);
  EXPECT_EQ(CogTarget(45, LF, -15, 15), 15);
  EXPECT_EQ(CogTarget(90, RR, -70, 135), -70);
  EXPECT_EQ(CogTarget(-90, LR, -70, 135), 90);
}

}  // namespace
}  // namespace tavrik
