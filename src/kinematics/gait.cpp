#include "kinematics/gait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "kinematics/balance.h"
#include "kinematics/leg_reach.h"
#include "kinematics/robot_pose.h"

namespace tavrik {

namespace {

// The creep's share of the cycle for each of its two sideways shifts, with all four feet down.
constexpr double kCreepShift = 0.1;
constexpr double kCreepSwing = 0.2;
// Degrees per cycle; far beyond what the legs reach, it only keeps the arcs from wrapping round.
constexpr double kLargestTurn = 90;

// The body's sideways offset (ground frame) at time t: towards the right while a left leg is up.
double CreepShift(double t, double amplitude) {
  const double half = 0.5;
  if (t < kCreepShift) return amplitude * std::cos(kIkPi * t / kCreepShift);
  if (t < half) return -amplitude;
  if (t < half + kCreepShift) return -amplitude * std::cos(kIkPi * (t - half) / kCreepShift);
  return amplitude;
}

struct FootPlan {
  std::array<Vec3, kLegCount> feet;
  std::array<bool, kLegCount> down{};
};

// sin(a)/a, exact enough near 0.
double Sinc(double a) { return std::fabs(a) < 1e-4 ? 1 - a * a / 6 : std::sin(a) / a; }

// Where the body-frame point `neutral` is at stance progress sigma (-1/2 at touch-down, +1/2 at
// lift-off) while the body travels `travel` along x and turns `turn` radians over the whole stance:
// the ground point turned back about the instantaneous centre (0, travel/turn), written without
// the centre so that a small turn stays as exact as a large one.
GroundPoint Turned(GroundPoint neutral, double sigma, double travel, double turn) {
  const double a = sigma * turn;
  const double c = std::cos(a), s = std::sin(a);
  const double drift = sigma * travel;
  return {c * neutral.x + s * neutral.y - drift * Sinc(a),
          -s * neutral.x + c * neutral.y + drift * std::sin(a / 2) * Sinc(a / 2)};
}

FootPlan PlanFeet(const RobotModel& m, const GaitParameters& p, double t, double shift) {
  const double w = SwingFraction(p.kind);
  const double reach = (1 - w) * p.stride;  // a foot's travel in the body frame each way
  const double turn = (1 - w) * p.turn * kIkPi / 180;  // and its turn
  FootPlan plan;
  for (int leg = 0; leg < kLegCount; ++leg) {
    double phase = t - SwingStart(p.kind, leg);
    phase -= std::floor(phase);
    double x = 0, z = -p.height, sigma = 0;
    if (phase > 0 && phase < w) {
      const double u = phase / w;
      const double back = (1 - std::cos(kIkPi * u)) / 2;
      x = -reach / 2 + reach * back;
      sigma = 0.5 - back;
      z += p.lift * std::sin(kIkPi * u);
    } else {
      const double stance = phase >= w ? phase - w : phase + 1 - w;  // lift-off counts as its end
      x = reach / 2 - reach * stance / (1 - w);
      sigma = stance / (1 - w) - 0.5;
      plan.down[leg] = true;
    }
    const Vec3 hip = HipOf(m, leg);
    GroundPoint foot{hip.x, hip.y + LegSide(leg) * (m.coxa + p.width)};
    if (turn == 0) {
      foot.x += x;  // the plain line: a straight walk's bytes do not hang on the arc's rounding
    } else {
      foot = Turned(foot, sigma, reach, turn);
    }
    // The creep's shift moves the body sideways in its own frame, so every foot takes it alike.
    plan.feet[leg] = {foot.x, foot.y - shift, z};
  }
  return plan;
}

double PlannedMargin(const RobotModel& m, const FootPlan& plan) {
  std::vector<GroundPoint> support;
  for (int leg = 0; leg < kLegCount; ++leg) {
    if (plan.down[leg]) support.push_back({plan.feet[leg].x, plan.feet[leg].y});
  }
  return StabilityMargin({m.comX, m.comY}, support);
}

double Time(int sample, int samples) { return static_cast<double>(sample) / samples; }

bool Reachable(const RobotModel& m, const FootPlan& plan) {
  for (int leg = 0; leg < kLegCount; ++leg) {
    if (!ReachFoot(m, leg, 0, plan.feet[leg]).angles) return false;
  }
  return true;
}

// The sideways shift, within the legs' reach, that keeps the least margin over the cycle largest
// (none for the trot).
double BestShift(const RobotModel& m, const GaitParameters& p) {
  if (p.kind != GaitKind::Creep) return 0;
  const double range = m.bodyWidth / 2 + m.coxa + std::max(0.0, p.width);
  constexpr int kSteps = 200;
  double best = 0, bestMargin = -std::numeric_limits<double>::infinity();
  for (int k = 0; k <= kSteps; ++k) {
    const double a = range * k / kSteps;
    double least = std::numeric_limits<double>::infinity();
    for (int i = 0; i < p.samples && least > bestMargin; ++i) {
      const double t = Time(i, p.samples);
      const FootPlan plan = PlanFeet(m, p, t, CreepShift(t, a));
      least = Reachable(m, plan) ? std::min(least, PlannedMargin(m, plan)) : -std::numeric_limits<double>::infinity();
    }
    if (least > bestMargin) {
      bestMargin = least;
      best = a;
    }
  }
  return best;
}

QString CheckParameters(const GaitParameters& p) {
  const int fewest = p.kind == GaitKind::Creep ? 8 : 4;
  if (p.samples < fewest || p.samples > 1000) return QStringLiteral("samples must be %1..1000").arg(fewest);
  if (!std::isfinite(p.stride)) return QStringLiteral("stride must be a number");
  if (!(p.lift > 0) || !std::isfinite(p.lift)) return QStringLiteral("lift must be above 0");
  if (!(p.height > 0) || !std::isfinite(p.height)) return QStringLiteral("height must be above 0");
  if (!std::isfinite(p.width)) return QStringLiteral("width must be a number");
  if (!std::isfinite(p.margin)) return QStringLiteral("margin must be a number");
  if (!std::isfinite(p.turn)) return QStringLiteral("turn must be a number");
  if (std::fabs(p.turn) > kLargestTurn) return QStringLiteral("turn must be -%1..%1").arg(kLargestTurn);
  return {};
}

GaitCycle Refused(QString why) {
  GaitCycle cycle;
  cycle.error = std::move(why);
  return cycle;
}

}  // namespace

GaitParameters DefaultGait(GaitKind kind) {
  GaitParameters p;
  p.kind = kind;
  if (kind == GaitKind::Creep) {
    p.stride = 2;
    p.samples = 20;
  }
  return p;
}

double SwingFraction(GaitKind kind) { return kind == GaitKind::Creep ? kCreepSwing : 0.5; }

double SwingStart(GaitKind kind, int leg) {
  if (kind == GaitKind::Trot) return leg == LF || leg == RR ? 0.0 : 0.5;
  switch (leg) {
    case LR: return kCreepShift;
    case LF: return kCreepShift + kCreepSwing;
    case RR: return 2 * kCreepShift + 2 * kCreepSwing;
    default: return 2 * kCreepShift + 3 * kCreepSwing;
  }
}

GaitCycle GenerateGait(const RobotModel& m, const GaitParameters& p) {
  if (QString bad = CheckParameters(p); !bad.isEmpty()) return Refused(bad);
  const double amplitude = BestShift(m, p);
  GaitCycle cycle;
  cycle.smallestMargin = std::numeric_limits<double>::infinity();
  for (int i = 0; i < p.samples; ++i) {
    const double t = Time(i, p.samples);
    const FootPlan plan = PlanFeet(m, p, t, p.kind == GaitKind::Creep ? CreepShift(t, amplitude) : 0);
    const QString sample = QStringLiteral("sample %1: ").arg(i + 1);
    Pose pose;
    for (int leg = 0; leg < kLegCount; ++leg) {
      const LegReach reach = ReachFoot(m, leg, 0, plan.feet[leg]);
      if (!reach.angles) {
        const bool named = reach.refusal.startsWith(QLatin1String(kLegNames[leg]));
        return Refused(sample + (named ? reach.refusal : QLatin1String(kLegNames[leg]) + ' ' + reach.refusal));
      }
      for (int j = 0; j < 3; ++j) pose.at(CoxaIndex(leg) + j) = static_cast<float>((*reach.angles)[j]);
    }
    const double margin = BalanceOf(m, ForwardKinematics(m, PoseJointAngles(pose))).margin;
    if (p.kind == GaitKind::Creep && margin < p.margin) {
      return Refused(sample + QStringLiteral("margin %1 < %2").arg(margin, 0, 'f', 2).arg(p.margin));
    }
    cycle.smallestMargin = std::min(cycle.smallestMargin, margin);
    cycle.poses.push_back(pose);
  }
  return cycle;
}

}  // namespace tavrik
