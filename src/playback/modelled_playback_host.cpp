/*
 * Plays the part of the window's sliders and pulse conversion with plain data. A value outside a
 * slider's range is recorded as a failure, and from then on Closing reports true, just as it does
 * when the caller's stopRequested asks for an end.
 */
#include "playback/modelled_playback_host.h"

#include "common/conversions.h"

namespace tavrik {

bool ModelledPlaybackHost::SetSlider(int logicalIndex, int value) {
  const ServoFact& servo = kServos[logicalIndex];
  if (!sliders_[logicalIndex].Contains(value)) {
    Fail("step " + label_ + ": " + servo.name + " " + QString::fromStdString(FloatToText(pose_.at(logicalIndex))) +
         " is outside " + QString::number(servo.limitMin) + ".." + QString::number(servo.limitMax) +
         "; the playback stops there");
    return false;
  }
  sliders_.SetValue(logicalIndex, value);
  return true;
}

void ModelledPlaybackHost::ConvertPose() { pwm_ = CalculateAllPWM(pose_, calibration_); }

bool ModelledPlaybackHost::Closing() { return !failure_.isEmpty() || (stopRequested && stopRequested()); }

void ModelledPlaybackHost::Fail(const QString& reason) {
  // The first reason is kept, so later failures do not hide it.
  if (failure_.isEmpty()) failure_ = reason;
}

}  // namespace tavrik
