#include "playback/eased_steps.h"

#include "playback/step_player.h"
#include "servo/sub_moves.h"

namespace tavrik {

bool EasedSteps::Send(PlaybackHost& host, MotionKind kind, int durationMs, const Pose& from,
                      const std::optional<Pose>& after, const std::function<bool()>& stopping,
                      const std::function<void(const Pose&)>& show) {
  const Pose to = host.PoseVariables();
  const StepCurve curve{kind, from, to, before_, after};
  const std::vector<SubMove> moves =
      PlanStepMoves(curve, host.PulsesOf(to), durationMs, host.WireBaudRate(), lastSent_,
                    [&host](const Pose& pose) { return host.PulsesOf(pose); });
  for (std::size_t i = 0; i < moves.size(); ++i) {
    host.WaitForLink();
    if (stopping()) return false;
    host.SendCommand(moves[i].command, moves[i].timeMs);
    lastSent_ = moves[i].pulses;
    // The screen follows the robot: each sub-move's pose while it moves there, the step at the end
    // (which the player paints).
    show(i + 1 < moves.size() ? moves[i].pose : to);
    if (i + 1 < moves.size()) host.ShowNow();
  }
  before_ = from;
  return true;
}

}  // namespace tavrik
