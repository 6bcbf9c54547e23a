#pragma once
// A step's move cut into sub-moves at the pace the wire and the servos allow. Pure: the commands
// and their times, computed without a port, so every player and the export send the same bytes.

#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "servo/motion_curve.h"
#include "servo/pulse_conversion.h"

namespace tavrik {

// Servos take a new position once per frame of this length.
inline constexpr int kServoFrameMs = 20;

// The period of a sub-move of `bytes` bytes at `baud`: its wire time plus 1 ms, rounded up to
// whole milliseconds, and never under one servo frame.
int SubMovePeriodMs(std::size_t bytes, qint64 baud);

struct SubMove {
  int timeMs = 0;        // its "T", and when the next command may leave after it
  Pose pose;             // the curve's pose at its end
  PulseOutputs pulses;   // what every servo is at once it is done
  std::string command;   // the bytes
};

using PoseToPulses = std::function<PulseOutputs(const Pose&)>;

// The commands for one step of `durationMs`, following `curve` and landing on `target` (the
// step's pose converted as a plain group move converts it) at the end. Each names the servos whose
// pulse differs from the command before (all, when `lastSent` is empty) and lasts one period;
// the last lasts what remains, less than two periods. When fewer than two periods fit, the step
// is one group move of the whole time, as without easing.
std::vector<SubMove> PlanStepMoves(const StepCurve& curve, const PulseOutputs& target, int durationMs, qint64 baud,
                                   std::optional<PulseOutputs> lastSent, const PoseToPulses& convert);

}  // namespace tavrik
