// The many-step commands on the controller: one undo step each, the rows they leave selected,
// pasting between sequences and programs, and the messages of a refused paste or offset.

#include <gtest/gtest.h>

#include <functional>

#include "app/sequencer_app_fixture.h"
#include "playback/playback_fixtures.h"
#include "sequence/seq_file.h"
#include "sequence/step_commands.h"

namespace tavrik {
namespace {

// Runs the commands that act on several steps at once and checks the order of the steps, the
// selection, the undo text and the history. The steps of the test sequences carry their own number
// as LF femur angle, so a list such as 1, 4, 2, 3 shows at a glance where each step went. Undo and
// redo are compared by encoded bytes, which also catches changes the femur list would miss. Copied
// steps travel as bytes and as text, and the paste tests use each form alone as well as both
// together.
QByteArray Bytes(const SeqStore& store) { return EncodeSeqFile(store); }

// The LF femur of each step of the current sequence: which numbered step stands where.
std::vector<float> LfFemurs(const SeqStore& store) {
  std::vector<float> values;
  // The result is dereferenced at once, so the store must have a current sequence.
  const SeqRecord& seq = *CurrentSeq(store);
  // Steps are numbered from 1, so the loop runs up to and including StepCount.
  for (int p = 1; p <= seq.StepCount; ++p) values.push_back(seq.Steps[p].Values[FemurIndex(LF)]);
  return values;
}

// One flag for each servo. The braces start them all as false, and the loop then sets the femur of
// each leg.
std::array<bool, kServoCount> Femurs() {
  std::array<bool, kServoCount> joints{};
  for (int leg = 0; leg < kLegCount; ++leg) joints[FemurIndex(leg)] = true;
  return joints;
}

class StepsTest : public test::SequencerAppTest {
 protected:
  SequencerApp& WithWalk(int steps = 4) {
    SequencerApp& a = Started();
    UseStore(test::StoreOf({test::NumberedSequence("Walk", steps), test::NumberedSequence("Trot", 2)}));
    a.document().setSeqSaved(true);
    return a;
  }
};

// Positions passed in and selections expected back both count from 1. The selection names the
// steps where they stand after the command: moving steps 2 and 3 down by one leaves 3 and 4
// selected.
TEST_F(StepsTest, EachCommandIsOneUndoStepAndSelectsWhatItChanged) {
  const struct {
    const char* what;
    std::function<void(SequencerApp&)> run;
    std::vector<float> lfFemurs;
    std::vector<int> selected;
  } commands[] = {
      {"Cut 2 Steps", [](SequencerApp& a) { a.CutSteps({2, 3}); }, {1, 4}, {2}},
      {"Paste 2 Steps",
       [](SequencerApp& a) {
         const StepsClip clip = a.CopySteps({1, 2});
         a.StepRowChosen(3);  // the fourth step
         // The paste goes in after the current step. With step 4 current, the two copies become
         // steps 5 and 6.
         a.PasteSteps(clip.bytes, clip.text);
       },
       {1, 2, 3, 4, 1, 2}, {5, 6}},
      {"Duplicate 1 Step", [](SequencerApp& a) { a.DuplicateSteps({}); }, {1, 2, 2, 3, 4}, {3}},  // the current
      {"Move 2 Steps", [](SequencerApp& a) { a.MoveSteps({2, 3}, +1); }, {1, 4, 2, 3}, {3, 4}},
      {"Move 1 Step", [](SequencerApp& a) { a.MoveStepsBefore({4}, 1); }, {4, 1, 2, 3}, {1}},
      {"Mirror 4 Steps", [](SequencerApp& a) { a.MirrorSteps({1, 2, 3, 4}, true); }, {1, 2, 3, 4, 0, 0, 0, 0},
       {5, 6, 7, 8}},
      {"Mirror 1 Step", [](SequencerApp& a) { a.MirrorSteps({3}, false); }, {1, 2, 0, 4}, {3}},
      {"Offset 2 Steps", [](SequencerApp& a) { a.OffsetJoints({1, 4}, Femurs(), 5.5f); }, {6.5f, 2, 3, 9.5f},
       {1, 4}},
  };
  for (const auto& c : commands) {
    SequencerApp& a = WithWalk();
    // The Duplicate row passes no steps and falls back on this one: step 2 is copied to position
    // 3, which gives 1, 2, 2, 3, 4.
    a.StepRowClicked(1, true);  // the second step current
    // The view is shared by all rows, so a selection left by an earlier one could otherwise
    // satisfy the check.
    view.selectedSteps.clear();
    const QByteArray before = Bytes(a.store());
    c.run(a);
    EXPECT_EQ(LfFemurs(a.store()), c.lfFemurs) << c.what;
    EXPECT_EQ(view.selectedSteps, c.selected) << c.what;
    EXPECT_EQ(view.undoText, c.what);
    EXPECT_EQ(a.document().history().size(), 1u) << c.what;
    EXPECT_FALSE(a.SeqSaved()) << c.what;
    const QByteArray after = Bytes(a.store());

    a.Undo();
    EXPECT_EQ(Bytes(a.store()), before) << c.what;
    EXPECT_TRUE(a.SeqSaved()) << c.what;
    a.Redo();
    EXPECT_EQ(Bytes(a.store()), after) << c.what;
  }
}

// Appending the mirror image swaps the sides: the LF femur of step p becomes the RF femur of step
// p + 4. The numbering runs on, so the new steps are 5 to 8.
TEST_F(StepsTest, AMirroredHalfCycleKeepsTheLegsOfEachSide) {
  SequencerApp& a = WithWalk();
  a.MirrorSteps({1, 2, 3, 4}, true);
  const SeqRecord& seq = *CurrentSeq(a.store());
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(seq.Steps[p + 4].Values[FemurIndex(RF)], static_cast<float>(p));
    EXPECT_EQ(seq.Steps[p + 4].Number, p + 4);
  }
}

TEST_F(StepsTest, PastesAcrossSequencesAndPrograms) {
  SequencerApp& a = WithWalk();
  const StepsClip clip = a.CopySteps({2, 3});

  a.SequenceChosen(1);  // "Trot", no step current: the end
  a.PasteSteps(clip.bytes, clip.text);
  EXPECT_EQ(LfFemurs(a.store()), (std::vector<float>{1, 2, 2, 3}));
  // The pasted step takes the number of its new place, 3, while its comment still reads "step 2"
  // from where it was copied.
  EXPECT_EQ(CurrentSeq(a.store())->Steps[3].Number, 3);
  EXPECT_EQ(CurrentSeq(a.store())->Steps[3].Comment.Trimmed(), "step 2");

  // A second program gets the same bytes through the system clipboard; text alone works too.
  test::FakeView otherView;
  SequencerApp other(platform);
  other.SetView(&otherView);
  other.Start();
  test::SetUpStore(other.document(), [](SeqStore& s) { s = test::StoreOf({test::NumberedSequence("Sit", 1)}); });
  other.FillSeqCombo();
  other.PasteSteps(clip.bytes, {});
  other.PasteSteps({}, clip.text);
  EXPECT_EQ(LfFemurs(other.store()), (std::vector<float>{1, 2, 3, 2, 3}));
  EXPECT_EQ(otherView.undoText, "Paste 2 Steps");
}

// A refused command must leave both the bytes and the history as they were and report one error
// that names the place.
TEST_F(StepsTest, RefusedPastesAndOffsetsChangeNothingAndSayWhere) {
  SequencerApp& a = WithWalk();
  const QByteArray before = Bytes(a.store());
  // The row has three cells, so the message points to column 4, the first one missing.
  a.PasteSteps({}, "1\t2\t3\n");
  // The bytes are not a copied clip, so the text is read instead. Its first 17 cells are numbers
  // and the error falls on the 18th.
  a.PasteSteps("not ours", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\tx\n");
  a.OffsetJoints({1, 2, 3, 4}, Femurs(), 132.5f);  // step 3 reaches 135.5 past 135
  EXPECT_EQ(Bytes(a.store()), before);
  EXPECT_EQ(a.document().history().size(), 0u);
  ASSERT_EQ(platform.errors.size(), 3u);
  EXPECT_TRUE(platform.errors[0].contains("Row 1, column 4")) << platform.errors[0].toStdString();
  EXPECT_TRUE(platform.errors[1].contains("Row 1, column 18: \"x\" is not a number")) << platform.errors[1].toStdString();
  EXPECT_EQ(platform.errors[2], "Step 3 (row 3), LF femur would be 135.5, outside -70 to 135. Nothing was changed.");

  a.MoveSteps({1}, -1);  // already at the top
  EXPECT_EQ(a.document().history().size(), 0u);
}

}  // namespace
}  // namespace tavrik
