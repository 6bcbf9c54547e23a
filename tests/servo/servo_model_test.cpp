#include "servo/servo_model.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

TEST(ServoModel, MovesInStraightLinesAndANewCommandStartsWhereTheServoIs) {
  ServoModel model;
  EXPECT_FALSE(model.PulseAt(29, 0));
  model.Move(0, {{29, 1500}}, 20);  // the first command: where it goes is where it starts
  EXPECT_DOUBLE_EQ(*model.PulseAt(29, 0), 1500);
  model.Move(20'000, {{29, 1700}}, 100);
  const struct {
    long long atUs;
    double pulse;
  } line[] = {{20'000, 1500}, {45'000, 1550}, {70'000, 1600}, {120'000, 1700}, {500'000, 1700}};
  for (const auto& p : line) EXPECT_DOUBLE_EQ(*model.PulseAt(29, p.atUs), p.pulse) << p.atUs;

  // Halfway, a new target: the move so far is cut short and the next starts from 1600.
  ServoModel cut;
  cut.Move(0, {{29, 1500}}, 0);
  cut.Move(0, {{29, 1700}}, 100);
  const auto shortOf = cut.CutShortBy({{29, 1500}, {30, 1500}}, 50'000, 1.0);
  ASSERT_EQ(shortOf.size(), 1u);
  EXPECT_EQ(shortOf[0].channel, 29);
  EXPECT_DOUBLE_EQ(shortOf[0].at, 1600);
  EXPECT_EQ(shortOf[0].target, 1700);
  EXPECT_TRUE(cut.CutShortBy({{29, 1500}}, 99'600, 1.0).empty());  // 0.8 short: within the slack
  cut.Move(50'000, {{29, 1500}}, 50);
  EXPECT_DOUBLE_EQ(*cut.PulseAt(29, 75'000), 1550);
  EXPECT_FALSE(cut.PulseAt(30, 0));
}

}  // namespace
}  // namespace tavrik
