#pragma once
// Parts of a document of the JSON form read the general way, for readers that take a shorter
// road for the rest of it.

#include <cstddef>
#include <string_view>

#include "common/fixed_text.h"
#include "sequence/seq_store.h"

namespace tavrik {

// A step, or a quoted text (a name, a description, a comment), at the start of `text` as it
// would be read inside a document: how many bytes it took, or 0 when anything about it is wrong
// or it runs past the end of `text`.
std::size_t ReadStepAt(std::string_view text, StepRecord& step);
std::size_t ReadTextAt(std::string_view text, FixedText15& out);

}  // namespace tavrik
