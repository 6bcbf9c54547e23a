#pragma once
// The .seq file of a JSON document in the form dump writes, parsed in pieces side by side.

#include <cstddef>
#include <functional>

#include "common/atomic_file.h"

namespace tavrik {

// Copies up to n bytes of the input from `offset` on: the count, short only at the end, -1 when
// reading failed.
using JsonAt = std::function<long long(long long offset, char* to, std::size_t n)>;

struct DumpFormSplit {
  std::size_t piece = std::size_t{1} << 19;  // bytes of the input a thread takes at a time
  unsigned threads = 0;                      // 0: one for each core, up to 8
};

// Reads a document of `size` bytes written exactly as dump writes it (no spaces, the keys in
// dump's order) and hands the .seq file's bytes to `append` in order; the counts, known only
// after the parts they count, go in through `patch`. False for any other document, even a valid
// one, and when reading, `append` or `patch` failed: the general reader then reads the document
// and says what is wrong with it.
bool ConvertDumpForm(const JsonAt& read, long long size, const ChunkSink& append, const PatchSink& patch,
                     DumpFormSplit split = {});

}  // namespace tavrik
