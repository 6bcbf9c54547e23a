#pragma once
// The eighteen pose sliders as values, and their one rule: a real change of a slider writes its
// whole degree into the pose variable. The desktop program and the command-line player both pose
// through this, so they convert the same pose for the same steps.

#include <array>
#include <functional>

#include "common/slider_model.h"
#include "servo/calibration.h"
#include "servo/pose.h"
#include "servo/servo_table.h"

namespace tavrik {

class PoseSliders {
 public:
  explicit PoseSliders(Pose& pose) : pose_(pose) {}

  const SliderModel& operator[](int logical) const { return sliders_[logical]; }
  int Value(int logical) const { return sliders_[logical].value; }

  // Sets a slider as code sets one: clamped into its range; on a real change the pose variable
  // takes the whole value, then `changed` runs. Returns whether it changed.
  bool SetValue(int logical, int value);
  // The range, arrow and page steps; a range that moves the value is a change like SetValue's.
  bool SetMinimum(int logical, int min);
  bool SetMaximum(int logical, int max);
  void SetSingleStep(int logical, int step) { sliders_[logical].singleStep = step; }
  void SetPageStep(int logical, int step) { sliders_[logical].pageStep = step; }
  // Every slider spanning its servo's limits, at 0 (for a program without the start-up).
  void UseServoLimits();
  // Every slider spanning the calibration's limit angles, at 0.
  void UseLimits(const Calibration& calibration);

  // Runs after each real change, with the slider's logical index.
  std::function<void(int logical)> changed;

 private:
  bool Changed(int logical, bool moved);

  Pose& pose_;
  std::array<SliderModel, kServoCount> sliders_{};
};

}  // namespace tavrik
