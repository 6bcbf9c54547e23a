#pragma once
// The calibration in a settings text: the "[Calibration]" section, five keys per servo named
// after it ("LFCoxaPwmMin", "LFCoxaPwmZero", "LFCoxaPwmMax", "LFCoxaAngleMin", "LFCoxaAngleMax",
// ... "REarAngleMax"). The caller reads the file; this only reads and edits its text.

#include <QString>

#include "common/ini_file.h"
#include "servo/calibration.h"
#include "servo/calibration_rules.h"

namespace tavrik {

inline constexpr char kCalibrationSection[] = "Calibration";

// "LFCoxaPwmMin" and the like: the servo's name without spaces, each word capitalised.
QString CalibrationKey(int logical, CalibrationField field);

// Puts what the section holds over `calibration` (the built-in defaults at start-up) and
// recomputes the slopes. A key that is missing, no number, or breaks its own rule (see
// FieldRule) keeps its value; when a row's pulses together are out of order, its three pulses
// keep theirs. So no file can give an infinite slope or a pulse outside 500..2500.
void ReadCalibration(const IniText& ini, Calibration& calibration);
// The built-in calibration with the section over it.
Calibration ReadCalibration(const IniText& ini);

// Whether the text has any of the section's keys.
bool HasCalibration(const IniText& ini);

// Sets all 90 keys to the pulses and limit angles in use; every other line stays.
void WriteCalibration(IniText& ini, const Calibration& calibration);

}  // namespace tavrik
