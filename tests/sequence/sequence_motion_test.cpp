/*
 * Checks that a sequence's two spare fields are read as a move time and a motion kind, written
 * back, and reported when out of range.
 */
#include "sequence/sequence_motion.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Each field falls back alone: -5 with 3 gives time 0 but keeps MinimumJerk, while 250 with 5
// keeps the time and drops the kind.
TEST(SequenceMotion, SpareFieldsReadAsTimeAndKindAndOddValuesAsTheDefault) {
  const struct {
    int16_t spare1, spare2;
    SequenceMotion read;
    bool problem;
  } cases[] = {
      {0, 0, {0, MotionKind::None}, false},  // every file written so far
      {400, 2, {400, MotionKind::Smooth}, false},
      {0, 4, {0, MotionKind::Through}, false},
      {-5, 3, {0, MotionKind::MinimumJerk}, true},
      {250, 5, {250, MotionKind::None}, true},
      {-1, -1, {0, MotionKind::None}, true},
  };
  for (const auto& c : cases) {
    SeqRecord seq;
    seq.Spare1 = c.spare1;
    seq.Spare2 = c.spare2;
    EXPECT_EQ(MotionOf(seq), c.read) << c.spare1 << "," << c.spare2;
    EXPECT_EQ(MotionFieldsProblem(seq, 1).isEmpty(), !c.problem) << c.spare1 << "," << c.spare2;
  }
  SeqRecord written;
  SetMotion(written, {300, MotionKind::Through});
  EXPECT_EQ(written.Spare1, 300);
  EXPECT_EQ(written.Spare2, 4);
  // A stored time of 300 wins over the 200 passed in; a time of 0 yields that 200.
  EXPECT_EQ(StepMoveTimeMs(MotionOf(written), 200), 300);
  EXPECT_EQ(StepMoveTimeMs(SequenceMotion{}, 200), 200);
}

TEST(SequenceMotion, TheFirstOddSequenceOfAStoreIsNamed) {
  SeqStore store;
  // Slot 0 is spare, so three slots hold two sequences.
  store.Seqs.resize(3);
  store.SeqCount = 2;
  store.Seqs[2].Name.Assign("walk");
  store.Seqs[2].Spare2 = 9;
  EXPECT_EQ(FirstMotionFieldsProblem(store), "sequence 2 \"walk\": motion kind 9 read as none");
}

}  // namespace
}  // namespace tavrik
