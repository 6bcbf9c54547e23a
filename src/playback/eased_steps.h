#pragma once
// Sends a play's steps as sub-moves along a motion curve (see PlanStepMoves), through the step
// player's host and so through the one clock of the wire. It remembers what a play has sent: the
// pulses of the last command (a sub-move names only what changed since) and the pose each step
// started from (a cubic through neighbours needs it).

#include <functional>
#include <optional>

#include "servo/motion_curve.h"
#include "servo/pulse_conversion.h"

namespace tavrik {

class PlaybackHost;

class EasedSteps {
 public:
  // A new play: its first command names every servo and its first step starts at rest.
  void Restart() {
    lastSent_.reset();
    before_.reset();
  }

  // Sends the move from `from` to the host's pose variables (the step, applied) over
  // `durationMs`, `after` being the next step's pose when the play goes on to one. Between
  // sub-moves `show` puts a pose on the screen; it ends showing the step. False when the play was
  // stopped (`stopping`) before a sub-move left.
  bool Send(PlaybackHost& host, MotionKind kind, int durationMs, const Pose& from, const std::optional<Pose>& after,
            const std::function<bool()>& stopping, const std::function<void(const Pose&)>& show);

 private:
  std::optional<PulseOutputs> lastSent_;
  std::optional<Pose> before_;
};

}  // namespace tavrik
