/*
 * Holds the chart's arithmetic as functions without state: points per servo, their span, a rounded
 * axis and the step under a click.
 */
#include "tools/motion_series.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

std::array<std::vector<QPointF>, kServoCount> MotionPoints(const SeqRecord& seq) {
  std::array<std::vector<QPointF>, kServoCount> points;
  // Positions count from 1 and index Steps directly, so its last usable position is size - 1. An
  // empty list gives -1 and the loop does not run.
  const int count = seq.HasStepList() ? std::min<int>(seq.StepCount, static_cast<int>(seq.Steps.size()) - 1) : 0;
  for (int p = 1; p <= count; ++p) {
    const StepRecord& step = seq.Steps[static_cast<std::size_t>(p)];
    for (int i = 0; i < kServoCount; ++i) {
      if (std::isfinite(step.Values[i])) points[i].emplace_back(p, step.Values[i]);
    }
  }
  return points;
}

std::pair<double, double> AngleSpan(const std::array<std::vector<QPointF>, kServoCount>& points) {
  bool any = false;
  double low = 0, high = 0;
  for (const auto& series : points) {
    for (const QPointF& point : series) {
      // The first point sets both bounds; starting from 0 would pull zero into every span.
      low = any ? std::min(low, point.y()) : point.y();
      high = any ? std::max(high, point.y()) : point.y();
      any = true;
    }
  }
  return {low, high};
}

NiceAxis RoundAxis(double low, double high, int ticks) {
  if (!(low <= high)) std::swap(low, high);
  const double span = high - low;
  const double rough = (span > 0 ? span : 1) / std::max(ticks, 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // Taken when even 5 * power is too small. For -1 to 51 with 8 ticks, rough is 6.5 and power 1,
  // so the step is 10 and the bounds become -10 and 60.
  double step = 10 * power;
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= rough) {
      step = m * power;
      break;
    }
  }
  NiceAxis axis{std::floor(low / step) * step, std::ceil(high / step) * step, step};
  // Equal bounds that sit on a multiple of the step would leave an axis of no length.
  if (axis.max <= axis.min) axis.max = axis.min + step;
  return axis;
}

int StepNearest(double x, int stepCount) {
  if (stepCount < 1 || !std::isfinite(x)) return 0;
  // With 20 steps, a click at 20.5 rounds to 21 and is held at 20.
  return static_cast<int>(std::clamp(std::lround(x), 1L, static_cast<long>(stepCount)));
}

int ServoGroup(int servo) { return kServos[servo].IsLegJoint() ? kServos[servo].leg : kLegCount; }

}  // namespace tavrik
