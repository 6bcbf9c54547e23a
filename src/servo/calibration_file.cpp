/*
 * Carries calibrations between memory and the settings text through rows of optional numbers.
 * Reading lays each acceptable key over the values already there, checks the row as a whole, and
 * derives the slopes at the end. Writing stores the pulses and limit angles alone, since the
 * slopes can be recomputed from them. Both directions build their key names the same way, so what
 * is written is found again.
 */
#include "servo/calibration_file.h"

#include <array>
#include <cmath>

#include "common/conversions.h"

namespace tavrik {

namespace {

constexpr std::array<const char*, kCalibrationFieldCount> kFieldKeys = {"PwmMin", "PwmZero", "PwmMax", "AngleMin",
                                                                        "AngleMax"};

// Drops the spaces and raises the first letter of each word, leaving the other letters as they
// are: "LF coxa" becomes "LFCoxa".
QString ServoKey(int logical) {
  QString key;
  bool wordStart = true;
  for (const char* c = kServos[logical].name; *c != '\0'; ++c) {
    if (*c == ' ') {
      wordStart = true;
      continue;
    }
    key += wordStart ? QChar(*c).toUpper() : QChar(*c);
    wordStart = false;
  }
  return key;
}

// The whole number a key holds (halves to even, as the other settings); nullopt when none.
std::optional<int> KeyNumber(const IniText& ini, const QString& key) {
  const auto text = ini.Value(kCalibrationSection, key);
  const auto number = text ? SettingsNumber(*text) : std::nullopt;
  // The negated comparison also turns away NaN, and the bound keeps the cast to int in range.
  // 1500.5 passes and rounds to 1500.
  if (!number || !(std::fabs(*number) <= 1e9)) return std::nullopt;
  return static_cast<int>(RoundHalfEven(*number));
}

}  // namespace

QString CalibrationKey(int logical, CalibrationField field) {
  return ServoKey(logical) + kFieldKeys[static_cast<int>(field)];
}

void ReadCalibration(const IniText& ini, Calibration& calibration) {
  for (int i = 0; i < kServoCount; ++i) {
    const CalibrationRow before = RowOf(calibration.servo[i]);
    CalibrationRow row = before;
    for (int f = 0; f < kCalibrationFieldCount; ++f) {
      const auto field = static_cast<CalibrationField>(f);
      const auto value = KeyNumber(ini, CalibrationKey(i, field));
      if (FieldRule(field, value) == CalibrationRule::Ok) row[f] = value;
    }
    // Pulses that are fine alone can still clash with kept ones: over 600/1500/2400, a lone PwmMin
    // of 1600 breaks the order. All three then go back together, while angles taken from the file
    // stay.
    if (!RowIsUsable(CheckCalibrationRow(row))) {
      for (auto f : {CalibrationField::PwmMin, CalibrationField::PwmZero, CalibrationField::PwmMax}) {
        row[static_cast<int>(f)] = before[static_cast<int>(f)];
      }
    }
    PutRow(row, calibration.servo[i]);
  }
  // PutRow leaves the old slopes in place, so they must be recomputed once the rows are final.
  CalculatePwmDegFactor(calibration);
}

Calibration ReadCalibration(const IniText& ini) {
  Calibration calibration = DefaultCalibration();
  ReadCalibration(ini, calibration);
  return calibration;
}

// Presence is enough: a key whose text is no usable number counts too.
bool HasCalibration(const IniText& ini) {
  for (int i = 0; i < kServoCount; ++i) {
    for (int f = 0; f < kCalibrationFieldCount; ++f) {
      if (ini.Value(kCalibrationSection, CalibrationKey(i, static_cast<CalibrationField>(f)))) return true;
    }
  }
  return false;
}

void WriteCalibration(IniText& ini, const Calibration& calibration) {
  for (int i = 0; i < kServoCount; ++i) {
    const CalibrationRow row = RowOf(calibration.servo[i]);
    for (int f = 0; f < kCalibrationFieldCount; ++f) {
      ini.SetValue(kCalibrationSection, CalibrationKey(i, static_cast<CalibrationField>(f)),
                   QString::number(row[f].value_or(0)));
    }
  }
}

}  // namespace tavrik
