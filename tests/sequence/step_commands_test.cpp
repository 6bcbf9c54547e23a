// The many-step commands and the clipboard forms, on a store of their own.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sequence/step_clipboard.h"
#include "sequence/step_commands.h"
#include "servo/leg_mirror.h"

namespace tavrik {
namespace {

// A sequence of `count` steps; step p has value j = p * 100 + j, number p and comment "s<p>".
SeqStore Store(int count) {
  // The stored values are divided by 100, so step 2 holds 2.05 for joint 5. The whole part tells
  // the step and the decimals tell the joint, while the values stay small enough for the joint
  // limits.
  SeqStore store;
  AddSeq(store, "walk", "gait");
  store.CurSeq = 1;
  for (int p = 1; p <= count; ++p) {
    Pose pose;
    for (int j = 0; j < kServoCount; ++j) pose.at(j) = static_cast<float>(p * 100 + j) / 100.0f;
    StoreStep(store, true, -1, pose, "s" + std::to_string(p));
  }
  return store;
}

// The steps' first values times 100, rounded: which original step stands where.
std::vector<int> Order(const SeqStore& store) {
  // Value 0 of original step p is exactly p, and rounding before the integer division keeps a
  // float slightly below it from dropping to p - 1. A sequence must be current, as the pointer is
  // used unchecked.
  std::vector<int> order;
  const SeqRecord& seq = *CurrentSeq(store);
  for (int p = 1; p <= seq.StepCount; ++p) order.push_back(static_cast<int>(std::lround(seq.Steps[p].Values[0] * 100)) / 100);
  return order;
}

std::vector<int> Numbers(const SeqStore& store) {
  std::vector<int> numbers;
  const SeqRecord& seq = *CurrentSeq(store);
  for (int p = 1; p <= seq.StepCount; ++p) numbers.push_back(seq.Steps[p].Number);
  return numbers;
}

TEST(StepCommands, MovesKeepNumbersAndRefuseAtTheEnds) {
  struct Case {
    const char* what;
    std::vector<int> selected;
    int delta;
    std::vector<int> order;
    std::vector<int> now;
  };
  // Each case starts from five steps and lists the new positions expected back. In "gapped up"
  // steps 2 and 4 each swap with the one above, giving 2 1 4 3 5. In "top stays" step 1 can't
  // move, so step 3 stays too. The last case reduces to 3 and 4: repeats and the positions 0 and 9
  // are dropped.
  const Case cases[] = {
      {"one up", {3}, -1, {1, 3, 2, 4, 5}, {2}},
      {"block down", {2, 3}, +1, {1, 4, 2, 3, 5}, {3, 4}},
      {"gapped up", {2, 4}, -1, {2, 1, 4, 3, 5}, {1, 3}},
      {"top stays", {1, 3}, -1, {1, 2, 3, 4, 5}, {1, 3}},
      {"bottom stays", {5}, +1, {1, 2, 3, 4, 5}, {5}},
      {"unsorted, repeated, out of range", {4, 9, 3, 4, 0}, -1, {1, 3, 4, 2, 5}, {2, 3}},
  };
  for (const Case& c : cases) {
    SeqStore store = Store(5);
    EXPECT_EQ(MoveSteps(store, c.selected, c.delta), c.now) << c.what;
    EXPECT_EQ(Order(store), c.order) << c.what;
    EXPECT_EQ(Numbers(store), c.order) << c.what << ": a moved step keeps its number";
  }
}

TEST(StepCommands, DragMovesBeforeATarget) {
  struct Case {
    std::vector<int> selected;
    int before;
    std::vector<int> order;
    std::vector<int> now;
  };
  // The target counts in the old order, and 6 or more means after the last of five. For {1, 3}
  // before 5 the unselected steps are 2, 4, 5, so the block goes between 4 and 5 and ends at
  // positions 3 and 4.
  const Case cases[] = {
      {{4, 5}, 1, {4, 5, 1, 2, 3}, {1, 2}},
      {{1, 2}, 6, {3, 4, 5, 1, 2}, {4, 5}},
      {{1, 3}, 5, {2, 4, 1, 3, 5}, {3, 4}},
      {{2, 3}, 3, {1, 2, 3, 4, 5}, {2, 3}},  // onto itself: the first unselected after it
      {{2}, 99, {1, 3, 4, 5, 2}, {5}},
  };
  for (const Case& c : cases) {
    SeqStore store = Store(5);
    EXPECT_EQ(MoveStepsBefore(store, c.selected, c.before), c.now);
    EXPECT_EQ(Order(store), c.order);
    EXPECT_EQ(CurrentSeq(store)->StepCount, 5);
  }
}

TEST(StepCommands, InsertedStepsAreNumberedAsAppended) {
  SeqStore store = Store(3);
  std::vector<StepRecord> copied = CopySteps(store, {1, 3});
  // The copies go after position 1, and their numbers continue from the three existing steps as 4
  // and 5, whatever numbers they were copied with.
  EXPECT_EQ(InsertSteps(store, 1, copied), (std::vector<int>{2, 3}));
  EXPECT_EQ(Order(store), (std::vector<int>{1, 1, 3, 2, 3}));
  EXPECT_EQ(Numbers(store), (std::vector<int>{1, 4, 5, 2, 3}));
  // One more than the step count, because of the unused slot 0; the list and the count have to
  // stay in step.
  EXPECT_EQ(CurrentSeq(store)->Steps.size(), 6u);

  // Position 7 does not exist and is ignored, while 2 and 3 are the steps just inserted.
  RemoveSteps(store, {2, 3, 7});
  EXPECT_EQ(Order(store), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CurrentSeq(store)->Steps.size(), 4u);

  SeqStore empty;
  AddSeq(empty, "new", "");
  empty.CurSeq = 1;
  ASSERT_FALSE(empty.Seqs[1].HasStepList());
  // A sequence without a step list gets one here, and position 5, past its end, counts as the end.
  // The copies come from another store, so they must not depend on it.
  EXPECT_EQ(InsertSteps(empty, 5, copied), (std::vector<int>{1, 2}));
  EXPECT_EQ(Numbers(empty), (std::vector<int>{1, 2}));

  SeqStore none;
  EXPECT_TRUE(InsertSteps(none, 0, copied).empty());
  SeqStore full = Store(1);
  // 32766 steps plus slot 0. Two more would make 32768, beyond the 16-bit count, so nothing is
  // inserted, not even the one step that would fit.
  CurrentSeq(full)->Steps.resize(std::numeric_limits<int16_t>::max());
  CurrentSeq(full)->StepCount = std::numeric_limits<int16_t>::max() - 1;
  EXPECT_TRUE(InsertSteps(full, 0, copied).empty()) << "past 32767 steps";
  EXPECT_EQ(CurrentSeq(full)->StepCount, std::numeric_limits<int16_t>::max() - 1);
}

TEST(StepCommands, MirrorExchangesLeftAndRightLegsInPlaceOrAsTheSecondHalf) {
  SeqStore store = Store(4);
  // A copy, not a reference, since mirroring in place overwrites the steps it is compared with.
  const SeqRecord before = *CurrentSeq(store);
  EXPECT_EQ(MirrorSteps(store, {2, 3}, false), (std::vector<int>{2, 3}));
  const SeqRecord& seq = *CurrentSeq(store);
  // The left front coxa receives what the right front one held and the rear legs swap likewise,
  // while the tail, having no other side, keeps its value.
  EXPECT_EQ(seq.Steps[2].Values[CoxaIndex(LF)], before.Steps[2].Values[CoxaIndex(RF)]);
  EXPECT_EQ(seq.Steps[2].Values[TibiaIndex(RR)], before.Steps[2].Values[TibiaIndex(LR)]);
  EXPECT_EQ(seq.Steps[2].Values[kTail], before.Steps[2].Values[kTail]);
  EXPECT_EQ(seq.Steps[1].Values, before.Steps[1].Values);
  EXPECT_EQ(seq.Steps[3].Number, 3);

  SeqStore cycle = Store(4);
  // With `true` the originals stay and their mirrored copies are appended, so step p + 4 mirrors
  // step p with the same comment and a number that runs on.
  EXPECT_EQ(MirrorSteps(cycle, {1, 2, 3, 4}, true), (std::vector<int>{5, 6, 7, 8}));
  const SeqRecord& whole = *CurrentSeq(cycle);
  ASSERT_EQ(whole.StepCount, 8);
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(whole.Steps[p + 4].Values, MirroredValues(whole.Steps[p].Values));
    EXPECT_EQ(whole.Steps[p + 4].Comment.Raw(), whole.Steps[p].Comment.Raw());
  }
  EXPECT_EQ(Numbers(cycle), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Mirroring twice must restore the values, which a swap that loses or overwrites one side would
  // not.
  EXPECT_EQ(MirroredValues(MirroredValues(whole.Steps[1].Values)), whole.Steps[1].Values);
}

TEST(StepCommands, OffsetWithinLimitsOrRefusedWhole) {
  const std::vector<JointChoice> choices = JointChoices();
  const auto femurs = std::find_if(choices.begin(), choices.end(), [](const JointChoice& c) {
    return std::string_view(c.caption) == "All femurs";
  });
  ASSERT_NE(femurs, choices.end());
  EXPECT_EQ(std::count(femurs->joints.begin(), femurs->joints.end(), true), 4);

  SeqStore store = Store(3);
  const SeqRecord before = *CurrentSeq(store);
  // An empty result means the offset was applied; a filled one names the step and joint that would
  // leave its limits.
  EXPECT_FALSE(OffsetJoints(store, {1, 3}, femurs->joints, 5.0f));
  const SeqRecord& seq = *CurrentSeq(store);
  // The chosen joint moves, another joint of the same leg does not, and step 2, between the two
  // selected steps, is untouched.
  EXPECT_EQ(seq.Steps[1].Values[FemurIndex(RR)], before.Steps[1].Values[FemurIndex(RR)] + 5.0f);
  EXPECT_EQ(seq.Steps[1].Values[TibiaIndex(RR)], before.Steps[1].Values[TibiaIndex(RR)]);
  EXPECT_EQ(seq.Steps[2].Values, before.Steps[2].Values);

  // Coxas range -15..15: step 3 holds 3.00, 3.03, 3.06, 3.09 there.
  SeqStore limited = Store(3);
  const SeqRecord kept = *CurrentSeq(limited);
  const auto coxas = choices[0].joints;
  // Steps 1 and 2 would fit, reaching at most 14.09. In step 3 the first coxa reaches 15.00 and
  // passes, but the second would be 15.03, so the whole offset is refused. Checking must therefore
  // finish before anything is written.
  const std::optional<OffsetRefusal> refused = OffsetJoints(limited, {1, 2, 3}, coxas, 12.0f);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->position, 3);
  EXPECT_EQ(refused->joint, CoxaIndex(RF));  // 3.00 + 12 is exactly the limit
  EXPECT_EQ(CurrentSeq(limited)->Steps[1].Values, kept.Steps[1].Values) << "nothing changed";
  // The lowest coxa of step 1 is 1.00, and 1.00 - 16 is exactly -15.
  EXPECT_FALSE(OffsetJoints(limited, {1}, coxas, -16.0f)) << "exactly the lower limit is allowed";
}

TEST(StepClipboard, PrivateFormIsBitExact) {
  std::vector<StepRecord> steps(2);
  steps[0].Number = -7;
  steps[0].Comment.Assign("left\tlift");
  // Values that a conversion through text or a plain comparison could lose: the smallest denormal,
  // a negative zero and a NaN.
  steps[0].Values[0] = std::numeric_limits<float>::denorm_min();
  steps[0].Values[1] = -0.0f;
  steps[0].Values[2] = std::numeric_limits<float>::quiet_NaN();
  steps[1].Values[17] = 0.1f + 0.2f;
  const std::vector<StepRecord> back = StepsFromBytes(StepsToBytes(steps));
  ASSERT_EQ(back.size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_EQ(back[s].Number, steps[s].Number);
    EXPECT_EQ(back[s].Comment.Bytes(), steps[s].Comment.Bytes());
    for (int j = 0; j < kServoCount; ++j) {
      // Bits are compared because a NaN is not equal to itself, and -0.0 equals 0.0 although they
      // are stored differently.
      EXPECT_EQ(std::bit_cast<uint32_t>(back[s].Values[j]), std::bit_cast<uint32_t>(steps[s].Values[j]));
    }
  }
  QByteArray cut = StepsToBytes(steps);
  // One missing byte voids the whole form, so a paste gets all the steps or none.
  cut.chop(1);
  EXPECT_TRUE(StepsFromBytes(cut).empty());
  EXPECT_TRUE(StepsFromBytes("TSTP").empty());
  // The length is given because the bytes include zeros, which would otherwise end the string at
  // once.
  EXPECT_TRUE(StepsFromBytes(QByteArray("\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12)).empty());
}

TEST(StepClipboard, TextRoundTripsWithHeaderAndCommaDecimals) {
  SeqStore store = Store(2);
  CurrentSeq(store)->Steps[2].Values[5] = -12.345678f;
  const std::vector<StepRecord> steps = CopySteps(store, {1, 2});
  for (const char* separator : {".", ","}) {
    const QString text = StepsToTsv(*CurrentSeq(store), steps, separator);
    EXPECT_TRUE(text.startsWith("Description\tName\tStep\tLF coxa\t")) << text.toStdString();
    // The first values are 1 and 1.01, so this prefix fits both separators.
    EXPECT_TRUE(text.section(u'\n', 1, 1).startsWith("gait\twalk\t1\t1\t1")) << text.toStdString();
    const auto read = StepsFromTsv(text);
    // The error text is built only when the check fails; getting the error from a result that
    // holds steps would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<StepRecord>>(read)) << std::get<TsvError>(read).Describe().toStdString();
    const auto& back = std::get<std::vector<StepRecord>>(read);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Values, steps[1].Values) << "shortest texts read back exactly";
    EXPECT_EQ(back[1].Comment.Trimmed(), "s2");
  }
}

TEST(StepClipboard, PlainRowsAndTheirMistakes) {
  const QString zeros = QStringLiteral("0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");  // 17 values
  // Without a header each row is 18 values and an optional comment. Either decimal sign is
  // accepted, a carriage return is dropped, and the blank line makes no step.
  const auto plain = StepsFromTsv(zeros + "\t1,5\twave hello there friend\r\n\n" + zeros + "\t-2.25\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<StepRecord>>(plain));
  const auto& steps = std::get<std::vector<StepRecord>>(plain);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Values[17], 1.5f);
  // The comment is cut at its 15 characters.
  EXPECT_EQ(steps[0].Comment.Raw(), "wave hello ther");
  EXPECT_EQ(steps[1].Values[17], -2.25f);

  struct Case {
    QString text;
    int row;
    int column;
  };
  // Rows and columns count from 1, and column 0 means the row as a whole is wrong. Blank lines
  // still count, so the "nan" is in row 3. A row with 17 values reports the missing column 18,
  // whereas a cell after the comment or an incomplete header reports column 0.
  const Case cases[] = {
      {zeros + "\t1\n" + zeros + "\tabc\n", 2, 18},
      {zeros + "\t1.5,2\n", 1, 18},
      {zeros + "\t1\tnote\textra\n", 1, 0},
      {zeros + "\n", 1, 18},
      {"\n\n" + zeros + "\tnan\n", 3, 18},
      {"LF coxa\tLF femur\n1\t2\n", 1, 0},
      {"", 1, 0},
  };
  for (const Case& c : cases) {
    const auto read = StepsFromTsv(c.text);
    ASSERT_TRUE(std::holds_alternative<TsvError>(read)) << c.text.toStdString();
    EXPECT_EQ(std::get<TsvError>(read).row, c.row) << c.text.toStdString();
    EXPECT_EQ(std::get<TsvError>(read).column, c.column) << c.text.toStdString();
  }
  EXPECT_EQ((TsvError{2, 18, "\"abc\" is not a number"}).Describe(), "Row 2, column 18: \"abc\" is not a number");
}

}  // namespace
}  // namespace tavrik
