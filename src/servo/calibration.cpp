/*
 * Builds the built-in calibration from the servo tables in passes whose order matters. The offset
 * table is filled first because the zero pulses add entries from it, and the slopes come last
 * because they divide the finished pulse spans by the limit angles.
 */
#include "servo/calibration.h"

namespace tavrik {

void AssignOffsetServoDefaults(std::array<int16_t, kChannelCount>& offsets) {
  offsets.fill(0);
  for (const auto& entry : kDefaultOffsets) offsets[entry.channel] = entry.microseconds;
}

void AssignCalibrationDefaults(Calibration& calibration) {
  for (int i = 0; i < kServoCount; ++i) {
    const ServoFact& fact = kServos[i];
    ServoCalibration& c = calibration.servo[i];
    c.PWMMin = fact.pwmMin;
    c.PWMMax = fact.pwmMax;
    c.Min = fact.limitMin;
    c.Max = fact.limitMax;
    c.PWMZero = fact.pwmZeroBase;
    // A negative channel marks a servo whose zero pulse takes no offset.
    if (fact.zeroOffsetChannel >= 0) {
      c.PWMZero = static_cast<int16_t>(c.PWMZero + calibration.OffsetServo[fact.zeroOffsetChannel]);
    }
  }
}

void CalculatePwmDegFactor(Calibration& calibration) {
  for (ServoCalibration& c : calibration.servo) {
    const auto low = static_cast<int16_t>(c.PWMZero - c.PWMMin);
    const auto high = static_cast<int16_t>(c.PWMMax - c.PWMZero);
    // With Min below 0 the slope is negative: 900 microseconds over -90 degrees gives -10. A limit
    // angle of 0 would leave no finite slope.
    c.FactorLow = static_cast<float>(static_cast<double>(low) / static_cast<double>(c.Min));
    c.FactorHigh = static_cast<float>(static_cast<double>(high) / static_cast<double>(c.Max));
  }
}

Calibration DefaultCalibration() {
  Calibration calibration;
  AssignOffsetServoDefaults(calibration.OffsetServo);
  AssignCalibrationDefaults(calibration);
  CalculatePwmDegFactor(calibration);
  return calibration;
}

}  // namespace tavrik
