// The controller's side of the calibration window: applying a calibration and moving one servo
// while it is tuned.

#include <algorithm>
#include <vector>

#include "app/sequencer_app.h"
#include "servo/calibration_rules.h"
#include "servo/ssc_commands.h"

namespace tavrik {

void SequencerApp::ApplyCalibration(const Calibration& calibration) {
  for (int i = 0; i < kServoCount; ++i) {
    if (RowIsUsable(CheckCalibrationRow(RowOf(calibration.servo[i])))) calibration_.servo[i] = calibration.servo[i];
  }
  CalculatePwmDegFactor();
  // Ranges always contain 0, so the order of the two ends does not matter; a value clamped by
  // the new range runs the slider's change handling, whose pose changes go out once, whole.
  ++poseBatches_;
  for (int i = 0; i < kServoCount; ++i) {
    poseSliders_.SetMinimum(i, calibration_.servo[i].Min);
    poseSliders_.SetMaximum(i, calibration_.servo[i].Max);
    ShowSlider(PoseSliderId(i));
  }
  --poseBatches_;
  CalculateAllPWM();
  PoseChanged();  // the new pulses reach the robot with "Live"
}

void SequencerApp::TestServoPulse(int logical, int pulse) {
  if (!link_->IsOpen() || kServos[logical].channel == kNoChannel) return;
  servoTested_[logical] = true;
  const auto wire = WirePulse(logical, static_cast<int16_t>(std::clamp(pulse, kPulseLowest, kPulseHighest)));
  link_->live().Submit(LiveCommand{ServoMoveCommand({{logical, wire}}, settings_.SSCtime), settings_.SSCtime});
}

void SequencerApp::EndServoTests() {
  std::vector<ServoPulse> back;
  CalculateAllPWM();
  for (int i = 0; i < kServoCount; ++i) {
    if (servoTested_[i]) back.push_back({i, pwm_.pwm[i]});
  }
  servoTested_ = {};
  if (back.empty() || !link_->IsOpen()) return;
  link_->live().Submit(LiveCommand{ServoMoveCommand(back, settings_.SSCtime), settings_.SSCtime});
}

}  // namespace tavrik
