/*
 * Runs the step player against a host that records moves and a clock that jumps forward instead of
 * waiting. PlayedSteps copies one sequence into a store of its own, sets the host up and starts
 * the player. The player's calls then reach RecordingHost, where StepShown notes the position that
 * the moves recorded after it carry.
 */
#include "playback/played_steps.h"

#include <algorithm>

#include "common/console_platform.h"
#include "playback/modelled_playback_host.h"
#include "servo/ssc_commands.h"

namespace tavrik {

namespace {

// Time passes only when someone waits: every sleep ends at once, on time.
class InstantPlatform : public ConsolePlatform {
 public:
  // The clock counts microseconds, so Sleep(20) adds 20000; a negative wait counts as 0 and cannot
  // turn it back.
  void Sleep(int milliseconds) override { now_ += 1000LL * std::max(milliseconds, 0); }
  void DoEvents() override {}
  bool EscapeHeld() override { return false; }
  qint64 NowUs() override { return now_; }
  void SleepUntilUs(qint64 deadlineUs) override { now_ = std::max(now_, deadlineUs); }

 private:
  qint64 now_ = 0;
};

class RecordingHost : public ModelledPlaybackHost {
 public:
  using ModelledPlaybackHost::ModelledPlaybackHost;
  void StepShown(int position) override { position_ = position; }
  void SendPose(int16_t time) override { steps.push_back({position_, pulses(), GroupMoveCommand(pulses(), time), time}); }
  // The command arrives ready-made, so the pulses kept beside it are those of the last converted
  // pose, not read back from its text.
  void SendCommand(const std::string& command, int time) override {
    steps.push_back({position_, pulses(), command, time});
  }
  qint64 WireBaudRate() override { return kExportBaud; }
  void WaitForLink() override {}  // nothing goes anywhere: no pace to keep
  std::vector<PlayedStep> steps;

 private:
  int position_ = 0;  // the step being applied
};

}  // namespace

PlayedRange PlayedSteps(const SeqStore& store, int seq, int from, int to, int16_t moveTime,
                        const Calibration& calibration, bool subMoves) {
  // Only the sequence played is copied.
  SeqStore one;
  if (const SeqRecord* record = SeqAt(store, seq); record != nullptr && seq > 0) {
    // Sequences count from 1: slot 0 stays unused. Without a matching record the store stays
    // empty.
    one.SeqCount = 1;
    one.Seqs.resize(2);
    one.Seqs[1] = *record;
    one.CurSeq = 1;
  }
  InstantPlatform platform;
  RecordingHost host(std::move(one), platform);
  host.moveTime = moveTime;
  host.UseCalibration(calibration);
  if (!subMoves) host.motion = MotionKind::None;
  StepPlayer player(host);
  const int16_t first = static_cast<int16_t>(from);
  const int16_t last = static_cast<int16_t>(to);
  bool loop = false;
  const bool run = true;
  player.PlayingStep(first, last, loop, run);
  // Steps recorded before a failure are returned with it, so check failure before using them.
  return {std::move(host.steps), host.failure()};
}

}  // namespace tavrik
