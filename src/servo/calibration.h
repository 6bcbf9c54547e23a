#pragma once
// The per-servo calibration that maps an angle to a pulse width, and the servo offset table.

#include <array>
#include <cstdint>

#include "servo/servo_table.h"

namespace tavrik {

struct ServoCalibration {
  int16_t PWMMin = 0;   // microseconds at the lowest limit angle
  int16_t PWMZero = 0;  // microseconds at 0 degrees
  int16_t PWMMax = 0;   // microseconds at the highest limit angle
  int16_t Min = 0;      // lowest limit angle, degrees
  int16_t Max = 0;      // highest limit angle, degrees
  float FactorLow = 0;  // microseconds per degree below 0
  float FactorHigh = 0; // microseconds per degree above 0
};

struct Calibration {
  std::array<ServoCalibration, kServoCount> servo{};  // logical order
  std::array<int16_t, kChannelCount> OffsetServo{};   // by controller channel
};

// Sets the offset table to its defaults (all 0 but the channels of kDefaultOffsets).
void AssignOffsetServoDefaults(std::array<int16_t, kChannelCount>& offsets);

// Assigns the default pulses and limit angles; the zero pulses of LF coxa and LF femur take
// their offset-table entries. Slopes are left to CalculatePwmDegFactor.
void AssignCalibrationDefaults(Calibration& calibration);

// Fills both slopes of every servo: 16-bit differences, the division in double, stored as float.
void CalculatePwmDegFactor(Calibration& calibration);

// Offsets, defaults and slopes: the calibration every start-up ends with.
Calibration DefaultCalibration();

}  // namespace tavrik
