/*
 * Turns eighteen angles into the text of one group move and prints it instead of sending it. The
 * words are first split into the --time value and the angles, then the pose is converted to pulses
 * with the loaded calibration. Bad words return 2 before the calibration is read; a calibration
 * that cannot be loaded returns 1.
 */
#include <limits>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "cli/settings_option.h"
#include "servo/calibration.h"
#include "servo/pulse_conversion.h"
#include "servo/ssc_commands.h"

namespace tavrik::cli {

int RunCommand(const Args& given, std::ostream& out, std::ostream& err) {
  Args args = given;
  std::optional<std::string> settings;
  if (!TakeSettingsOption("command", args, settings, err)) return 2;
  int16_t moveTime = 200;
  Args angles;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--time") {
      // Any other word counts as an angle, so that "-30" is not mistaken for an option; ParsePose
      // reports a word that is no number.
      angles.push_back(args[i]);
      continue;
    }
    if (i + 1 == args.size()) {
      ErrorLine{err} << "tavrik-seq command: --time needs a number of milliseconds";
      return 2;
    }
    const auto ms = ParseIntWord(args[++i]);
    // The range is checked on the long long, before the cast to int16_t could change the value.
    if (!ms || *ms < std::numeric_limits<int16_t>::min() || *ms > std::numeric_limits<int16_t>::max()) {
      ErrorLine{err} << "tavrik-seq command: --time \"" << args[i] << "\" is not a whole number from -32768 to 32767";
      return 2;
    }
    moveTime = static_cast<int16_t>(*ms);
  }
  std::string error;
  const auto pose = ParsePose(angles, error);
  if (!pose) {
    ErrorLine{err} << "tavrik-seq command: " << error;
    return 2;
  }
  const auto calibration = LoadCalibration("command", settings, err);
  if (!calibration) return 1;
  std::string text = GroupMoveCommand(CalculateAllPWM(*pose, *calibration), moveTime);
  text.back() = '\n';  // the final CR, readable on a terminal
  out << text;
  return 0;
}

}  // namespace tavrik::cli
