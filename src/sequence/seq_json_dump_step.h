#pragma once
// A step exactly as dump writes most of them, read straight from memory.

#include "sequence/seq_store.h"

namespace tavrik {

// Reads {"number":N,"comment":"C","values":[V,...]} with 18 values, nothing else and nothing
// wrong, from `p`: where it ends, or nullptr for anything else (then `step` is untouched, and
// the general reader reads it from the same place and finds what is wrong).
const char* ReadDumpFormStep(const char* p, const char* end, StepRecord& step);

}  // namespace tavrik
