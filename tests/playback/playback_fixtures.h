#pragma once
// Stores made for playback tests: step p of a sequence holds p on the LF femur and "step p" as
// its comment, everything else 0.

#include <string>

#include "sequence/seq_store.h"

namespace tavrik::test {

inline StepRecord NumberedStep(int p) {
  StepRecord step;
  step.Number = static_cast<int16_t>(p);
  step.Comment = FixedText15::From("step " + std::to_string(p));
  step.Values[FemurIndex(LF)] = static_cast<float>(p);
  return step;
}

inline SeqRecord NumberedSequence(const std::string& name, int steps) {
  SeqRecord seq;
  seq.Name = FixedText15::From(name);
  seq.StepCount = static_cast<int16_t>(steps);
  seq.Steps.resize(static_cast<std::size_t>(steps) + 1);  // slot 0 is the spare, all zero
  for (int p = 1; p <= steps; ++p) seq.Steps[p] = NumberedStep(p);
  return seq;
}

// A store holding the given sequences at positions 1.., the first one current.
inline SeqStore StoreOf(std::initializer_list<SeqRecord> sequences) {
  SeqStore store;
  store.Seqs.resize(1);
  for (const SeqRecord& s : sequences) store.Seqs.push_back(s);
  store.SeqCount = static_cast<int16_t>(sequences.size());
  store.CurSeq = 1;
  return store;
}

}  // namespace tavrik::test
