#pragma once
// The step player: applies a range of stored steps to the pose and its sliders, and, when asked,
// sends each pose to the controller at the pace of the move time. It knows the window only
// through PlaybackHost, so tests drive it with a fake host and a fake clock.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "common/platform.h"
#include "playback/eased_steps.h"
#include "sequence/seq_store.h"
#include "servo/motion_curve.h"
#include "servo/pose.h"
#include "servo/pulse_conversion.h"

namespace tavrik {

// What the player needs from the main window.
class PlaybackHost {
 public:
  virtual ~PlaybackHost() = default;

  virtual const SeqStore& Store() = 0;
  virtual Pose& PoseVariables() = 0;
  // Sets the pose slider of a servo (logical index 0..17); its change handling runs at once and
  // only on a real change. False, and nothing set, when the value lies outside the slider's range.
  virtual bool SetSlider(int logicalIndex, int value) = 0;
  virtual void ShowStepLabel(const QString& text) = 0;
  // The step at this position of the current sequence is being applied.
  virtual void StepShown(int /*position*/) {}
  virtual void ShowComment(const QString& text) = 0;
  // The loop count box as typed.
  virtual QString LoopText() = 0;
  // The move time property in milliseconds.
  virtual int16_t MoveTime() = 0;
  // Computes the pulse widths from the pose variables.
  virtual void ConvertPose() = 0;
  // Sends the group move with the given move time; returns once it has left (written, drained).
  virtual void SendPose(int16_t moveTime) = 0;
  // Blocks until the link to the robot takes another command without cutting a move short or
  // queueing it behind bytes still on the line, whoever sent the last one (see RobotLink).
  virtual void WaitForLink() = 0;
  virtual Platform& platform() = 0;
  // True from the moment the main window closes: a running playback stops at its next step.
  virtual bool Closing() = 0;
  // Paints what has changed (label, sliders, comment) without running any other event, so the
  // window shows a sent step during its move.
  virtual void ShowNow() {}

  // For steps sent as sub-moves (a sequence's motion kind other than none):
  // any pose's pulse widths, converted as ConvertPose converts the pose variables;
  virtual PulseOutputs PulsesOf(const Pose& pose) = 0;
  // a whole command through the link, its move lasting `moveTimeMs`; returns once it has left;
  virtual void SendCommand(const std::string& command, int moveTimeMs) = 0;
  // the line's rate, which sets how often a sub-move can go (0: as often as the servos take one);
  virtual qint64 WireBaudRate() { return 0; }
  // the kind to play instead of the sequence's own, if any.
  virtual std::optional<MotionKind> MotionOverride() { return std::nullopt; }
};

// "3 / 10": the step label while position p of a range ending at seqTo plays.
QString StepLabelText(int position, int seqTo);

// A stored comment as shown: leading and trailing spaces removed, cut at the first NUL (a comment
// never assigned holds only NULs).
QString CommentText(const FixedText15& comment);

// The step at a position of the current sequence, or null when there is no such slot (no current
// sequence, no step list yet, a position below 0 or beyond the list). Position 0 is the spare slot.
const StepRecord* StepAt(const SeqStore& store, int position);

// StepCount of the current sequence, 0 when there is none.
int16_t CurrentStepCount(const SeqStore& store);

// Where the start-step slider settles: always on the step count (within the slider's range).
int StartSliderTarget(int stepCount, int sliderMin, int sliderMax);
// Where the end-step slider settles: within 1..stepCount; with no steps it shows 0.
int EndSliderTarget(int value, int stepCount);

class StepPlayer {
 public:
  explicit StepPlayer(PlaybackHost& host) : host_(host) {}

  // Plays fromStep..SeqTo of the current sequence; both are read again at the start of every pass,
  // SeqTo never beyond its value at the start, bRun at every step. With bLoop the range repeats
  // until the pass count equals the loop count, Escape was held at a step or pressed since the
  // previous check, up to the end of the pass's last move (a press from before the playback is
  // forgotten), or the 16-bit pass counter is full;
  // bLoop is False on return. A step that cannot be applied ends the playback there. Re-entrant:
  // a playback started from the events processed between steps runs inside this one.
  // bReverse plays each pass from SeqTo down to fromStep. `loopCount`, when given, stands for the
  // loop count box (a sequencer row's Times, read when the row starts).
  void PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, const bool& bRun,
                   bool bReverse = false, std::optional<double> loopCount = std::nullopt);

  // Ends every playback running now (nested ones too) at its next step, as closing the window does.
  void Stop() {
    if (depth_ > 0) stopRequested_ = true;
  }

 private:
  // Sets the variable and then the slider of each of the 18 servos; false at the first value
  // that does not fit its slider.
  bool ApplyStep(const StepRecord& step) { return ApplyValues(step.Values); }
  bool ApplyValues(const std::array<float, kServoCount>& values);
  // Waits for the previous move, then sends this step unless the playback was stopped meanwhile;
  // false when it was.
  bool Send(int moveTimeMs);
  bool Stopping() { return host_.Closing() || stopRequested_; }

  PlaybackHost& host_;
  EasedSteps eased_;
  int depth_ = 0;  // playbacks running, nested ones included
  bool stopRequested_ = false;
};

}  // namespace tavrik
