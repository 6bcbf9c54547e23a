#pragma once
// Stores shared by the tests of the JSON form.

#include <bit>
#include <limits>

#include "sequence/seq_store.h"

namespace tavrik::test {

// Every kind of field the JSON form has to carry: spare fields, NUL and Latin-1 texts, quotes,
// negative zero, values that are not finite, the smallest float, a float with 9 digits.
inline SeqStore Awkward() {
  SeqStore store;
  AddSeq(store, "Walk \"fast\"", "back\\slash");
  store.Seqs[1].Spare1 = -1;
  store.Seqs[1].Spare5 = 32767;
  AddSeq(store, "", "");
  store.Seqs[2].Name = FixedText15();
  store.CurSeq = 1;
  StoreStep(store, true, -1, Pose{}, "caf\xe9");
  StoreStep(store, true, -1, Pose{}, "");
  StepRecord& step = store.Seqs[1].Steps[1];
  step.Number = -7;
  step.Comment.Bytes()[14] = '\0';
  step.Values[0] = -0.0f;
  step.Values[1] = std::numeric_limits<float>::quiet_NaN();
  step.Values[2] = std::numeric_limits<float>::infinity();
  step.Values[3] = -std::numeric_limits<float>::infinity();
  step.Values[4] = std::numeric_limits<float>::denorm_min();
  step.Values[5] = 1.0f / 3.0f;
  step.Values[6] = 12.5f;
  step.Values[7] = std::numeric_limits<float>::max();
  step.Values[8] = 0.1f;
  step.Values[9] = std::bit_cast<float>(0xffc00000u);  // the quiet NaN with its sign
  step.Values[10] = std::bit_cast<float>(0x7fc00001u);  // payloads, signalling or quiet
  step.Values[11] = std::bit_cast<float>(0xff800001u);
  return store;
}

}  // namespace tavrik::test
