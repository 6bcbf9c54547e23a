#pragma once
// The JSON form of a sequence file that `tavrik-seq dump` prints and `tavrik-seq build` reads:
// {"sequences":[{"name":N,"description":D,"spare":[s1,...,s5],
//                "steps":[{"number":K,"comment":C,"values":[v1,...,v18]}]}]}
// Texts carry all 15 stored characters (NUL as \u0000, bytes above 127 as Latin-1 characters);
// values are the shortest decimal texts that read back to the same 32-bit float, -0 for negative
// zero, and the strings "nan", "inf", "-inf" for the values that are not finite.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "sequence/seq_store.h"

namespace tavrik {

void WriteSeqJson(std::ostream& out, const SeqStore& store);
// The same document holding only the sequences at the given positions (1..SeqCount), in that order.
void WriteSeqJson(std::ostream& out, const SeqStore& store, std::span<const int> positions);

// Parses the JSON form into a store. On failure returns nullopt and sets `error` to one line that
// says what is wrong and where (line and column, or the sequence and step).
std::optional<SeqStore> ParseSeqJson(std::string_view json, std::string& error);

}  // namespace tavrik
