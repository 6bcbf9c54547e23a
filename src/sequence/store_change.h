#pragma once
// One change to the store as the undo history keeps it: only the run of sequence slots that
// differ, before and after; when a single sequence changed, only the run of its steps that differ,
// so an edit of one step of a big store keeps two steps, not the store.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

struct StoreChange {
  int first = 0;                   // the first slot of Seqs that differs
  std::vector<SeqRecord> before;   // slots first.. of the old list
  std::vector<SeqRecord> after;    // slots first.. of the new list
  int16_t countBefore = 0;
  int16_t countAfter = 0;
  // One sequence changed: `before` and `after` hold its fields without steps, these its steps.
  bool stepsOnly = false;
  std::size_t stepFirst = 0;
  std::vector<StepRecord> stepsBefore;
  std::vector<StepRecord> stepsAfter;
};

// Bit for bit, so a stored NaN equals itself and -0 differs from 0.
bool SameSequence(const SeqRecord& a, const SeqRecord& b);

// What turned the old list into `after` when only the slots from `first` on that `before` holds
// may have changed (the old list had `oldSize` slots and `countBefore` sequences): an edit of one
// sequence copies and compares that sequence alone. `before` is consumed.
StoreChange DiffSlots(std::vector<SeqRecord> before, std::size_t first, std::size_t oldSize, int16_t countBefore,
                      const SeqStore& after);

// Puts the old (undo) or the new slots back; CurSeq and CurStep are the caller's.
void ApplyChange(SeqStore& store, const StoreChange& change, bool undo);

// The bytes a change keeps, roughly: what one history entry costs.
std::size_t ChangeBytes(const StoreChange& change);

// True when the change holds nothing: the command left the store as it was.
bool Unchanged(const StoreChange& change);

}  // namespace tavrik
