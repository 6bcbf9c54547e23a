#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "servo/calibration.h"
#include "servo/pulse_conversion.h"

namespace tavrik::cli {

int RunPulses(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto pose = ParsePose(args, error);
  if (!pose) {
    ErrorLine{err} << "tavrik-seq pulses: " << error;
    return 2;
  }
  const PulseOutputs pulses = CalculateAllPWM(*pose, DefaultCalibration());
  for (int i = 0; i < kServoCount; ++i) out << (i ? " " : "") << pulses.pwm[i];
  out << '\n';
  return 0;
}

}  // namespace tavrik::cli
