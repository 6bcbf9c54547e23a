/*
 * Checks the short text made from a gait's parameters, both directly and as stored in a sequence.
 */
#include "kinematics/gait_sequence.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Words are dropped whole from the end: adding H1.5 to "S2.25 T-12.5" would take 17 characters. A
// turn of 0 gets no word.
TEST(GaitSequence, DescriptionKeepsTheWholeWordsThatFit) {
  const auto with = [](GaitKind kind, double stride, double turn) {
    GaitParameters p = DefaultGait(kind);
    p.stride = stride;
    p.turn = turn;
    return p;
  };
  const struct {
    GaitParameters parameters;
    const char* description;
  } cases[] = {
      {DefaultGait(GaitKind::Trot), "S3 H1.5 Z8 W0"},
      {with(GaitKind::Trot, 3, 20), "S3 T20 H1.5 Z8"},
      {with(GaitKind::Creep, -2, -12.5), "S-2 T-12.5 H1.5"},
      {with(GaitKind::Creep, 2.25, -12.5), "S2.25 T-12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GaitDescription(c.parameters), c.description);
    EXPECT_EQ(GaitSequence({}, c.parameters, "walk", Pose{}).Description.Trimmed(), c.description);
  }
}

}  // namespace
}  // namespace tavrik
