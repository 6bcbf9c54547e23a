#include "sequence/store_change.h"

#include <algorithm>
#include <cstring>

namespace tavrik {

namespace {

bool SameStep(const StepRecord& a, const StepRecord& b) {
  return a.Number == b.Number && a.Comment == b.Comment &&
         std::memcmp(a.Values.data(), b.Values.data(), sizeof a.Values) == 0;
}

std::size_t SequenceBytes(const SeqRecord& seq) { return sizeof seq + seq.Steps.size() * sizeof(StepRecord); }

}  // namespace

bool SameSequence(const SeqRecord& a, const SeqRecord& b) {
  return a.Spare1 == b.Spare1 && a.StepCount == b.StepCount && a.Spare2 == b.Spare2 && a.Spare3 == b.Spare3 &&
         a.Spare4 == b.Spare4 && a.Spare5 == b.Spare5 && a.Name == b.Name && a.Description == b.Description &&
         std::equal(a.Steps.begin(), a.Steps.end(), b.Steps.begin(), b.Steps.end(), SameStep);
}

StoreChange DiffStores(std::vector<SeqRecord> before, int16_t countBefore, const SeqStore& after) {
  const std::size_t shorter = std::min(before.size(), after.Seqs.size());
  std::size_t head = 0;
  while (head < shorter && SameSequence(before[head], after.Seqs[head])) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head &&
         SameSequence(before[before.size() - 1 - tail], after.Seqs[after.Seqs.size() - 1 - tail])) {
    ++tail;
  }
  StoreChange change;
  change.first = static_cast<int>(head);
  change.countBefore = countBefore;
  change.countAfter = after.SeqCount;
  change.before.assign(std::make_move_iterator(before.begin() + head),
                       std::make_move_iterator(before.end() - tail));
  change.after.assign(after.Seqs.begin() + head, after.Seqs.end() - tail);
  return change;
}

void ApplyChange(SeqStore& store, const StoreChange& change, bool undo) {
  const std::vector<SeqRecord>& out = undo ? change.after : change.before;
  const std::vector<SeqRecord>& in = undo ? change.before : change.after;
  const auto at = store.Seqs.begin() + change.first;
  store.Seqs.erase(at, at + static_cast<std::ptrdiff_t>(out.size()));
  store.Seqs.insert(store.Seqs.begin() + change.first, in.begin(), in.end());
  store.SeqCount = undo ? change.countBefore : change.countAfter;
}

std::size_t ChangeBytes(const StoreChange& change) {
  std::size_t bytes = sizeof change;
  for (const auto* list : {&change.before, &change.after}) {
    for (const SeqRecord& seq : *list) bytes += SequenceBytes(seq);
  }
  return bytes;
}

}  // namespace tavrik
