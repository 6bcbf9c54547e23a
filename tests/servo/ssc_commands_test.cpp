/*
 * Checks the text sent to the servo controller, partly against exact strings and partly by
 * decoding it again. A pose goes through CalculateAllPWM to pulses, and a command builder turns
 * those into text that ends in a carriage return. DecodeCommand takes the text without that end,
 * so the round-trip tests cut off the last character before they compare channels, pulses and move
 * time. The exact strings also fix the spacing, which the decoder partly ignores and a round trip
 * would therefore not notice.
 */
#include "servo/ssc_commands.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "servo/calibration.h"
#include "servo/ssc_decode.h"

namespace tavrik {
namespace {

const Calibration kDefaults = DefaultCalibration();

TEST(GroupMove, NeutralPoseIsTheControllersTextToTheByte) {
  EXPECT_EQ(GroupMoveCommand(CalculateAllPWM(Pose{}, kDefaults), 200),
            "#28 P1522#29 P1554#30 P1500#4 P1500#6 P1500#9 P1500#25 P1500#27 P1500#26 P1500#8 P1500#7 P1500"
            "#5 P1500#22 P1500#23 P1500#21 P1500#24 P1500T200 \r");
}

TEST(GroupMove, SendsEachServoOnItsChannelInTheFixedOrderAndNoEars) {
  Pose pose;
  pose.CoxaAngle[RF] = 10;  // 1094 on channel 25, seventh group
  pose.LEarAngle = 90;
  pose.REarAngle = -90;
  // A negative time is written with its sign, not raised to zero: the text ends in T-5.
  const std::string text = GroupMoveCommand(CalculateAllPWM(pose, kDefaults), -5);
  std::vector<std::string> groups;  // the "#..." groups in the order sent
  // Starts at the leading '#' and searches from one past it, so a group does not find its own
  // mark. The last group has no '#' after it and takes the rest of the text, with the T-5 tail.
  for (std::size_t at = 0, next; at != std::string::npos; at = next) {
    next = text.find('#', at + 1);
    groups.push_back(text.substr(at, next == std::string::npos ? next : next - at));
  }
  ASSERT_EQ(groups.size(), 16u);
  EXPECT_EQ(groups[6], "#25 P1094");  // seventh
  EXPECT_TRUE(text.ends_with("#24 P1500T-5 \r")) << text;

  PulseOutputs marked;
  for (int i = 0; i < kServoCount; ++i) marked.pwm[i] = static_cast<int16_t>(1000 + i);  // pulse names the servo
  const DecodedCommand sent = DecodeCommand(GroupMoveCommand(marked, 32767));
  ASSERT_EQ(sent.moves.size(), kGroupMoveOrder.size());
  for (std::size_t k = 0; k < kGroupMoveOrder.size(); ++k) {
    const ServoFact& servo = kServos[kGroupMoveOrder[k]];
    EXPECT_EQ(sent.moves[k].channel, servo.channel) << servo.name;
    EXPECT_EQ(sent.moves[k].pulse, 1000 + kGroupMoveOrder[k]) << servo.name;
  }
  EXPECT_EQ(sent.moveTime, 32767);
}

// The fixed seed gives the same 500 poses on each run. Angles reach 5 beyond both limits, so even
// those must end as pulses the decoder accepts, 500 to 2500.
TEST(GroupMove, EveryPoseReadsBackAsItsPulsesWithoutComplaint) {
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    Pose pose;
    for (int i = 0; i < kServoCount; ++i) {
      pose.at(i) = std::uniform_real_distribution<float>(kServos[i].limitMin - 5, kServos[i].limitMax + 5)(random);
    }
    const PulseOutputs pulses = CalculateAllPWM(pose, kDefaults);
    std::string text;
    AppendGroupMove(text, pulses, 200);
    ASSERT_EQ(text, GroupMoveCommand(pulses, 200));
    ASSERT_EQ(text.back(), '\r');
    const DecodedCommand sent = DecodeCommand(std::string_view(text).substr(0, text.size() - 1));
    ASSERT_TRUE(sent.warnings.empty()) << text << "\n" << DescribeCommand(sent);
    for (std::size_t k = 0; k < kGroupMoveOrder.size(); ++k) {
      ASSERT_EQ(sent.moves[k].pulse, pulses.pwm[kGroupMoveOrder[k]]);
    }
  }
}

// The right front femur's pulse is mirrored for the wire: 620 becomes 3000 - 620 = 2380.
TEST(ServoMove, SomeServosOnlyInTheGroupMovesForm) {
  EXPECT_EQ(ServoMoveCommand({{FemurIndex(LF), 1554}}, 200), "#29 P1554T200 \r");
  // Wire pulses as given; the ears have no channel and are left out.
  EXPECT_EQ(ServoMoveCommand({{FemurIndex(RF), WirePulse(FemurIndex(RF), 620)}, {kLEar, 900}, {kTail, 1500}}, 300),
            "#27 P2380#24 P1500T300 \r");
  const std::string text = ServoMoveCommand({{kXHead, 780}}, 200);
  const DecodedCommand sent = DecodeCommand(std::string_view(text).substr(0, text.size() - 1));
  EXPECT_TRUE(sent.warnings.empty()) << DescribeCommand(sent);
  ASSERT_EQ(sent.moves.size(), 1u);
  EXPECT_EQ(sent.moves[0].channel, 21);
  EXPECT_EQ(sent.moves[0].pulse, 780);
  EXPECT_EQ(sent.moveTime, 200);
}

TEST(SwitchOff, DrivesEveryChannelLowInGroupsTheControllerSeparates) {
  const std::string text = SwitchOffCommand();
  EXPECT_TRUE(text.starts_with("#0L #1L #2L #3L #4L #5L #6L #7L #8L #9L #10L #11L ")) << text;
  EXPECT_TRUE(text.ends_with(" #29L #30L #31L\r")) << text;
  // With no space after an L, the decoder loses the groups that follow it.
  EXPECT_EQ(text.find("L#"), std::string::npos);
  const DecodedCommand sent = DecodeCommand(std::string_view(text).substr(0, text.size() - 1));
  EXPECT_TRUE(sent.warnings.empty());
  ASSERT_EQ(sent.switchedOff.size(), 32u);
  for (int channel = 0; channel < 32; ++channel) EXPECT_EQ(sent.switchedOff[channel], channel);
}

TEST(VersionQuery, IsVerAndCarriageReturn) { EXPECT_EQ(VersionQueryCommand(), "VER\r"); }

}  // namespace
}  // namespace tavrik
