#pragma once
// Pose to pulse widths: pure arithmetic on the pose and the calibration; touches no device.

#include <array>
#include <cstdint>

#include "servo/calibration.h"
#include "servo/pose.h"

namespace tavrik {

// The value to put on the wire for every servo, logical order, already clamped and mirrored.
// The ears are computed although no command carries them.
struct PulseOutputs {
  std::array<int16_t, kServoCount> pwm{};
};

// One angle to one pulse, before mirroring. Leg joints take the upper branch at a >= 0, the other
// servos only at a > 0; each branch clamps only at its own end.
int16_t AngleToPulse(float angle, const ServoCalibration& calibration, bool legJoint);

// A pulse as the controller is sent it: mirrored servos take 3000 - pulse.
int16_t WirePulse(int logical, int16_t pulse);

// The whole pose, mirrored servos sent as 3000 - pulse.
PulseOutputs CalculateAllPWM(const Pose& pose, const Calibration& calibration);

}  // namespace tavrik
