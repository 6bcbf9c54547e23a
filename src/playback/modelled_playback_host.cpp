#include "playback/modelled_playback_host.h"

#include "common/conversions.h"

namespace tavrik {

bool ModelledPlaybackHost::SetSlider(int logicalIndex, int value) {
  const ServoFact& servo = kServos[logicalIndex];
  if (value < servo.limitMin || value > servo.limitMax) {
    Fail("step " + label_ + ": " + servo.name + " " + QString::fromStdString(FloatToText(pose_.at(logicalIndex))) +
         " is outside " + QString::number(servo.limitMin) + ".." + QString::number(servo.limitMax) +
         "; the playback stops there");
    return false;
  }
  if (sliders_[logicalIndex] != value) {
    sliders_[logicalIndex] = value;
    pose_.at(logicalIndex) = static_cast<float>(value);
  }
  return true;
}

void ModelledPlaybackHost::ConvertPose() { pwm_ = CalculateAllPWM(pose_, calibration_); }

bool ModelledPlaybackHost::Closing() { return !failure_.isEmpty() || (stopRequested && stopRequested()); }

void ModelledPlaybackHost::Fail(const QString& reason) {
  if (failure_.isEmpty()) failure_ = reason;
}

}  // namespace tavrik
