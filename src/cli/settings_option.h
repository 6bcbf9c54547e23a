#pragma once
// "--settings FILE" for the commands that convert poses: the calibration that settings file holds,
// so the tool sends what the desktop program using that file sends.

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "servo/calibration.h"

namespace tavrik::cli {

// Takes "--settings FILE" out of `args`, the other words staying in order. False after one line
// when FILE is missing.
bool TakeSettingsOption(const char* command, Args& args, std::optional<std::string>& file, std::ostream& err);

// The file's "[Calibration]" over the built-in calibration, or the built-in one without a file;
// nullopt after one line when the file cannot be read.
std::optional<Calibration> LoadCalibration(const char* command, const std::optional<std::string>& file,
                                           std::ostream& err);

}  // namespace tavrik::cli
