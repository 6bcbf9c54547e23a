/*
 * Changes the slider first; Changed then copies the value it settled on into the pose and
 * notifies, but only if the slider reports a move.
 */
#include "servo/pose_sliders.h"

namespace tavrik {

bool PoseSliders::SetValue(int logical, int value) { return Changed(logical, sliders_[logical].SetValue(value)); }

bool PoseSliders::SetMinimum(int logical, int min) { return Changed(logical, sliders_[logical].SetMinimum(min)); }

bool PoseSliders::SetMaximum(int logical, int max) { return Changed(logical, sliders_[logical].SetMaximum(max)); }

void PoseSliders::UseServoLimits() { UseLimits(DefaultCalibration()); }

// Bypasses Changed, so the pose keeps its angles and no callback runs.
void PoseSliders::UseLimits(const Calibration& calibration) {
  for (int i = 0; i < kServoCount; ++i) {
    sliders_[i].SetRange(calibration.servo[i].Min, calibration.servo[i].Max);
    sliders_[i].SetValue(0);
  }
}

bool PoseSliders::Changed(int logical, bool moved) {
  if (!moved) return false;
  pose_.at(logical) = static_cast<float>(sliders_[logical].value);
  // Calling an empty std::function would throw.
  if (changed) changed(logical);
  return true;
}

}  // namespace tavrik
