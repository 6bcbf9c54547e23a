#pragma once
// What makes a calibration row usable: every pulse a servo can be sent stays within what hobby
// servos take, and both slopes stay finite with the usual signs. The editor checks typed rows with
// this and the settings file's reader keeps what breaks it out.

#include <QString>
#include <array>
#include <optional>

#include "servo/calibration.h"

namespace tavrik {

enum class CalibrationField { PwmMin, PwmZero, PwmMax, AngleMin, AngleMax };
inline constexpr int kCalibrationFieldCount = 5;
inline constexpr int kPulseLowest = 500;
inline constexpr int kPulseHighest = 2500;

enum class CalibrationRule {
  Ok,
  NotANumber,  // no whole number in the box
  PulseRange,  // a pulse outside kPulseLowest..kPulseHighest
  PulseOrder,  // pwm Min < Zero < Max does not hold
  AngleMin,    // angle Min is not below 0 (or beyond 16 bits)
  AngleMax,    // angle Max is not above 0 (or beyond 16 bits)
};

// One servo's five values in field order; nullopt where there is no number.
using CalibrationRow = std::array<std::optional<int>, kCalibrationFieldCount>;
// The rule each field breaks, Ok where it breaks none.
using CalibrationFaults = std::array<CalibrationRule, kCalibrationFieldCount>;

CalibrationRow RowOf(const ServoCalibration& servo);
// The pulses and angles of a row that checks out; the slopes are left to CalculatePwmDegFactor.
void PutRow(const CalibrationRow& row, ServoCalibration& servo);

// The rule a single value breaks on its own (range and sign).
CalibrationRule FieldRule(CalibrationField field, std::optional<int> value);
// Each field's own rule first; then the pulses that are out of order are all marked PulseOrder.
CalibrationFaults CheckCalibrationRow(const CalibrationRow& row);
bool RowIsUsable(const CalibrationFaults& faults);

// What a person is told about a broken rule.
QString RuleText(CalibrationRule rule);

// A box's text as a whole number: optional sign and digits, spaces around allowed.
std::optional<int> CalibrationNumber(const QString& text);

}  // namespace tavrik
