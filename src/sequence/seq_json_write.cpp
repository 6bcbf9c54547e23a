/*
 * Streams sequences as one JSON object through a fixed buffer, so the whole text is not held in
 * memory. The calls must run Begin, then Sequence followed by the Step calls of that sequence, as
 * often as needed, then End. Sequence leaves its step list open: the next Sequence or End writes
 * the closing brackets, and firstSequence_ and firstStep_ decide where separators go. Space is
 * checked once per piece by Room, not by the single writes after it.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "sequence/seq_json.h"

namespace tavrik {

// These two NaN patterns get short names; other NaNs are written with all their bits, so sign and
// payload survive.
constexpr uint32_t kQuietNan = 0x7fc00000u;
constexpr uint32_t kNegativeQuietNan = 0xffc00000u;

class SeqJsonWriter::Buffer {
 public:
  explicit Buffer(std::ostream& out) : out_(out), buffer_(kSize), p_(buffer_.data()) {}
  // Sends what is still buffered, so the stream must outlive the writer. After End the buffer is
  // empty and this writes zero bytes.
  ~Buffer() { Flush(); }

  // Makes room for a piece of at most kPiece bytes.
  void Room() {
    // Put, Int, Text and Value do not check for space themselves, so what follows one Room call
    // must fit in kPiece bytes.
    if (static_cast<std::size_t>(buffer_.data() + kSize - p_) < kPiece) Flush();
  }
  void Flush() {
    out_.write(buffer_.data(), p_ - buffer_.data());
    p_ = buffer_.data();
  }
  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    // N counts the literal's terminating zero, which must not reach the output.
    std::memcpy(p_, literal, N - 1);
    p_ += N - 1;
  }
  void Put(char c) { *p_++ = c; }
  void Int(int v) { p_ = std::to_chars(p_, p_ + 16, v).ptr; }

  void Text(const FixedText15& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    Put('"');
    for (const char ch : text.Bytes()) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"' || c == '\\') {
        Put('\\');
        Put(ch);
      } else if (c < 0x20) {
        Put("\\u00");
        Put(kHex[c >> 4]);
        Put(kHex[c & 15]);
      } else if (c >= 0x80) {  // Latin-1 to UTF-8
        // Two bytes carry the upper two and lower six bits: 0xE9 becomes 0xC3 0xA9.
        Put(static_cast<char>(0xC0 | (c >> 6)));
        Put(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        Put(ch);
      }
    }
    Put('"');
  }

  void Value(float v) {
    // Negative zero also compares equal to 0, so its sign is tested apart and it is written as -0.
    if (v == 0) {  // most values of a pose
      if (std::signbit(v)) Put('-');
      // The magnitude test must come before the cast: converting a NaN or a float beyond int's
      // range to int is undefined.
      Put('0');
    } else if (std::fabs(v) < 1e4f && v == static_cast<float>(static_cast<int>(v))) {
      p_ = std::to_chars(p_, p_ + 16, static_cast<int>(v)).ptr;  // whole degrees: as short as any form, so the same text, sooner
    } else if (std::isfinite(v)) {
      p_ = std::to_chars(p_, p_ + 32, v).ptr;  // the shortest text that reads back the same
    } else if (std::isinf(v)) {
      // JSON numbers have no infinity or NaN, so these go out as quoted strings.
      if (v < 0) Put("\"-inf\""); else Put("\"inf\"");
    } else {
      const auto bits = std::bit_cast<uint32_t>(v);
      if (bits == kQuietNan) {
        Put("\"nan\"");
      } else if (bits == kNegativeQuietNan) {
        Put("\"-nan\"");
      } else {
        static constexpr char kHex[] = "0123456789abcdef";
        Put("\"nan:");
        // Eight hex digits, highest first: bits 0x7fc00001 give "nan:7fc00001".
        for (int shift = 28; shift >= 0; shift -= 4) Put(kHex[(bits >> shift) & 15]);
        Put('"');
      }
    }
  }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 20;
  static constexpr std::size_t kPiece = 1024;  // more than a step or a sequence's head can take
  std::ostream& out_;
  std::vector<char> buffer_;
  char* p_;
};

SeqJsonWriter::SeqJsonWriter(std::ostream& out) : buffer_(std::make_unique<Buffer>(out)) {}
// Defined here because the unique_ptr needs the complete Buffer type to destroy it.
SeqJsonWriter::~SeqJsonWriter() = default;

void SeqJsonWriter::Begin(int) {
  buffer_->Room();
  buffer_->Put("{\"sequences\":[");
}

void SeqJsonWriter::Sequence(const SeqRecord& seq) {
  Buffer& w = *buffer_;
  w.Room();
  // Closes the previous sequence's step list and object before the next one opens.
  if (!firstSequence_) w.Put("]},");
  firstSequence_ = false;
  firstStep_ = true;
  w.Put("{\"name\":");
  w.Text(seq.Name);
  w.Put(",\"description\":");
  w.Text(seq.Description);
  w.Put(",\"spare\":[");
  w.Int(seq.Spare1);
  for (const int16_t v : {seq.Spare2, seq.Spare3, seq.Spare4, seq.Spare5}) {
    w.Put(',');
    w.Int(v);
  }
  w.Put("],\"steps\":[");
}

void SeqJsonWriter::Step(const StepRecord& step) {
  Buffer& w = *buffer_;
  w.Room();
  if (!firstStep_) w.Put(',');
  firstStep_ = false;
  w.Put("{\"number\":");
  w.Int(step.Number);
  w.Put(",\"comment\":");
  w.Text(step.Comment);
  w.Put(",\"values\":[");
  for (std::size_t i = 0; i < step.Values.size(); ++i) {
    if (i > 0) w.Put(',');
    w.Value(step.Values[i]);
  }
  w.Put("]}");
}

void SeqJsonWriter::End() {
  buffer_->Room();
  // Closes the last sequence, if there was one; with none the text is {"sequences":[]}.
  if (!firstSequence_) buffer_->Put("]}");
  buffer_->Put("]}\n");
  buffer_->Flush();
}

void WriteSeqJson(std::ostream& out, const SeqStore& store, std::span<const int> positions) {
  SeqJsonWriter w(out);
  w.Begin(static_cast<int>(positions.size()));
  for (const int s : positions) {
    // A position without a slot throws from at(). The step loop below is unchecked and relies on
    // Steps holding StepCount + 1 slots.
    const SeqRecord& seq = store.Seqs.at(static_cast<std::size_t>(s));
    w.Sequence(seq);
    for (int k = 1; k <= seq.StepCount; ++k) w.Step(seq.Steps[static_cast<std::size_t>(k)]);
  }
  w.End();
}

void WriteSeqJson(std::ostream& out, const SeqStore& store) { WriteSeqJson(out, store, AllSequences(store)); }

}  // namespace tavrik
