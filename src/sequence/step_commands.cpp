/*
 * Edits the step list of the current sequence, where position p is slot p of Steps and slot 0 is a
 * filler that must stay in place. Commands that take positions first pass them through
 * ValidPositions and then rely on a sorted list without duplicates. Its result is empty when there
 * is no current sequence, so a non-empty one is what permits dereferencing CurrentSeq. StepCount
 * has to follow the length of Steps, less the filler, whenever steps are added or removed. The
 * returned positions tell the caller where the handled steps now stand.
 */
#include "sequence/step_commands.h"

#include <algorithm>
#include <limits>

#include "servo/leg_mirror.h"

namespace tavrik {

namespace {

// StepCount is an int16_t, so a longer list could not be counted.
constexpr int kMaxSteps = std::numeric_limits<int16_t>::max();

std::size_t Slot(int position) { return static_cast<std::size_t>(position); }

void SetCount(SeqRecord& seq, int count) {
  seq.Steps.resize(Slot(count) + 1);
  seq.StepCount = static_cast<int16_t>(count);
}

std::vector<int> Run(int first, int count) {
  std::vector<int> positions(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) positions[static_cast<std::size_t>(i)] = first + i;
  return positions;
}

}  // namespace

std::vector<int> ValidPositions(const SeqStore& store, std::vector<int> positions) {
  const SeqRecord* seq = CurrentSeq(store);
  const int count = seq ? ListedSteps(*seq) : 0;
  std::erase_if(positions, [count](int p) { return p < 1 || p > count; });
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

std::vector<StepRecord> CopySteps(const SeqStore& store, const std::vector<int>& positions) {
  std::vector<StepRecord> steps;
  const SeqRecord* seq = CurrentSeq(store);
  for (int p : ValidPositions(store, positions)) steps.push_back(seq->Steps[Slot(p)]);
  return steps;
}

std::vector<int> InsertSteps(SeqStore& store, int after, std::vector<StepRecord> steps) {
  SeqRecord* seq = CurrentSeq(store);
  if (seq == nullptr || steps.empty()) return {};
  const int count = ListedSteps(*seq);
  const int added = static_cast<int>(steps.size());
  // With 32760 steps in the list 7 more fit, while 8 are refused as a whole rather than cut short.
  if (added > kMaxSteps - count) return {};
  after = std::clamp(after, 0, count);
  // With 5 steps in the list, two new ones get 6 and 7 wherever they are inserted.
  for (int i = 0; i < added; ++i) steps[static_cast<std::size_t>(i)].Number = static_cast<int16_t>(count + 1 + i);
  if (seq->Steps.empty()) seq->Steps.resize(1);
  seq->Steps.insert(seq->Steps.begin() + after + 1, std::make_move_iterator(steps.begin()),
                    std::make_move_iterator(steps.end()));
  SetCount(*seq, count + added);
  return Run(after + 1, added);
}

void RemoveSteps(SeqStore& store, const std::vector<int>& positions) {
  const std::vector<int> valid = ValidPositions(store, positions);
  if (valid.empty()) return;
  SeqRecord& seq = *CurrentSeq(store);
  std::vector<StepRecord> kept;
  kept.reserve(seq.Steps.size() - valid.size());
  auto next = valid.begin();
  // Starting at slot 0 keeps the filler, as valid positions begin at 1. One pass is enough because
  // valid is sorted like the slots.
  for (int p = 0; p < static_cast<int>(seq.Steps.size()); ++p) {
    if (next != valid.end() && *next == p) {
      ++next;
    } else {
      kept.push_back(seq.Steps[Slot(p)]);
    }
  }
  seq.Steps = std::move(kept);
  seq.StepCount = static_cast<int16_t>(seq.Steps.size() - 1);
}

std::vector<int> MoveSteps(SeqStore& store, const std::vector<int>& positions, int delta) {
  std::vector<int> valid = ValidPositions(store, positions);
  if (valid.empty() || (delta != -1 && delta != 1)) return valid;
  SeqRecord& seq = *CurrentSeq(store);
  if ((delta < 0 && valid.front() == 1) || (delta > 0 && valid.back() == seq.StepCount)) return valid;
  // The step nearest the edge must go first. Moving {2, 3} down swaps 3 with 4, then 2 with 3,
  // giving {3, 4}; in the other order the step from 2 would be carried on to 4 and the one from 3
  // would end at 2.
  if (delta > 0) std::reverse(valid.begin(), valid.end());
  for (int& p : valid) {
    std::swap(seq.Steps[Slot(p)], seq.Steps[Slot(p + delta)]);
    p += delta;
  }
  std::sort(valid.begin(), valid.end());
  return valid;
}

std::vector<int> MoveStepsBefore(SeqStore& store, const std::vector<int>& positions, int before) {
  const std::vector<int> valid = ValidPositions(store, positions);
  if (valid.empty()) return valid;
  SeqRecord& seq = *CurrentSeq(store);
  // Taken before RemoveSteps lowers StepCount, and put back after the reinsertion.
  const int count = seq.StepCount;
  before = std::clamp(before, 1, count + 1);
  while (std::binary_search(valid.begin(), valid.end(), before)) ++before;
  // Where the block lands once the moved steps above `before` are gone.
  const int above = static_cast<int>(std::lower_bound(valid.begin(), valid.end(), before) - valid.begin());
  std::vector<StepRecord> moved = CopySteps(store, valid);
  RemoveSteps(store, valid);
  // Moving {2, 5} of six steps before 4: one lies above, so after = 4 - 1 - 1 = 2. The remaining 1
  // 3 4 6 becomes 1 3 2 5 4 6, and {3, 4} is returned.
  const int after = before - 1 - above;
  // Inserted directly, because InsertSteps would give the moved steps new numbers.
  seq.Steps.insert(seq.Steps.begin() + after + 1, moved.begin(), moved.end());
  seq.StepCount = static_cast<int16_t>(count);
  return Run(after + 1, static_cast<int>(moved.size()));
}

std::vector<int> MirrorSteps(SeqStore& store, const std::vector<int>& positions, bool shiftByHalf) {
  const std::vector<int> valid = ValidPositions(store, positions);
  if (valid.empty()) return valid;
  if (shiftByHalf) {
    std::vector<StepRecord> copies = CopySteps(store, valid);
    for (StepRecord& step : copies) step.Values = MirroredValues(step.Values);
    // The copies go together behind the last selected step: {1, 3} is copied to {4, 5}. When they
    // would pass the step limit, InsertSteps changes nothing and the result is empty.
    return InsertSteps(store, valid.back(), std::move(copies));
  }
  SeqRecord& seq = *CurrentSeq(store);
  for (int p : valid) seq.Steps[Slot(p)].Values = MirroredValues(seq.Steps[Slot(p)].Values);
  return valid;
}

std::optional<OffsetRefusal> OffsetJoints(SeqStore& store, const std::vector<int>& positions,
                                          const std::array<bool, kServoCount>& joints, float degrees) {
  const std::vector<int> valid = ValidPositions(store, positions);
  if (valid.empty()) return std::nullopt;
  SeqRecord& seq = *CurrentSeq(store);
  // A full pass of checks comes before the first write, so a refusal leaves no step half changed.
  for (int p : valid) {
    for (int j = 0; j < kServoCount; ++j) {
      if (!joints[static_cast<std::size_t>(j)]) continue;
      const float value = seq.Steps[Slot(p)].Values[static_cast<std::size_t>(j)] + degrees;
      const ServoFact& servo = kServos[static_cast<std::size_t>(j)];
      // Written as a negated range test so that NaN, for which both comparisons are false, is
      // refused as well.
      if (!(value >= servo.limitMin && value <= servo.limitMax)) return OffsetRefusal{p, j, value};
    }
  }
  for (int p : valid) {
    for (int j = 0; j < kServoCount; ++j) {
      if (joints[static_cast<std::size_t>(j)]) seq.Steps[Slot(p)].Values[static_cast<std::size_t>(j)] += degrees;
    }
  }
  return std::nullopt;
}

std::vector<JointChoice> JointChoices() {
  // Walks kServos by index so that entry j lines up with joint j in OffsetJoints.
  auto pick = [](auto wanted) {
    std::array<bool, kServoCount> joints{};
    for (int j = 0; j < kServoCount; ++j) joints[static_cast<std::size_t>(j)] = wanted(kServos[static_cast<std::size_t>(j)]);
    return joints;
  };
  auto kind = [&](JointKind k) { return pick([k](const ServoFact& s) { return s.kind == k; }); };
  return {
      {"All coxas", kind(JointKind::Coxa)},
      {"All femurs", kind(JointKind::Femur)},
      {"All tibias", kind(JointKind::Tibia)},
      {"All leg joints", pick([](const ServoFact& s) { return s.IsLegJoint(); })},
      {"Left legs", pick([](const ServoFact& s) { return s.leg == LF || s.leg == LR; })},
      {"Right legs", pick([](const ServoFact& s) { return s.leg == RF || s.leg == RR; })},
      {"Front legs", pick([](const ServoFact& s) { return s.leg == LF || s.leg == RF; })},
      {"Rear legs", pick([](const ServoFact& s) { return s.leg == LR || s.leg == RR; })},
  };
}

}  // namespace tavrik
