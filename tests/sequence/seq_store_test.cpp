/*
 * Checks the edits made to a store in memory: adding and deleting sequences, and inserting,
 * deleting, appending and overwriting steps. Both lists count from 1, with slot 0 spare, so a
 * filled list has one slot more than its count. Step edits act on the sequence CurSeq selects,
 * which is why the tests set it first; an overwrite also needs CurStep.
 */
#include "sequence/seq_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrik {
namespace {

// A store whose current sequence 1 holds steps with the given numbers; each step's first value
// is its number, so moved steps can be recognised.
SeqStore StoreWithSteps(const std::vector<int16_t>& numbers) {
  SeqStore store;
  AddSeq(store, "Walk", "Slow");
  store.CurSeq = 1;
  SeqRecord& seq = store.Seqs[1];
  // The list is filled directly, so Number can differ from the position. No numbers still leave
  // one slot, the spare one.
  seq.StepCount = static_cast<int16_t>(numbers.size());
  seq.Steps.resize(numbers.size() + 1);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    seq.Steps[i + 1].Number = numbers[i];
    seq.Steps[i + 1].Values[0] = numbers[i];
  }
  return store;
}

// CurSeq must select an existing sequence. Each call also checks that the slots and StepCount
// still agree after an edit.
std::vector<int16_t> Numbers(const SeqStore& store) {
  const SeqRecord& seq = store.Seqs[static_cast<std::size_t>(store.CurSeq)];
  EXPECT_EQ(seq.Steps.size(), static_cast<std::size_t>(seq.StepCount) + 1);
  std::vector<int16_t> numbers;
  for (int k = 1; k <= seq.StepCount; ++k) numbers.push_back(seq.Steps[static_cast<std::size_t>(k)].Number);
  return numbers;
}

// Position 6 in a list of three lands in slot 4, so no gap appears; positions below 1 are ignored.
TEST(SeqStore, InsertStepOpensASlotWithoutRenumbering) {
  const struct {
    std::vector<int16_t> before;
    int16_t pos;
    std::vector<int16_t> after;
  } cases[] = {
      {{1, 2, 3}, 1, {0, 1, 2, 3}},      // in front: a copy of the spare slot
      {{1, 2, 3, 4}, 3, {1, 2, 2, 3, 4}},  // a copy of the step before it
      {{1, 2, 3}, 6, {1, 2, 3, 0}},      // beyond the end: an all-zero step is appended
      {{1, 2, 3}, 0, {1, 2, 3}},
      {{1, 2, 3}, -2, {1, 2, 3}},
      {{}, 1, {0}},
  };
  for (const auto& c : cases) {
    SeqStore store = StoreWithSteps(c.before);
    InsertStep(store, c.pos);
    EXPECT_EQ(Numbers(store), c.after) << "pos " << c.pos;
  }
  SeqStore store = StoreWithSteps({1, 2, 3});
  InsertStep(store, 6);
  const StepRecord& added = store.Seqs[1].Steps[4];
  // The appended step's comment is fifteen zero bytes, not the spaces that pad a short text.
  EXPECT_EQ(added.Comment.Raw(), std::string(15, '\0'));
  EXPECT_EQ(added.Values, (std::array<float, kServoCount>{}));
}

TEST(SeqStore, DeleteStepRemovesOneStepWithoutRenumbering) {
  const struct {
    std::vector<int16_t> before;
    int16_t pos;
    std::vector<int16_t> after;
  } cases[] = {
      {{1, 2, 3, 4}, 2, {1, 3, 4}},
      {{1, 2, 3}, 5, {1, 2}},  // past the end: the last step goes
      {{1, 2, 3}, 0, {1, 2, 3}},
      {{1, 2, 3}, -1, {1, 2, 3}},
      {{}, 1, {}},
  };
  for (const auto& c : cases) {
    SeqStore store = StoreWithSteps(c.before);
    DeleteStep(store, c.pos);
    EXPECT_EQ(Numbers(store), c.after) << "pos " << c.pos;
  }
}

TEST(SeqStore, StepOperationsWithoutACurrentSequenceChangeNothing) {
  SeqStore store;
  // CurSeq points past an empty list, so each operation has to check it before indexing; only
  // StoreStep reports the refusal.
  store.CurSeq = 3;
  InsertStep(store, 1);
  DeleteStep(store, 1);
  EXPECT_FALSE(StoreStep(store, true, -1, Pose{}, "x"));
  EXPECT_TRUE(store.Seqs.empty());
  EXPECT_EQ(store.SeqCount, 0);
}

