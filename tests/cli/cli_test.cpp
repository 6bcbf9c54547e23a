/*
 * Runs the pulses command and the choice of command through RunTool, checking exit code, standard
 * output and standard error. A good pose prints one line of eighteen pulses and nothing on
 * standard error; bad arguments print nothing on standard output, one line on standard error, and
 * exit with 2.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace tavrik {
namespace {

using test::RunTool;

TEST(PulsesCommand, PrintsTheEighteenOutputsInPoseOrder) {
  const auto zero = RunTool({"pulses", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                             "0", "0", "0", "0"});
  EXPECT_EQ(zero.exitCode, 0);
  EXPECT_EQ(zero.out, "1522 1554 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500 1500\n");
  EXPECT_EQ(zero.err, "");

  // Outputs differ in zero point, scale and direction: 10 degrees lifts the first from 1522 to
  // 2017 but lowers the fourth from 1500 to 1094. An angle of 0.05 is accepted and leaves its
  // output at 1500.
  const auto mixed = RunTool({"pulses", "10", "0", "120", "10", "0", "0", "0", "-30", "0", "0", "0", "0", "-45",
                              "20", "-5", "45", "0.05", "-90"});
  EXPECT_EQ(mixed.exitCode, 0);
  EXPECT_EQ(mixed.out, "2017 1554 2500 1094 1500 1500 1500 1869 1500 1500 1500 1500 500 1100 1428 800 1500 800\n");
}

TEST(PulsesCommand, RejectsBadArgumentsWithOneLine) {
  // Arguments are counted from 1 after the command name. A decimal comma and "nan" are refused
  // here, and so is a number with letters behind it.
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"pulses", "1", "2"}, "got 2"},
      {{"pulses", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "7x"},
       "argument 18"},
      {{"pulses", "abc", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       "\"abc\""},
      {{"pulses", "1,5", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       "argument 1"},
      {{"pulses", "nan", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       "argument 1"},
  };
  for (const auto& c : cases) {
    const auto r = RunTool(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Tool, HelpListsTheCommandsAndUnknownOnesFail) {
  const auto help = RunTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("pulses"), std::string::npos);
  EXPECT_EQ(RunTool({"frobnicate"}).exitCode, 2);
  EXPECT_EQ(RunTool({}).exitCode, 2);
}

}  // namespace
}  // namespace tavrik
