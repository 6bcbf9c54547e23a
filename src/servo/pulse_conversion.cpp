/*
 * Scales an angle around the zero pulse and clamps it first; WirePulse mirrors afterwards, so the
 * calibration's limits apply to the unmirrored pulse.
 */
#include "servo/pulse_conversion.h"

#include "common/conversions.h"

namespace tavrik {

int16_t AngleToPulse(float angle, const ServoCalibration& c, bool legJoint) {
  const double zero = static_cast<float>(c.PWMZero);
  const double a = angle;
  // At 0 both formulas reduce to PWMZero, so the branch decides only which limit is checked.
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

int16_t WirePulse(int logical, int16_t pulse) {
  // Mirrors around 1500: 2109 becomes 891.
  return kServos[logical].mirrored ? static_cast<int16_t>(3000 - pulse) : pulse;
}

PulseOutputs CalculateAllPWM(const Pose& pose, const Calibration& calibration) {
  PulseOutputs out;
  for (int i = 0; i < kServoCount; ++i) {
    const ServoFact& fact = kServos[i];
    out.pwm[i] = WirePulse(i, AngleToPulse(pose.at(i), calibration.servo[i], fact.IsLegJoint()));
  }
  return out;
}

}  // namespace tavrik
