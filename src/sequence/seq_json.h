#pragma once
// The JSON form of a sequence file that `tavrik-seq dump` prints and `tavrik-seq build` reads:
// {"sequences":[{"name":N,"description":D,"spare":[s1,...,s5],
//                "steps":[{"number":K,"comment":C,"values":[v1,...,v18]}]}]}
// Texts carry all 15 stored characters (NUL as \u0000, bytes above 127 as Latin-1 characters);
// values are the shortest decimal texts that read back to the same 32-bit float, -0 for negative
// zero, and strings for the values that are not finite: "inf", "-inf", "nan" for the quiet NaN
// 0x7fc00000, "-nan" for 0xffc00000 and "nan:" with the 8 hex digits of any other NaN's bits.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/atomic_file.h"
#include "sequence/seq_file.h"
#include "sequence/seq_store.h"

namespace tavrik {

// Formats into a large buffer that goes to `out` in pieces of about a megabyte, part by part as
// a file is read (ReadSeqFile with a sink) or from a store.
class SeqJsonWriter : public SeqFileSink {
 public:
  explicit SeqJsonWriter(std::ostream& out);
  ~SeqJsonWriter() override;
  void Begin(int seqCount) override;
  void Sequence(const SeqRecord& head) override;
  void Step(const StepRecord& step) override;
  void End() override;

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
  bool firstSequence_ = true;
  bool firstStep_ = true;
};
void WriteSeqJson(std::ostream& out, const SeqStore& store);
// The same document holding only the sequences at the given positions (1..SeqCount), in that order.
void WriteSeqJson(std::ostream& out, const SeqStore& store, std::span<const int> positions);

// Hands out up to n bytes of the input: the count, 0 at its end, -1 when reading failed.
using JsonInput = std::function<long long(char* to, std::size_t n)>;

// Parses the JSON form in one pass as it is read, without a document tree. On failure returns
// nullopt and sets `error` to one line of printable ASCII that says what is wrong and where (line
// and column, or the sequence and step). Malformed JSON anywhere is reported before a wrong key or
// value. When `input` fails, `error` is empty.
std::optional<SeqStore> ReadSeqJson(const JsonInput& input, std::string& error);
std::optional<SeqStore> ParseSeqJson(std::string_view json, std::string& error);

// The same reading handing the .seq file's bytes to `append` as they come, without a store:
// memory stays a few buffers whatever the size. The counts go in through `patch` once known.
// False with `error` set as above, or with `error` empty when reading or writing failed; a failed
// write stops the writing, not the reading, so `size` is the file's size all the same.
bool ConvertSeqJson(const JsonInput& input, const ChunkSink& append, const PatchSink& patch, std::string& error,
                    long long& size);

}  // namespace tavrik
