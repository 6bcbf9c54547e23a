#pragma once
// One piece of a document in the dump form read on its own: the .seq bytes of the steps and
// sequences that begin in it, and where it leaves off, so that pieces read side by side can be
// joined in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "sequence/seq_json_parallel.h"

namespace tavrik::dump_form {

// A piece is cut where a step or a sequence begins; the two look different, so where one
// begins says which it is.
enum class Item { Step, Head };

// Bytes added at the end without being zeroed first, in memory handed on from piece to piece.
class Bytes {
 public:
  char* Grow(std::size_t n) {
    if (size_ + n > capacity_) Reserve(std::max(2 * capacity_, size_ + n));
    size_ += n;
    return data_.get() + size_ - n;
  }
  void Reserve(std::size_t n);
  void Clear() { size_ = 0; }
  const char* Data() const { return data_.get(); }
  std::size_t Size() const { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// What one piece of the input gave.
struct Piece {
  bool ok = false;
  long long start = -1;  // where its first item begins; -1: none does
  long long next = -1;  // where the item after its last begins, or the document's end
  bool ends = false;  // the document ends in it
  Bytes bytes;  // the .seq bytes of its items, each sequence's StepCount 0
  int leadingSteps = 0;  // steps before its first sequence: they belong to the one before
  struct Head {
    std::size_t at;  // where in `bytes`
    int steps;
  };
  std::vector<Head> heads;
};

// Reads pieces of the input; one for each thread, its buffer reused.
class PieceReader {
 public:
  PieceReader(const JsonAt& read, long long size) : read_(read), size_(size) {}

  // The items beginning in [from, to), the first being the first that begins there (from 0: the
  // document's start), the last one read to its end. `bytes` is memory to reuse.
  Piece Read(long long from, long long to, Bytes bytes);

 private:
  bool Load(long long from, long long to);
  long long Offset() const { return from_ + (p_ - buffer_.data()); }
  std::string_view Rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }
  bool StartsWith(std::string_view s) const { return Rest().starts_with(s); }
  bool Literal(std::string_view s) {
    if (!StartsWith(s)) return false;
    p_ += s.size();
    return true;
  }
  // Finds the first step or sequence beginning before `to`.
  bool FirstItem(long long to, Item& item);
  bool Step(Piece& piece);
  bool Head(Piece& piece);
  bool Text(FixedText15& out);
  bool Int16(int16_t& out);
  // After the document: the rest of the input may hold only spaces, and must be in the buffer.
  void End(Piece& piece);

  const JsonAt& read_;
  long long size_;
  std::vector<char> buffer_;
  long long from_ = 0;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
};

}  // namespace tavrik::dump_form
