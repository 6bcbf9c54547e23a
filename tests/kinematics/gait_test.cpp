/*
 * Checks generated walks from the outside: each pose goes back through ForwardKinematics, and the
 * resulting foot positions are compared with what the stride, turn, height and lift demand.
 * WalkCases and TurnCases pair parameters with the samples at which each leg should be airborne,
 * and InAir looks these up. A cycle is a loop, so the sample after the last is the first. The
 * closing tests cover servo limits, repeatability and the error texts.
 */
#include "kinematics/gait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kinematics/balance.h"
#include "kinematics/robot_pose.h"

namespace tavrik {
namespace {

// The samples (0-based) at which each leg is in the air: first..last, cyclically.
struct Airborne {
  int leg, first, last;
};

// The air list is worked out by hand from the gait's timing, so it has to be redone when the kind
// or sample count of a case changes.
struct WalkCase {
  const char* what;
  GaitParameters parameters;
  std::vector<Airborne> air;
};

GaitParameters With(GaitKind kind, double stride, int samples, double width = 0) {
  GaitParameters p = DefaultGait(kind);
  p.stride = stride;
  p.samples = samples;
  p.width = width;
  return p;
}

// A foot still touches the ground at the samples of lift-off and touch-down, so the air range lies
// strictly between them. For the 12-sample trot a swing lasts 6 samples: up at 0, down at 6,
// airborne 1..5. For the 40-sample creep LR leaves at 0.1 * 40 = 4 and lands at 12, airborne
// 5..11.
std::vector<WalkCase> WalkCases() {
  return {
      {"trot, defaults", DefaultGait(GaitKind::Trot), {{LF, 1, 7}, {RR, 1, 7}, {RF, 9, 15}, {LR, 9, 15}}},
      {"trot backward, wider", With(GaitKind::Trot, -2, 12, 1), {{LF, 1, 5}, {RR, 1, 5}, {RF, 7, 11}, {LR, 7, 11}}},
      // Lift-offs at 0.1, 0.3, 0.6, 0.8 of the cycle, each swing 0.2 of it.
      {"creep, defaults", DefaultGait(GaitKind::Creep), {{LR, 3, 5}, {LF, 7, 9}, {RR, 13, 15}, {RF, 17, 19}}},
      {"creep, finer and backward", With(GaitKind::Creep, -2, 40),
       {{LR, 5, 11}, {LF, 13, 19}, {RR, 25, 31}, {RF, 33, 39}}},
  };
}

GaitParameters Turning(GaitKind kind, double stride, double turn) {
  GaitParameters p = DefaultGait(kind);
  p.stride = stride;
  p.turn = turn;
  return p;
}

// Takes the air lists of the two default cases by position, so those must stay at 0 and 2 in
// WalkCases. They fit because Turning keeps the default sample count.
std::vector<WalkCase> TurnCases() {
  const std::vector<Airborne> trot = WalkCases()[0].air, creep = WalkCases()[2].air;
  return {
      {"trot turning left on the spot", Turning(GaitKind::Trot, 0, 20), trot},
      {"trot turning left while walking", Turning(GaitKind::Trot, 2, 20), trot},
      {"trot turning right backward", Turning(GaitKind::Trot, -2, -30), trot},
      {"creep turning left on the spot", Turning(GaitKind::Creep, 0, 10), creep},
      {"creep turning right while walking", Turning(GaitKind::Creep, 2, -12), creep},
  };
}

// Compares without wrapping, so an entry needs first <= last.
bool InAir(const std::vector<Airborne>& air, int leg, int sample) {
  return std::any_of(air.begin(), air.end(),
                     [&](const Airborne& a) { return a.leg == leg && sample >= a.first && sample <= a.last; });
}

TEST(Gait, FeetFollowTheStrideThroughForwardKinematics) {
  const RobotModel model;
  for (const WalkCase& c : WalkCases()) {
    SCOPED_TRACE(c.what);
    const GaitParameters& p = c.parameters;
    const GaitCycle cycle = GenerateGait(model, p);
    // Stops here on an error, since the poses are then empty and the loops below index them.
    ASSERT_EQ(cycle.error, QString());
    ASSERT_EQ(static_cast<int>(cycle.poses.size()), p.samples);
    std::vector<RobotPoints> points;
    for (const Pose& pose : cycle.poses) points.push_back(ForwardKinematics(model, PoseJointAngles(pose)));
    const int n = p.samples;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const Balance balance = BalanceOf(model, points[i]);
      for (int leg = 0; leg < kLegCount; ++leg) {
        SCOPED_TRACE(kLegNames[leg]);
        const Vec3 foot = points[i].legs[leg].foot;
        EXPECT_EQ(balance.onGround[leg], !InAir(c.air, leg, i));
        if (!InAir(c.air, leg, i)) {
          EXPECT_NEAR(foot.z, -p.height, 1e-3);
        }
        // A foot on the ground now and at the next sample (the last leads into the first) moves back evenly.
        const int next = (i + 1) % n;
        if (!InAir(c.air, leg, i) && !InAir(c.air, leg, next)) {
          // With stride -2 and 12 samples the foot moves by 2 / 12 = 0.167 per sample, forward
          // because the walk goes backward.
          EXPECT_NEAR(points[next].legs[leg].foot.x - foot.x, -p.stride / n, 1e-3);
          if (p.kind == GaitKind::Trot) {
            EXPECT_NEAR(points[next].legs[leg].foot.y, foot.y, 1e-3);
          }
        }
      }
      // The trot is left out: on two feet the margin is minus a distance and cannot rise above 0.
      if (p.kind == GaitKind::Creep) {
        EXPECT_GE(balance.margin, p.margin);
      }
    }
    for (const Airborne& a : c.air) {
      // Looks at the middle of the swing, such as sample 4 of 1..7, and accepts 90 percent of the
      // lift there.
      const double clearance = points[(a.first + a.last) / 2].legs[a.leg].foot.z + p.height;
      EXPECT_GE(clearance, 0.9 * p.lift) << kLegNames[a.leg];
      // Each swing carries the foot forward by what the stance takes back.
      const double forward = points[(a.last + 1) % n].legs[a.leg].foot.x - points[a.first - 1].legs[a.leg].foot.x;
      // Measured from the last grounded sample before the swing to the first one after it, so
      // first must be at least 1. For stride -2 in the creep that is -2 * 0.8 = -1.6, the same as
      // 32 stance steps of 2 / 40 taken back.
      EXPECT_NEAR(forward, p.stride * (1 - SwingFraction(p.kind)), 1e-3) << kLegNames[a.leg];
    }
    if (p.kind == GaitKind::Creep) {
      EXPECT_GE(cycle.smallestMargin, p.margin);
    }
  }
}

double Degrees(double radians) { return radians * 180 / kIkPi; }

// The angle from a to b, in degrees within -180..180.
double AngleBetween(double a, double b) { return Degrees(std::remainder(b - a, 2 * kIkPi)); }

double Direction(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x); }

