#pragma once
// The step player's host for a program without windows (tavrik-seq play). It models the 18 pose
// sliders as whole degrees within their servos' limits, starting at 0 as in a freshly started main
// window, with the sliders' rule: a real change writes the whole value back into the pose
// variable. The pose it converts is therefore the one the main window converts for the same
// steps, and the group moves it writes are the same bytes.

#include <QMetaObject>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "playback/step_player.h"
#include "servo/calibration.h"
#include "servo/pulse_conversion.h"

namespace tavrik {

class SerialLink;

class ConsolePlaybackHost : public PlaybackHost {
 public:
  // Plays from `store` (its CurSeq is the sequence played) to `link`, which the caller opened.
  ConsolePlaybackHost(SeqStore store, SerialLink& link, Platform& platform);
  ~ConsolePlaybackHost() override;
  ConsolePlaybackHost(const ConsolePlaybackHost&) = delete;
  ConsolePlaybackHost& operator=(const ConsolePlaybackHost&) = delete;

  int16_t moveTime = 200;
  // The loop count as the main window's box would hold it.
  QString loopText = QStringLiteral("1");
  // Asked at every step: true stops the playback there (an interrupt, say).
  std::function<bool()> stopRequested;
  // Called once a group move is on the wire, with the step label ("3 / 8") and the bytes sent.
  std::function<void(const QString& label, const std::string& command)> sent;

  // Why the playback ended before its range did: a value outside its slider, the device gone or
  // refusing the bytes. Empty when nothing failed.
  const QString& failure() const { return failure_; }

  SeqStore& Store() override { return store_; }
  Pose& PoseVariables() override { return pose_; }
  bool SetSlider(int logicalIndex, int value) override;
  void ShowStepLabel(const QString& text) override { label_ = text; }
  void ShowComment(const QString&) override {}
  QString LoopText() override { return loopText; }
  int16_t MoveTime() override { return moveTime; }
  void ConvertPose() override;
  void SendPose(int16_t moveTime) override;
  qint64 LinkBusyUs() override;
  Platform& platform() override { return platform_; }
  bool Closing() override;

 private:
  void Fail(const QString& reason);

  SeqStore store_;
  SerialLink& link_;
  Platform& platform_;
  Pose pose_;
  std::array<int, kServoCount> sliders_{};
  Calibration calibration_ = DefaultCalibration();
  PulseOutputs pwm_;
  QString label_;
  std::string command_;
  QString failure_;
  QMetaObject::Connection lost_;
};

}  // namespace tavrik
