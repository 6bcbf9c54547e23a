#include "servo/pose_sliders.h"

namespace tavrik {

bool PoseSliders::SetValue(int logical, int value) { return Changed(logical, sliders_[logical].SetValue(value)); }

bool PoseSliders::SetMinimum(int logical, int min) { return Changed(logical, sliders_[logical].SetMinimum(min)); }

bool PoseSliders::SetMaximum(int logical, int max) { return Changed(logical, sliders_[logical].SetMaximum(max)); }

void PoseSliders::UseServoLimits() {
  for (int i = 0; i < kServoCount; ++i) {
    sliders_[i].SetRange(kServos[i].limitMin, kServos[i].limitMax);
    sliders_[i].SetValue(0);
  }
}

bool PoseSliders::Changed(int logical, bool moved) {
  if (!moved) return false;
  pose_.at(logical) = static_cast<float>(sliders_[logical].value);
  if (changed) changed(logical);
  return true;
}

}  // namespace tavrik