// Seen from the body, feet that stay put on the ground seem to turn the opposite way. Pairs of
// grounded feet are therefore followed from sample to sample: their distance must hold and their
// direction must turn by -turn / n, which is -1.25 degrees for a turn of 20 over 16 samples.
TEST(Gait, TurningStanceFeetStayPutOnTheGroundWhileTheBodyTurns) {
  const RobotModel model;
  constexpr double kClose = 1e-4;  // the float angles put a foot within about 1e-5
  for (const WalkCase& c : TurnCases()) {
    SCOPED_TRACE(c.what);
    const GaitParameters& p = c.parameters;
    const GaitCycle cycle = GenerateGait(model, p);
    ASSERT_EQ(cycle.error, QString());
    std::vector<RobotPoints> points;
    for (const Pose& pose : cycle.poses) points.push_back(ForwardKinematics(model, PoseJointAngles(pose)));
    const int n = p.samples;
    const double w = SwingFraction(p.kind);
    const auto down = [&](int leg, int i) { return !InAir(c.air, leg, i); };
    const auto foot = [&](int leg, int i) { return points[i].legs[leg].foot; };
    // The angle a pair of feet both down at i and at the next sample turns through in the body frame.
    const auto pairTurn = [&](int a, int b, int i) {
      const int next = (i + 1) % n;
      return AngleBetween(Direction(foot(a, i), foot(b, i)), Direction(foot(a, next), foot(b, next)));
    };
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const int next = (i + 1) % n;
      const Balance balance = BalanceOf(model, points[i]);
      if (p.kind == GaitKind::Creep) {
        EXPECT_GE(balance.margin, p.margin);
      }
      for (int a = 0; a < kLegCount; ++a) {
        EXPECT_EQ(balance.onGround[a], down(a, i)) << kLegNames[a];
        if (down(a, i)) {
          EXPECT_NEAR(foot(a, i).z, -p.height, kClose) << kLegNames[a];
        }
        for (int b = a + 1; b < kLegCount; ++b) {
          // Both feet must be down at both samples; a foot in its swing moves on its own and says
          // nothing about the body.
          if (!down(a, i) || !down(b, i) || !down(a, next) || !down(b, next)) continue;
          SCOPED_TRACE(std::string(kLegNames[a]) + "-" + kLegNames[b]);
          const auto span = [&](int k) { return std::hypot(foot(b, k).x - foot(a, k).x, foot(b, k).y - foot(a, k).y); };
          EXPECT_NEAR(span(next), span(i), kClose);
          EXPECT_NEAR(pairTurn(a, b, i), -p.turn / n, kClose);
        }
      }
      // The trot's body has no sideways shift: between samples it moves along its arc by the stride's share.
      if (p.kind == GaitKind::Trot) {
        // One of these two is grounded at both samples: RF from 0 to 8, LF from 8 round to 0.
        const int a = down(LF, i) && down(LF, next) ? LF : RF;
        const double turn = p.turn * kIkPi / 180 / n, travel = p.stride / n;
        const Vec3 now = foot(a, i), then = foot(a, next);
        // A foot fixed on the ground satisfies now = rotation * then + shift, so subtracting the
        // rotated later position leaves the body's own movement, in the frame of sample i.
        const double dx = now.x - (std::cos(turn) * then.x - std::sin(turn) * then.y);
        const double dy = now.y - (std::sin(turn) * then.x + std::cos(turn) * then.y);
        // An arc of length travel has a chord shorter by sin(h) / h, with h half the turn, and the
        // chord points along h. Without a turn that would be 0 / 0, so the factor is 1.
        const double chord = travel * (turn == 0 ? 1 : std::sin(turn / 2) / (turn / 2));
        EXPECT_NEAR(dx, chord * std::cos(turn / 2), kClose);
        EXPECT_NEAR(dy, chord * std::sin(turn / 2), kClose);
      }
    }
    // From touch-down to lift-off each leg's ground point turns by the stance's share of the turn.
    for (const Airborne& air : c.air) {
      SCOPED_TRACE(kLegNames[air.leg]);
      double turned = 0;
      int steps = 0;
      for (int i = (air.last + 1) % n; i != (air.first - 1 + n) % n; i = (i + 1) % n, ++steps) {
        // Searches for a second foot that is down at both samples. It has no upper bound and
        // relies on there being one, as the trot's diagonal partner is throughout the stance.
        int other = 0;
        while (other == air.leg || !down(other, i) || !down(other, (i + 1) % n)) ++other;
        turned += pairTurn(air.leg, other, i);
      }
      EXPECT_EQ(steps, std::lround((1 - w) * n));
      // The trot's stance is half the cycle, so a turn of 20 gives -10 degrees; the creep's is 0.8
      // of it, so a turn of 10 gives -8.
      EXPECT_NEAR(turned, -(1 - w) * p.turn, kClose);
      EXPECT_GE(foot(air.leg, (air.first + air.last) / 2).z + p.height, 0.9 * p.lift);
    }
  }
}

