// The desktop program and tavrik-seq, given the same settings file, convert a pose alike.

#include <QFile>
#include <gtest/gtest.h>

#include <sstream>

#include "app/sequencer_app_fixture.h"
#include "cli_runner.h"
#include "servo/ssc_commands.h"

namespace tavrik {
namespace {

// Takes Started and the temporary folder from the application fixture, where Started brings up the
// program with the given settings text.
class CalibrationToolTest : public test::SequencerAppTest {};

TEST_F(CalibrationToolTest, PulsesAndCommandWithSettingsGiveTheDesktopProgramsPulses) {
  // Changes a few limits and zero points and leaves the rest out. TailAngleMax=abc is no number,
  // so both programs must also agree on what to do with an unusable value.
  const QByteArray ini =
      "[Calibration]\nLFCoxaPwmZero=1400\nLFCoxaAngleMin=-20\nRRFemurPwmMin=700\nRRFemurPwmMax=2300\n"
      "YHeadPwmZero=1450\nTailAngleMax=abc\nTorsoPwmMin=400\n";
  SequencerApp& app = Started(ini);
  const std::vector<int> angles = {-20, 0, 30, 10, 45, -60, 7, -30, 90, -15, 135, 100, -45, 50, -5, 45, 90, -90};
  std::vector<std::string> words = {"pulses", "--settings", folder.filePath("Tavrik.ini").toStdString()};
  for (int i = 0; i < kServoCount; ++i) {
    app.SetSlider(PoseSliderId(i), angles[i]);
    // Slider and argument get the same whole number in the same order, so a difference in the
    // output can only come from the conversion.
    words.push_back(std::to_string(angles[i]));
  }
  app.CalculateAllPWM();
  std::ostringstream desktop;
  for (int i = 0; i < kServoCount; ++i) desktop << (i ? " " : "") << app.pwm().pwm[i];
  const auto pulses = test::RunTool(words);
  EXPECT_EQ(pulses.exitCode, 0) << pulses.err;
  EXPECT_EQ(pulses.out, desktop.str() + "\n");
  EXPECT_EQ(app.pwm().pwm[CoxaIndex(LF)], 839);  // -20 is the new lowest limit

  words[0] = "command";
  const auto command = test::RunTool(words);
  // The tool gets no move time, so 200 must equal the one it uses by itself. The command's last
  // character gives way to the newline the tool prints.
  std::string sent = GroupMoveCommand(app.pwm(), 200);
  sent.back() = '\n';
  EXPECT_EQ(command.out, sent);

  // Without the file the built-in calibration, as before.
  const auto plain = test::RunTool({"pulses", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                    "0", "0", "0", "0"});
  EXPECT_EQ(plain.out, "1522 1554 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500\n");
}

}  // namespace
}  // namespace tavrik
