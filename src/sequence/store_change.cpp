/*
 * Records what an edit did to the store as a small difference and replays it in either direction.
 * DiffSlots takes the old contents of the touched slots and the store after the edit, strips what
 * is equal at both ends, and passes a single changed sequence to KeepStepsOnly, which narrows it
 * to the differing steps. ApplyChange exchanges the recorded sides to undo or redo. It works by
 * slot index, so the store must be in the state the change left for an undo, or started from for a
 * redo.
 */
#include "sequence/store_change.h"

#include <algorithm>
#include <cstring>

namespace tavrik {

namespace {

// Values are compared as bits: a NaN equals an identical NaN and 0 differs from -0, so a change of
// the stored bytes alone is still recorded.
bool SameStep(const StepRecord& a, const StepRecord& b) {
  return a.Number == b.Number && a.Comment == b.Comment &&
         std::memcmp(a.Values.data(), b.Values.data(), sizeof a.Values) == 0;
}

std::size_t SequenceBytes(const SeqRecord& seq) { return sizeof seq + seq.Steps.size() * sizeof(StepRecord); }

// The run of slots where two lists differ: how many agree at the front and at the back.
template <typename T, typename Same>
std::pair<std::size_t, std::size_t> Differing(const std::vector<T>& a, const T* b, std::size_t bSize, Same same) {
  const std::size_t shorter = std::min(a.size(), bSize);
  std::size_t head = 0;
  while (head < shorter && same(a[head], b[head])) ++head;
  // The tail may not reach into the head. For A A against A A A the head is 2 and the tail 0,
  // which leaves one added A.
  std::size_t tail = 0;
  while (tail < shorter - head && same(a[a.size() - 1 - tail], b[bSize - 1 - tail])) ++tail;
  return {head, tail};
}

// Keeps of one changed sequence its fields and the steps that differ.
void KeepStepsOnly(StoreChange& change) {
  // Changing step 4 of 300 gives head 4, as slot 0 counts, and tail 296; one step is then kept on
  // each side.
  std::vector<StepRecord> old = std::move(change.before[0].Steps);
  const std::vector<StepRecord>& now = change.after[0].Steps;
  const auto [head, tail] = Differing(old, now.data(), now.size(), SameStep);
  change.stepsOnly = true;
  change.stepFirst = head;
  change.stepsBefore.assign(std::make_move_iterator(old.begin() + static_cast<std::ptrdiff_t>(head)),
                            std::make_move_iterator(old.end() - static_cast<std::ptrdiff_t>(tail)));
  change.stepsAfter.assign(now.begin() + static_cast<std::ptrdiff_t>(head), now.end() - static_cast<std::ptrdiff_t>(tail));
  change.before[0].Steps.clear();
  // Cleared last, because `now` refers to this list until stepsAfter has been copied from it.
  change.after[0].Steps.clear();
}

void ApplySteps(SeqRecord& seq, const StoreChange& change, bool undo) {
  const std::vector<StepRecord>& out = undo ? change.stepsAfter : change.stepsBefore;
  const std::vector<StepRecord>& in = undo ? change.stepsBefore : change.stepsAfter;
  // A copy, since the change must remain for a later replay. Its Steps are empty, so the live list
  // is moved in before the record is replaced.
  SeqRecord fields = (undo ? change.before : change.after)[0];
  fields.Steps = std::move(seq.Steps);
  seq = std::move(fields);
  const auto at = seq.Steps.begin() + static_cast<std::ptrdiff_t>(change.stepFirst);
  seq.Steps.erase(at, at + static_cast<std::ptrdiff_t>(out.size()));
  seq.Steps.insert(seq.Steps.begin() + static_cast<std::ptrdiff_t>(change.stepFirst), in.begin(), in.end());
}

}  // namespace

bool SameSequence(const SeqRecord& a, const SeqRecord& b) {
  return a.Spare1 == b.Spare1 && a.StepCount == b.StepCount && a.Spare2 == b.Spare2 && a.Spare3 == b.Spare3 &&
         a.Spare4 == b.Spare4 && a.Spare5 == b.Spare5 && a.Name == b.Name && a.Description == b.Description &&
         std::equal(a.Steps.begin(), a.Steps.end(), b.Steps.begin(), b.Steps.end(), SameStep);
}

// Slots outside `before` must be untouched by the edit. With 10 old slots, first 3 and 2 slots
// given, 5 lie behind; if the store now has 11, the new run is slots 3 to 5.
StoreChange DiffSlots(std::vector<SeqRecord> before, std::size_t first, std::size_t oldSize, int16_t countBefore,
                      const SeqStore& after) {
  // The new slots that stand where `before` stood: the same distance from the end.
  const std::size_t untouchedTail = oldSize - first - before.size();
  const auto newBegin = after.Seqs.begin() + static_cast<std::ptrdiff_t>(first);
  const auto newEnd = after.Seqs.end() - static_cast<std::ptrdiff_t>(untouchedTail);
  const std::size_t newCount = static_cast<std::size_t>(newEnd - newBegin);
  const auto [head, tail] = Differing(before, after.Seqs.data() + first, newCount, SameSequence);
  StoreChange change;
  change.first = static_cast<int>(first + head);
  change.countBefore = countBefore;
  change.countAfter = after.SeqCount;
  change.before.assign(std::make_move_iterator(before.begin() + static_cast<std::ptrdiff_t>(head)),
                       std::make_move_iterator(before.end() - static_cast<std::ptrdiff_t>(tail)));
  change.after.assign(newBegin + static_cast<std::ptrdiff_t>(head), newEnd - static_cast<std::ptrdiff_t>(tail));
  if (change.before.size() == 1 && change.after.size() == 1) KeepStepsOnly(change);
  return change;
}

void ApplyChange(SeqStore& store, const StoreChange& change, bool undo) {
  if (change.stepsOnly) {
    ApplySteps(store.Seqs[static_cast<std::size_t>(change.first)], change, undo);
    store.SeqCount = undo ? change.countBefore : change.countAfter;
    return;
  }
  // `out` is what the store holds now and `in` is what replaces it; undo exchanges the two.
  const std::vector<SeqRecord>& out = undo ? change.after : change.before;
  const std::vector<SeqRecord>& in = undo ? change.before : change.after;
  const auto at = store.Seqs.begin() + change.first;
  store.Seqs.erase(at, at + static_cast<std::ptrdiff_t>(out.size()));
  store.Seqs.insert(store.Seqs.begin() + change.first, in.begin(), in.end());
  store.SeqCount = undo ? change.countBefore : change.countAfter;
}

// Counts elements, not spare vector capacity. For a steps-only change the two kept records add
// just their fixed size.
std::size_t ChangeBytes(const StoreChange& change) {
  std::size_t bytes = sizeof change;
  for (const auto* list : {&change.before, &change.after}) {
    for (const SeqRecord& seq : *list) bytes += SequenceBytes(seq);
  }
  bytes += (change.stepsBefore.size() + change.stepsAfter.size()) * sizeof(StepRecord);
  return bytes;
}

// The counts are compared too, as SeqCount can differ while no slot does.
bool Unchanged(const StoreChange& change) {
  // A run of one differing sequence on each side is what makes a change steps-only.
  return change.countBefore == change.countAfter && !change.stepsOnly && change.before.empty() && change.after.empty();
}

}  // namespace tavrik
