#include "servo/pulse_conversion.h"

#include "common/conversions.h"

namespace tavrik {

int16_t AngleToPulse(float angle, const ServoCalibration& c, bool legJoint) {
  const double zero = static_cast<float>(c.PWMZero);
  const double a = angle;
  const bool upper = legJoint ? angle >= 0 : angle > 0;
  if (upper) {
    double p = RoundHalfEven(zero + static_cast<double>(c.FactorHigh) * a);
    if (p > c.PWMMax) p = c.PWMMax;
    return ToInt16(p);
  }
  double p = RoundHalfEven(zero - static_cast<double>(c.FactorLow) * a);
  if (p < c.PWMMin) p = c.PWMMin;
  return ToInt16(p);
}

PulseOutputs CalculateAllPWM(const Pose& pose, const Calibration& calibration) {
  PulseOutputs out;
  for (int i = 0; i < kServoCount; ++i) {
    const ServoFact& fact = kServos[i];
    const int16_t pulse = AngleToPulse(pose.at(i), calibration.servo[i], fact.IsLegJoint());
    out.pwm[i] = fact.mirrored ? static_cast<int16_t>(3000 - pulse) : pulse;
  }
  return out;
}

}  // namespace tavrik
