/*
 * Feeds command texts, without their carriage return, through DecodeCommand and DescribeCommand
 * and compares the one-line result. What was understood comes first, then "!" and the complaints,
 * joined by semicolons. A value out of range is still listed as a move, so a complaint does not
 * drop it.
 */
#include "servo/ssc_decode.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// The pulse limits belong to the range: 500 and 2500 pass, 499 and 2501 are reported. A number
// with too many digits is held at 1000000000000 instead of overflowing. T0 is shown as a time,
// while a missing T shows none.
TEST(DecodeCommand, DescribesWhatTheControllerWouldDoAndReject) {
  const struct {
    const char* sent;
    const char* described;
  } cases[] = {
      {"VER", "VER"},
      {"", "empty command"},
      {"#28 P1522#29 P1554T200 ", "move 28=1522 29=1554 in 200 ms"},
      {"  #5P600  #6 P 700 T 50", "move 5=600 6=700 in 50 ms"},
      {"#0L #1L #2L #3L #7L #31L", "off 0-3 7 31"},
      {"#4L#5L", "off 4 ! run-together \"L#\" after #4: the rest is lost, separate the groups with a space"},
      {"#00L#10L#20L", "off 0 ! run-together \"L#\" after #0: the rest is lost, separate the groups with a space"},
      {"#32 P1500T100", "move 32=1500 in 100 ms ! channel 32 outside 0..31"},
      {"#3 P499#4 P2501", "move 3=499 4=2501 ! pulse 499 outside 500..2500 on channel 3; "
                          "pulse 2501 outside 500..2500 on channel 4"},
      {"#3 P2500#4 P500T0", "move 3=2500 4=500 in 0 ms"},
      {"#1 P1500T-200", "move 1=1500 in -200 ms ! negative move time -200"},
      {"XYZ 5", "! unknown command \"XYZ\""},
      {"#7", "! #7 has no P or L"},
      {"P1500", "! P without a channel"},
      {"#-1 P1500", "move -1=1500 ! channel -1 outside 0..31"},
      {"#99999999999999999999 P1", "move 1000000000000=1 ! channel 1000000000000 outside 0..31; "
                                   "pulse 1 outside 500..2500 on channel 1000000000000"},
      {"VER 3", "! unknown command \"VER\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeCommand(DecodeCommand(c.sent)), c.described) << c.sent;
  }
}

}  // namespace
}  // namespace tavrik
