#include "servo/sub_moves.h"

#include <algorithm>
#include <limits>

#include "servo/ssc_commands.h"
#include "servo/wire_pace.h"

namespace tavrik {

int SubMovePeriodMs(std::size_t bytes, qint64 baud) {
  const qint64 wireMs = (WireTimeUs(bytes, baud) + 999) / 1000;
  return static_cast<int>(std::max<qint64>(kServoFrameMs, wireMs + 1));
}

namespace {

SubMove Made(Pose pose, PulseOutputs pulses, const std::optional<PulseOutputs>& lastSent, int timeMs) {
  std::string command = SubMoveCommand(pulses, ChangedServos(pulses, lastSent), static_cast<int16_t>(timeMs));
  return SubMove{timeMs, pose, pulses, std::move(command)};
}

// The sub-move leaving at `atMs`: its period depends on its bytes, which depend on where it goes,
// which depends on the period; a few rounds settle it, and the longest period seen is kept so the
// wire never runs behind.
SubMove NextSubMove(const StepCurve& curve, int atMs, int durationMs, qint64 baud,
                    const std::optional<PulseOutputs>& lastSent, const PoseToPulses& convert) {
  int period = kServoFrameMs;
  SubMove move;
  for (int round = 0; round < 4; ++round) {
    const Pose pose = curve.At(static_cast<double>(atMs + period) / durationMs);
    move = Made(pose, convert(pose), lastSent, period);
    const int needed = SubMovePeriodMs(move.command.size(), baud);
    if (needed <= period) break;
    period = needed;
  }
  return move;
}

}  // namespace

std::vector<SubMove> PlanStepMoves(const StepCurve& curve, const PulseOutputs& target, int durationMs, qint64 baud,
                                   std::optional<PulseOutputs> lastSent, const PoseToPulses& convert) {
  std::vector<SubMove> moves;
  for (int at = 0;;) {
    const int remaining = durationMs - at;
    if (remaining >= 0 && remaining <= std::numeric_limits<int16_t>::max()) {
      SubMove next = NextSubMove(curve, at, durationMs, baud, lastSent, convert);
      if (remaining >= 2 * next.timeMs) {
        at += next.timeMs;
        lastSent = next.pulses;
        moves.push_back(std::move(next));
        continue;
      }
    }
    if (moves.empty()) {
      // Too short to ease: the whole step as one group move.
      moves.push_back(SubMove{durationMs, curve.to, target, GroupMoveCommand(target, static_cast<int16_t>(durationMs))});
    } else {
      moves.push_back(Made(curve.to, target, lastSent, remaining));
    }
    return moves;
  }
}

}  // namespace tavrik