TEST(Gait, AnglesAreFiniteWithinTheSlidersAndTheCycleCloses) {
  const RobotModel model;
  std::vector<WalkCase> cases = WalkCases();
  for (WalkCase& c : TurnCases()) cases.push_back(std::move(c));
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GaitCycle cycle = GenerateGait(model, c.parameters);
    ASSERT_FALSE(cycle.poses.empty());
    const int n = static_cast<int>(cycle.poses.size());
    double largestStep = 0, closingStep = 0;
    for (int i = 0; i < n; ++i) {
      const Pose& pose = cycle.poses[i];
      const Pose& next = cycle.poses[(i + 1) % n];
      for (int s = 0; s < kServoCount; ++s) {
        // Has to come before the step sizes: std::max keeps its first argument when the second is
        // NaN, so a bad angle would vanish from the maximum.
        ASSERT_TRUE(std::isfinite(pose.at(s)));
        EXPECT_GE(pose.at(s), kServos[s].limitMin) << kServos[s].name;
        EXPECT_LE(pose.at(s), kServos[s].limitMax) << kServos[s].name;
        // Servos from kTorso on must stay at exactly 0 through the whole walk.
        if (s >= kTorso) {
          EXPECT_EQ(pose.at(s), 0.0f) << kServos[s].name;
        }
        const double step = std::fabs(next.at(s) - pose.at(s));
        // The step from the last pose to the first goes into its own maximum, so that it can be
        // held against the largest of the others.
        double& widest = i == n - 1 ? closingStep : largestStep;
        widest = std::max(widest, step);
      }
    }
    // The loop's seam is a step like the others, not a jump.
    EXPECT_LE(closingStep, largestStep + 1e-4);
  }
}

