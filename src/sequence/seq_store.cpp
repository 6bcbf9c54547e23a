/*
 * Implements the edits on the in-memory sequence store. The step edits find their sequence through
 * CurSeq, check the target and then change vector and count together, keeping each vector one slot
 * longer than its count so that a 1-based position is also the index. CurSeq and CurStep are not
 * adjusted here; callers do that after a deletion.
 */
#include "sequence/seq_store.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tavrik {

namespace {

constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

// Resizes a step list to count + 1 slots; new slots are zero.
void ResizeSteps(SeqRecord& seq, int count) {
  // On an empty list this also creates slot 0. Resizing can move the steps, so references to them
  // must be taken afterwards.
  seq.Steps.resize(static_cast<std::size_t>(count) + 1);
  seq.StepCount = static_cast<int16_t>(count);
}

}  // namespace

const SeqRecord* SeqAt(const SeqStore& store, int position) {
  if (position < 0 || position >= static_cast<int>(store.Seqs.size())) return nullptr;
  return &store.Seqs[static_cast<std::size_t>(position)];
}

std::vector<int> AllSequences(const SeqStore& store) {
  // A negative count would turn into a huge size in the cast, hence the floor of 0.
  std::vector<int> all(static_cast<std::size_t>(std::max<int>(store.SeqCount, 0)));
  std::iota(all.begin(), all.end(), 1);
  return all;
}

const SeqRecord* CurrentSeq(const SeqStore& store) { return SeqAt(store, store.CurSeq); }

// Casting const away is allowed because the store came in as non-const.
SeqRecord* CurrentSeq(SeqStore& store) { return const_cast<SeqRecord*>(SeqAt(store, store.CurSeq)); }

void InsertStep(SeqStore& store, int16_t pos) {
  SeqRecord* seq = CurrentSeq(store);
  if (pos <= 0 || seq == nullptr || seq->StepCount >= kMaxCount) return;
  const int count = seq->StepCount + 1;
  ResizeSteps(*seq, count);
  // Runs from the end down so each step is copied before it is overwritten: A B C with pos 2
  // becomes A A B C.
  for (int c = count; c >= pos; --c) seq->Steps[static_cast<std::size_t>(c)] = seq->Steps[static_cast<std::size_t>(c - 1)];
}

void DeleteStep(SeqStore& store, int16_t pos) {
  SeqRecord* seq = CurrentSeq(store);
  if (pos <= 0 || seq == nullptr || seq->StepCount <= 0) return;
  // Closes the gap from the left, and the resize cuts the leftover last slot. With pos at or past
  // the end the loop does nothing and the last step goes.
  for (int i = pos; i < seq->StepCount; ++i) seq->Steps[static_cast<std::size_t>(i)] = seq->Steps[static_cast<std::size_t>(i + 1)];
  ResizeSteps(*seq, seq->StepCount - 1);
}

void DeleteSeq(SeqStore& store, int16_t pos) {
  if (pos <= 0 || store.SeqCount <= 0) return;
  for (int i = pos; i < store.SeqCount; ++i) {
    // Moving avoids copying whole step lists; each emptied slot is refilled by the next pass or
    // cut by the resize.
    store.Seqs[static_cast<std::size_t>(i)] = std::move(store.Seqs[static_cast<std::size_t>(i + 1)]);
  }
  --store.SeqCount;
  store.Seqs.resize(static_cast<std::size_t>(store.SeqCount) + 1);
}

bool StoreStep(SeqStore& store, bool bNew, int16_t stepIndex, const Pose& pose, std::string_view comment) {
  SeqRecord* seq = CurrentSeq(store);
  if (seq == nullptr) return false;
  const bool append = bNew && stepIndex == -1;
  int target = bNew ? stepIndex : store.CurStep;
  if (append) {
    if (seq->StepCount >= kMaxCount) return false;
    target = seq->StepCount + 1;
    ResizeSteps(*seq, target);
  }
  // A sequence without a step list has size 0, so every target fails here unless the append above
  // has just made the list.
  if (target < 0 || target >= static_cast<int>(seq->Steps.size())) return false;
  StepRecord& step = seq->Steps[static_cast<std::size_t>(target)];
  step.Values = pose.Values();
  step.Comment.Assign(FixedText15::Trim(comment));
  // StepCount already includes the new step here. An overwritten step keeps its old Number.
  if (append) step.Number = seq->StepCount;
  return true;
}

bool AddSeq(SeqStore& store, std::string_view name, std::string_view description) {
  if (store.SeqCount >= kMaxCount) return false;
  ++store.SeqCount;
  // The first sequence creates slots 0 and 1 together; back() is then the new one.
  store.Seqs.resize(static_cast<std::size_t>(store.SeqCount) + 1);
  SeqRecord& seq = store.Seqs.back();
  seq.Name.Assign(name);
  seq.Description.Assign(description);
  return true;
}

int ListedSteps(const SeqRecord& seq) { return seq.HasStepList() ? std::max<int>(seq.StepCount, 0) : 0; }

}  // namespace tavrik
