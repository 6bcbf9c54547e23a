/*
 * Judges a servo's five values as plain ints before they are narrowed to 16 bits. A row is first
 * checked field by field, then its pulses are compared with each other, and the outcome is one
 * rule per field so that a caller can point at the box at fault. RowOf and PutRow convert to and
 * from the stored form, and PutRow relies on the row having been checked.
 */
#include "servo/calibration_rules.h"

#include <cstdint>
#include <limits>

namespace tavrik {

namespace {
// Held as int so that a value such as 40000 is compared as it is, not after wrapping.
constexpr int kAngleLowest = std::numeric_limits<int16_t>::min();
constexpr int kAngleHighest = std::numeric_limits<int16_t>::max();
constexpr int Index(CalibrationField field) { return static_cast<int>(field); }
}  // namespace

CalibrationRow RowOf(const ServoCalibration& servo) {
  return {servo.PWMMin, servo.PWMZero, servo.PWMMax, servo.Min, servo.Max};
}

// Narrows without checking and turns an absent number into 0, which is no valid pulse or angle;
// the slopes still describe the old values afterwards.
void PutRow(const CalibrationRow& row, ServoCalibration& servo) {
  const auto value = [&](CalibrationField f) { return static_cast<int16_t>(row[Index(f)].value_or(0)); };
  servo.PWMMin = value(CalibrationField::PwmMin);
  servo.PWMZero = value(CalibrationField::PwmZero);
  servo.PWMMax = value(CalibrationField::PwmMax);
  servo.Min = value(CalibrationField::AngleMin);
  servo.Max = value(CalibrationField::AngleMax);
}

CalibrationRule FieldRule(CalibrationField field, std::optional<int> value) {
  if (!value) return CalibrationRule::NotANumber;
  const int v = *value;
  switch (field) {
    // 0 is refused for both angles because the slopes divide by them.
    case CalibrationField::AngleMin: return v < 0 && v >= kAngleLowest ? CalibrationRule::Ok : CalibrationRule::AngleMin;
    case CalibrationField::AngleMax: return v > 0 && v <= kAngleHighest ? CalibrationRule::Ok : CalibrationRule::AngleMax;
    default: return v >= kPulseLowest && v <= kPulseHighest ? CalibrationRule::Ok : CalibrationRule::PulseRange;
  }
}

CalibrationFaults CheckCalibrationRow(const CalibrationRow& row) {
  CalibrationFaults faults{};
  for (int f = 0; f < kCalibrationFieldCount; ++f) faults[f] = FieldRule(static_cast<CalibrationField>(f), row[f]);
  const int lo = Index(CalibrationField::PwmMin), zero = Index(CalibrationField::PwmZero),
            hi = Index(CalibrationField::PwmMax);
  // The order can only be judged between pulses that are each fine on their own.
  const auto orderBroken = [&](int a, int b) {
    // Equal pulses count as broken too, since they would give a slope of 0. The Ok tests come
    // first, so an absent number is never dereferenced.
    return faults[a] == CalibrationRule::Ok && faults[b] == CalibrationRule::Ok && *row[a] >= *row[b];
  };
  // All three results are taken before any fault is marked, because a mark would make the later
  // comparisons skip that pulse. The outer pair matters when Zero has its own fault: 2000, none,
  // 1000 marks Min and Max as PulseOrder and leaves Zero as NotANumber. With 1600, 1500, 2400 only
  // Min and Zero are marked.
  const bool lowBroken = orderBroken(lo, zero), highBroken = orderBroken(zero, hi), outerBroken = orderBroken(lo, hi);
  if (lowBroken || outerBroken) faults[lo] = CalibrationRule::PulseOrder;
  if (lowBroken || highBroken) faults[zero] = CalibrationRule::PulseOrder;
  if (highBroken || outerBroken) faults[hi] = CalibrationRule::PulseOrder;
  return faults;
}

bool RowIsUsable(const CalibrationFaults& faults) {
  for (CalibrationRule rule : faults) {
    if (rule != CalibrationRule::Ok) return false;
  }
  return true;
}

QString RuleText(CalibrationRule rule) {
  switch (rule) {
    case CalibrationRule::Ok: return {};
    case CalibrationRule::NotANumber: return QStringLiteral("a whole number is needed");
    case CalibrationRule::PulseRange:
      return QStringLiteral("pulses are %1 to %2").arg(kPulseLowest).arg(kPulseHighest);
    case CalibrationRule::PulseOrder: return QStringLiteral("pwm Min < Zero < Max");
    case CalibrationRule::AngleMin: return QStringLiteral("angle Min < 0 (from %1)").arg(kAngleLowest);
    case CalibrationRule::AngleMax: return QStringLiteral("angle Max > 0 (up to %1)").arg(kAngleHighest);
  }
  return {};
}

// Stricter than the settings reader: "1500.5" gives nullopt instead of being rounded, as does a
// number too big for int. "9000" is accepted here and left to FieldRule.
std::optional<int> CalibrationNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace tavrik