TEST(Gait, SameParametersGiveTheSameBytes) {
  const RobotModel model;
  for (const GaitKind kind : {GaitKind::Trot, GaitKind::Creep}) {
    const GaitCycle a = GenerateGait(model, DefaultGait(kind));
    const GaitCycle b = GenerateGait(model, DefaultGait(kind));
    ASSERT_EQ(a.poses.size(), b.poses.size());
    for (std::size_t i = 0; i < a.poses.size(); ++i) {
      const auto va = a.poses[i].Values(), vb = b.poses[i].Values();
      // Comparing bytes is stricter than comparing numbers: 0.0 and -0.0 are equal as floats but
      // differ here.
      EXPECT_EQ(std::memcmp(va.data(), vb.data(), sizeof va), 0);
    }
  }
}

// Samples in the messages count from 1, unlike the air lists. A lift of 6 fails at sample 2, index
// 1, where LF is first in the air; the creep's margin fails at sample 4, index 3, where LR is.
// Parameters outside their own range are reported without a sample.
TEST(Gait, ParametersThatCannotWalkNameTheFirstFailingSample) {
  const RobotModel model;
  // Each change works on a fresh copy of the defaults, so a case differs from a working gait in
  // one parameter.
  const auto trot = [](auto change) {
    GaitParameters p = DefaultGait(GaitKind::Trot);
    change(p);
    return p;
  };
  const auto creep = [](auto change) {
    GaitParameters p = DefaultGait(GaitKind::Creep);
    change(p);
    return p;
  };
  const struct {
    const char* what;
    GaitParameters parameters;
    const char* error;
  } cases[] = {
      {"body higher than the legs reach", trot([](GaitParameters& p) { p.height = 11; }), "sample 1: LF out of reach"},
      {"a stride too long", trot([](GaitParameters& p) { p.stride = 30; }), "sample 1: LF out of reach"},
      {"body too low", trot([](GaitParameters& p) { p.height = 2; }), "sample 1: LF tibia would be 160.9, beyond -80..100"},
      {"a margin the creep cannot keep", creep([](GaitParameters& p) { p.margin = 5; }), "sample 4: margin 1.47 < 5"},
      {"a lift the knee cannot fold to", trot([](GaitParameters& p) { p.lift = 6; }), "sample 2: LF tibia would be 109.9, beyond -80..100"},
      {"too few samples", trot([](GaitParameters& p) { p.samples = 3; }), "samples must be 4..1000"},
      {"too few samples to creep", creep([](GaitParameters& p) { p.samples = 6; }), "samples must be 8..1000"},
      {"no lift", trot([](GaitParameters& p) { p.lift = 0; }), "lift must be above 0"},
      {"no height", trot([](GaitParameters& p) { p.height = -1; }), "height must be above 0"},
      {"stride not a number", trot([](GaitParameters& p) { p.stride = NAN; }), "stride must be a number"},
      {"a turn past the coxa's swing", trot([](GaitParameters& p) { p.turn = 40; }), "sample 1: RF coxa would be -15.6, beyond -15..15"},
      {"a turn the creep cannot balance", creep([](GaitParameters& p) { p.turn = 20; }), "sample 4: margin -0.12 < 0.5"},
      {"a turn past a quarter", trot([](GaitParameters& p) { p.turn = -90.5; }), "turn must be -90..90"},
      {"turn not a number", trot([](GaitParameters& p) { p.turn = INFINITY; }), "turn must be a number"},
  };
  for (const auto& c : cases) {
    const GaitCycle cycle = GenerateGait(model, c.parameters);
    // A failed cycle holds no poses, even when samples before the failing one could be reached.
    EXPECT_TRUE(cycle.poses.empty()) << c.what;
    EXPECT_EQ(cycle.error.toStdString(), c.error) << c.what;
  }
}

}  // namespace
}  // namespace tavrik
