/*
 * Checks how one step of a sequence is split into short moves that follow a curve. StepCurve gives
 * the pose at a fraction of the step, Convert turns it into pulses, ChangedServos picks what
 * differs from the pulses before, and SubMoveCommand writes the text. PlanStepMoves ties these
 * together and chooses the number of moves from the duration and the line speed. The tests take
 * the parts in that order, so a failure in an early one can explain failures in the planning
 * tests.
 */
#include "servo/sub_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "servo/calibration.h"
#include "servo/ssc_commands.h"
#include "servo/ssc_decode.h"
#include "servo/wire_pace.h"

namespace tavrik {
namespace {

const Calibration kDefaults = DefaultCalibration();
// Has the one-argument form PlanStepMoves takes for its conversion, with the default calibration
// bound in.
PulseOutputs Convert(const Pose& pose) { return CalculateAllPWM(pose, kDefaults); }

// DecodeCommand expects the text without its end character; a text that lacks it is returned
// unchanged.
std::string WithoutEnd(std::string command) {
  if (command.ends_with(kCommandEnd)) command.pop_back();
  return command;
}

Pose AllAt(float degrees) {
  Pose pose;
  for (int i = 0; i < kServoCount; ++i) pose.at(i) = degrees;
  return pose;
}

// The quarter values come from the curves' polynomials at s = 0.25. Smooth, 3s^2 - 2s^3, gives
// 0.1875 - 0.03125 = 0.15625. Minimum jerk, 10s^3 - 15s^4 + 6s^5, gives 0.103515625.
TEST(MotionCurve, EasingsStartAndEndAtRestWhereTheyShould) {
  const struct {
    MotionKind kind;
    double quarter;  // the fraction covered at a quarter of the time
    bool restsAtEnds;
  } cases[] = {
      {MotionKind::Linear, 0.25, false},
      {MotionKind::Smooth, 0.15625, true},
      {MotionKind::MinimumJerk, 0.103515625, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(MotionKindName(c.kind)));
    EXPECT_DOUBLE_EQ(Eased(c.kind, 0), 0);
    EXPECT_DOUBLE_EQ(Eased(c.kind, 1), 1);
    EXPECT_DOUBLE_EQ(Eased(c.kind, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(Eased(c.kind, 0.25), c.quarter);
    const double h = 1e-6;
    // The distance covered in a tiny time h, divided by h, is the speed at the end of the curve.
    // For Smooth it is about 3h, or 0.000003, well under the bound; for Linear it is 1.
    EXPECT_EQ(Eased(c.kind, h) / h < 1e-3, c.restsAtEnds);
    EXPECT_EQ((1 - Eased(c.kind, 1 - h)) / h < 1e-3, c.restsAtEnds);
    for (double s = 0; s < 1; s += 0.01) EXPECT_LE(Eased(c.kind, s), Eased(c.kind, s + 0.01));
  }
  // Relies on the kinds being numbered from 0 without gaps; a kind whose name does not parse back
  // fails here.
  for (int k = 0; k < kMotionKindCount; ++k) {
    const auto kind = static_cast<MotionKind>(k);
    EXPECT_EQ(ParseMotionKind(MotionKindName(kind)), kind);
  }
  EXPECT_FALSE(ParseMotionKind("jerky"));
}

TEST(MotionCurve, ThroughPassesTheStepsWithTheSameSpeedOnBothSidesAndStaysWithinLimits) {
  // Femur LF (index 1) through 0, 20, 50, 30.
  Pose p0, p1, p2, p3;
  p1.at(1) = 20;
  p2.at(1) = 50;
  p3.at(1) = 30;
  // The poses are given as start, end, the one before and the one after. The first curve has none
  // before it, and both share p1, where their speeds must agree.
  const StepCurve first{MotionKind::Through, p0, p1, std::nullopt, p2};
  const StepCurve second{MotionKind::Through, p1, p2, p0, p3};
  EXPECT_FLOAT_EQ(first.At(0).at(1), 0);
  EXPECT_FLOAT_EQ(first.At(1).at(1), 20);
  EXPECT_FLOAT_EQ(second.At(1).at(1), 50);
  const double h = 1e-4;
  // Compares the speed just before p1, taken from the first curve, with the speed just after it,
  // taken from the second. The tolerance allows for bending within h and for rounding.
  EXPECT_NEAR((first.At(1).at(1) - first.At(1 - h).at(1)) / h, (second.At(h).at(1) - second.At(0).at(1)) / h, 0.05);
  EXPECT_NEAR((first.At(h).at(1) - first.At(0).at(1)) / h, 0, 0.05);  // starts at rest without a step before

  // A cubic overshoots near a limit; the servo never gets past it.
  Pose nearMax = AllAt(0), atMax;
  for (int i = 0; i < kServoCount; ++i) atMax.at(i) = kServos[i].limitMax;
  // The step before lies at -60, so the curve already has speed when it sets off for the maximum.
  const StepCurve overshoot{MotionKind::Through, nearMax, atMax, AllAt(-60), nearMax};
  for (double s = 0; s <= 1; s += 0.05) {
    for (int i = 0; i < kServoCount; ++i) EXPECT_LE(overshoot.At(s).at(i), kServos[i].limitMax);
  }
}

TEST(SubMoveCommand, NamesOnlyChangedServosAndAllOnTheFirstCommand) {
  PulseOutputs before = Convert(Pose{});
  Pose moved;
  moved.CoxaAngle[RF] = 10;  // channel 25
  moved.TailAngle = -10;
  const PulseOutputs after = Convert(moved);

  // With no earlier pulses to compare with, all servos count as changed and the text equals a full
  // group move.
  EXPECT_EQ(SubMoveCommand(after, ChangedServos(after, std::nullopt), 20), GroupMoveCommand(after, 20));
  const DecodedCommand changed = DecodeCommand(WithoutEnd(SubMoveCommand(after, ChangedServos(after, before), 20)));
  ASSERT_EQ(changed.moves.size(), 2u);
  // Searched for rather than indexed, so the order of the two servos in the command is left open.
  // Index 3 is the right front coxa, on channel 25.
  EXPECT_NE(std::find(changed.moves.begin(), changed.moves.end(), ChannelPulse{25, after.pwm[3]}), changed.moves.end());
  EXPECT_NE(std::find(changed.moves.begin(), changed.moves.end(), ChannelPulse{kServos[kTail].channel, after.pwm[kTail]}),
            changed.moves.end());
  EXPECT_EQ(changed.moveTime, 20);
  EXPECT_TRUE(changed.warnings.empty());
  // Nothing changed: one servo is named where it is, so the command still paces the wire.
  EXPECT_EQ(SubMoveCommand(before, ChangedServos(before, before), 20), "#28 P1522T20 \r");
}

// A byte takes ten bits on the line. At 9600 baud 20 bytes need 20.83 ms; with the extra
// millisecond that is 21.83, rounded up to 22. The result does not go below 20 ms, and a baud rate
// of 0 gives just that.
TEST(SubMovePeriod, IsOneServoFrameOrTheWireTimePlusAMillisecond) {
  const struct {
    std::size_t bytes;
    qint64 baud;
    int periodMs;
  } cases[] = {
      {143, 115200, 20},  // 12.4 ms on the line
      {143, 9600, 150},   // 149 ms
      {20, 9600, 22},     // 20.8 ms
      {18, 9600, 20},     // 18.75 ms
      {143, 0, 20},       // no line
  };
  for (const auto& c : cases) EXPECT_EQ(SubMovePeriodMs(c.bytes, c.baud), c.periodMs) << c.bytes << " @ " << c.baud;
}

// One planning case; commands is the number of sub-moves expected.
struct PlanCase {
  MotionKind kind;
  int durationMs;
  qint64 baud;
  std::size_t commands;
};

// The count is the duration divided by the period, rounded down, and the last move takes what is
// left. 410 ms in periods of 20 gives 20 moves, 19 of 20 ms and one of 30. Fewer than two periods
// leaves a single move.
TEST(PlanStepMoves, EasesInPeriodsLandsOnTheStepAndGoesWholeWhenTooShort) {
  const Pose from{}, to = AllAt(10);
  const PulseOutputs target = Convert(to);
  const PlanCase cases[] = {
      {MotionKind::Smooth, 400, 115200, 20},    // 20 periods of 20 ms
      {MotionKind::Linear, 410, 115200, 20},    // the last takes 30 ms
      {MotionKind::MinimumJerk, 39, 115200, 1}, // under two frames: whole
      {MotionKind::Smooth, 400, 9600, 2},       // 150 ms, then 250 ms
      {MotionKind::Smooth, 299, 9600, 1},       // under two periods: whole
      {MotionKind::Smooth, 0, 115200, 1},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(std::string(MotionKindName(c.kind)) + " " + std::to_string(c.durationMs) + " @ " +
                 std::to_string(c.baud));
    const StepCurve curve{c.kind, from, to, std::nullopt, std::nullopt};
    const std::vector<SubMove> moves = PlanStepMoves(curve, target, c.durationMs, c.baud, std::nullopt, Convert);
    ASSERT_EQ(moves.size(), c.commands);
    int total = 0;
    for (const SubMove& move : moves) {
      total += move.timeMs;
      // No sub-move asks for less time than its bytes take on the line.
      if (c.commands > 1) {
        // Left out for a whole move, which keeps its given duration even when that is 0.
        EXPECT_GE(move.timeMs * 1000LL, WireTimeUs(move.command.size(), c.baud) + 1000);
      }
    }
    EXPECT_EQ(total, c.durationMs);
    // The last move must carry exactly the step's own pulses, so that rounding along the curve
    // leaves no remainder.
    EXPECT_EQ(moves.back().pulses.pwm, target.pwm);
    if (c.commands == 1) {
      EXPECT_EQ(moves.front().command, GroupMoveCommand(target, static_cast<int16_t>(c.durationMs)));
    }
  }
}

// The starting pulses are passed in, so even the first command names just the one servo. 200 ms at
// 20 ms each makes ten moves.
TEST(PlanStepMoves, EachSubMoveNamesWhatChangedSinceTheOneBefore) {
  Pose to;
  to.FemurAngle[LF] = 40;  // one servo moves
  const StepCurve curve{MotionKind::Smooth, Pose{}, to, std::nullopt, std::nullopt};
  const PulseOutputs start = Convert(Pose{});
  const std::vector<SubMove> moves = PlanStepMoves(curve, Convert(to), 200, 115200, start, Convert);
  ASSERT_EQ(moves.size(), 10u);
  PulseOutputs last = start;
  for (const SubMove& move : moves) {
    const DecodedCommand decoded = DecodeCommand(WithoutEnd(move.command));
    ASSERT_EQ(decoded.moves.size(), 1u) << move.command;
    EXPECT_EQ(decoded.moveTime, 20);
    EXPECT_NE(move.pulses.pwm, last.pwm);
    last = move.pulses;
  }
  // Eased: the middle sub-moves cover more than the first and the last.
  const auto step = [&](std::size_t i) {
    // Index 1 is the left front femur; the first move is measured from the starting pulses.
    return std::abs(moves[i].pulses.pwm[1] - (i == 0 ? start.pwm[1] : moves[i - 1].pulses.pwm[1]));
  };
  // On the Smooth curve the first and last tenth of the time cover 0.028 of the way each, the
  // sixth 0.648 - 0.5 = 0.148.
  EXPECT_LT(step(0), step(5));
  EXPECT_LT(step(9), step(5));
}

}  // namespace
}  // namespace tavrik
