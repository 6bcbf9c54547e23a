#pragma once
// What the motion chart draws, computed without widgets: per servo the stored angle against the
// step position, and which step a click means.

#include <QPointF>
#include <array>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

// Steps 1..StepCount of a sequence: for each servo (Pose order) the points (position, angle).
// A value that is not finite has no point.
std::array<std::vector<QPointF>, kServoCount> MotionPoints(const SeqRecord& seq);

// The lowest and highest angle among the points, 0..0 without any.
std::pair<double, double> AngleSpan(const std::array<std::vector<QPointF>, kServoCount>& points);

// The step a click at position x means: the nearest one of 1..stepCount; 0 without steps.
int StepNearest(double x, int stepCount);

// An axis from `low` to `high` on round numbers: bounds and tick step of 1, 2 or 5 times a power of
// ten, so that about `ticks` intervals (at least 1) cover the span.
struct NiceAxis {
  double min = 0;
  double max = 1;
  double step = 1;
};
NiceAxis RoundAxis(double low, double high, int ticks);

// The group a servo is drawn in: its leg 0..3 (LF, RF, RR, LR), 4 for the body, head and ears.
int ServoGroup(int servo);

}  // namespace tavrik
