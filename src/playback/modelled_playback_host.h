#pragma once
// The step player's host for playing without windows. It poses through the main window's slider
// model, the sliders spanning their servos' limits and starting at 0 as in a freshly started main
// window, so the pose it converts is the one the main window converts for the same steps, and the
// group moves built from it are the same bytes. Where a move goes is the subclass's business.

#include <QString>
#include <functional>
#include <optional>

#include "playback/step_player.h"
#include "servo/calibration.h"
#include "servo/pose_sliders.h"
#include "servo/pulse_conversion.h"

namespace tavrik {

class ModelledPlaybackHost : public PlaybackHost {
 public:
  // Plays from `store`; its CurSeq is the sequence played.
  ModelledPlaybackHost(SeqStore store, Platform& platform) : store_(std::move(store)), platform_(platform) {
    sliders_.UseServoLimits();
  }

  int16_t moveTime = 200;
  // Converts with this calibration, the sliders spanning its limit angles (at 0); before playing.
  void UseCalibration(const Calibration& calibration) {
    calibration_ = calibration;
    sliders_.UseLimits(calibration);
  }
  // The loop count as the main window's box would hold it.
  QString loopText = QStringLiteral("1");
  // Asked at every step: true stops the playback there (an interrupt, say).
  std::function<bool()> stopRequested;
  // Played instead of each sequence's own motion kind when set.
  std::optional<MotionKind> motion;

  // Why the playback ended before its range did: a value outside its slider, or what the subclass
  // reported. Empty when nothing failed.
  const QString& failure() const { return failure_; }

  const SeqStore& Store() override { return store_; }
  Pose& PoseVariables() override { return pose_; }
  bool SetSlider(int logicalIndex, int value) override;
  void ShowStepLabel(const QString& text) override { label_ = text; }
  void ShowComment(const QString&) override {}
  QString LoopText() override { return loopText; }
  int16_t MoveTime() override { return moveTime; }
  void ConvertPose() override;
  PulseOutputs PulsesOf(const Pose& pose) override { return CalculateAllPWM(pose, calibration_); }
  std::optional<MotionKind> MotionOverride() override { return motion; }
  Platform& platform() override { return platform_; }
  bool Closing() override;

 protected:
  // The pulse widths of the last converted pose and the label of the step being played.
  const PulseOutputs& pulses() const { return pwm_; }
  const QString& label() const { return label_; }
  // Keeps the first reason; the playback ends at its next step.
  void Fail(const QString& reason);

 private:
  SeqStore store_;
  Platform& platform_;
  Pose pose_;
  PoseSliders sliders_{pose_};
  Calibration calibration_ = DefaultCalibration();
  PulseOutputs pwm_;
  QString label_;
  QString failure_;
};

}  // namespace tavrik