TEST(SeqStore, DeleteSeqMovesTheLaterSequencesWithTheirSteps) {
  SeqStore store;
  for (const char* name : {"A", "B", "C"}) AddSeq(store, name, "");
  store.CurSeq = 2;
  StoreStep(store, true, -1, Pose{}, "b1");
  store.CurSeq = 3;
  StoreStep(store, true, -1, Pose{}, "c1");
  StoreStep(store, true, -1, Pose{}, "c2");

  // B and C move down one place and take their steps along: B's step is now found under 1, C's two
  // under 2.
  DeleteSeq(store, 1);
  ASSERT_EQ(store.SeqCount, 2);
  ASSERT_EQ(store.Seqs.size(), 3u);
  EXPECT_EQ(store.Seqs[1].Name.Trimmed(), "B");
  EXPECT_EQ(store.Seqs[1].Steps[1].Comment.Trimmed(), "b1");
  EXPECT_EQ(store.Seqs[2].Name.Trimmed(), "C");
  EXPECT_EQ(store.Seqs[2].StepCount, 2);

  DeleteSeq(store, 9);  // past the end: the last one goes
  ASSERT_EQ(store.SeqCount, 1);
  EXPECT_EQ(store.Seqs[1].Name.Trimmed(), "B");
  DeleteSeq(store, 0);
  DeleteSeq(store, -4);
  EXPECT_EQ(store.SeqCount, 1);
  DeleteSeq(store, 1);
  DeleteSeq(store, 1);  // empty: nothing happens
  EXPECT_EQ(store.SeqCount, 0);
}

TEST(SeqStore, StoreStepAppendsNumbersAndOverwrites) {
  SeqStore store;
  AddSeq(store, "Walk", "Slow");
  store.CurSeq = 1;
  Pose pose;
  pose.FemurAngle[1] = 12.5f;
  pose.REarAngle = -7.25f;
  // Trimming comes before cutting: cut first, the two leading spaces would use up places and "tw"
  // would be lost.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(StoreStep(store, true, -1, pose, "  a comment of twenty  "));
  ASSERT_EQ(store.Seqs[1].StepCount, 3);
  for (int k = 1; k <= 3; ++k) {
    const StepRecord& step = store.Seqs[1].Steps[static_cast<std::size_t>(k)];
    EXPECT_EQ(step.Number, k);
    EXPECT_EQ(step.Values[4], 12.5f);  // RF femur is value 5
    EXPECT_EQ(step.Values[17], -7.25f);
    EXPECT_EQ(step.Comment.Raw(), "a comment of tw");  // trimmed, then cut to 15
  }

  // With false as its second argument StoreStep overwrites step CurStep, keeping its number and
  // leaving step 1 as it was.
  store.CurStep = 2;
  pose.TorsoAngle = 30;
  ASSERT_TRUE(StoreStep(store, false, -1, pose, "edited"));
  EXPECT_EQ(store.Seqs[1].Steps[2].Values[12], 30.0f);
  EXPECT_EQ(store.Seqs[1].Steps[2].Number, 2);
  EXPECT_EQ(store.Seqs[1].Steps[1].Values[12], 0.0f);

  store.CurStep = 4;  // beyond the list: nothing stored
  EXPECT_FALSE(StoreStep(store, false, -1, pose, "x"));
  EXPECT_EQ(store.Seqs[1].StepCount, 3);
}

TEST(SeqStore, ListsStopAtTheirSixteenBitLimit) {
  SeqStore store;
  AddSeq(store, "Long", "");
  store.CurSeq = 1;
  // 32767 is the largest 16-bit count; one more step would wrap it to -32768. The spare slot makes
  // the vector 32768 long.
  store.Seqs[1].StepCount = 32767;
  store.Seqs[1].Steps.resize(32768);
  EXPECT_FALSE(StoreStep(store, true, -1, Pose{}, ""));
  InsertStep(store, 1);
  EXPECT_EQ(store.Seqs[1].StepCount, 32767);
  // Only the count is raised, so AddSeq has to refuse because of it and not the vector's size.
  store.SeqCount = 32767;
  EXPECT_FALSE(AddSeq(store, "more", ""));
}

TEST(SeqStore, NewSequenceTextsKeepFifteenCharacters) {
  SeqStore store;
  AddSeq(store, "a name of 21 chars...", "d");
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "a name of 21 ch");
  // A shorter text is filled up with spaces to fifteen characters.
  EXPECT_EQ(store.Seqs[1].Description.Raw(), "d              ");
  // A new sequence has no step list yet, so the first StoreStep has to create it, spare slot
  // included.
  EXPECT_FALSE(store.Seqs[1].HasStepList());
}

}  // namespace
}  // namespace tavrik
