/*
 * Converts eighteen angles to pulse values with the loaded calibration and prints them on one line
 * in servo order. Wrong words return 2 before the calibration is read; a calibration that cannot
 * be loaded returns 1.
 */
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "cli/settings_option.h"
#include "servo/calibration.h"
#include "servo/pulse_conversion.h"

namespace tavrik::cli {

int RunPulses(const Args& args, std::ostream& out, std::ostream& err) {
  Args words = args;
  std::optional<std::string> settings;
  if (!TakeSettingsOption("pulses", words, settings, err)) return 2;
  std::string error;
  const auto pose = ParsePose(words, error);
  if (!pose) {
    ErrorLine{err} << "tavrik-seq pulses: " << error;
    return 2;
  }
  const auto calibration = LoadCalibration("pulses", settings, err);
  if (!calibration) return 1;
  const PulseOutputs pulses = CalculateAllPWM(*pose, *calibration);
  // The space goes before each value but the first, so the line has no trailing blank.
  for (int i = 0; i < kServoCount; ++i) out << (i ? " " : "") << pulses.pwm[i];
  out << '\n';
  return 0;
}

}  // namespace tavrik::cli
