/*
 * Parses one byte range of a dump-form document into .seq bytes without knowing what came before
 * it. Read loads the range with some room after it, finds the first item beginning there, then
 * takes steps and sequence heads in turn until an item begins at or past the range's end. The
 * parsing methods share one cursor over the buffer, and a mismatch returns the piece with ok still
 * false. Step counts are gathered beside the bytes, for the joining of the pieces.
 */
#include "sequence/seq_json_piece.h"

#include <algorithm>
#include <cstring>

#include "sequence/seq_file.h"
#include "sequence/seq_json_dump_step.h"
#include "sequence/seq_json_number.h"
#include "sequence/seq_json_reader.h"
#include "sequence/seq_json_syntax.h"

namespace tavrik::dump_form {

namespace {

// Read past a piece's end so that the item beginning before it ends in the buffer: far more
// than any item dump writes.
constexpr long long kItemRoom = 64LL << 10;

constexpr std::string_view kStepStart = "{\"number\":";
constexpr std::string_view kHeadStart = "{\"name\":";

}  // namespace

// Moving the bytes leaves pointers from earlier Grow calls dangling, so each block is filled
// before the next is asked for.
void Bytes::Reserve(std::size_t n) {
  if (n <= capacity_) return;
  auto more = std::make_unique_for_overwrite<char[]>(n);
  if (size_ > 0) std::memcpy(more.get(), data_.get(), size_);
  data_ = std::move(more);
  capacity_ = n;
}

Piece PieceReader::Read(long long from, long long to, Bytes bytes) {
  Piece piece;
  piece.bytes = std::move(bytes);
  piece.bytes.Clear();
  if (!Load(from, std::min(size_, to + kItemRoom))) return piece;
  Item item = Item::Head;
  if (from == 0) {
    if (!Literal("{\"sequences\":[")) return piece;
    piece.start = 0;
    piece.bytes.Grow(kSeqHeaderBytes);  // the sequence count, known at the end
    if (Literal("]}")) {
      End(piece);
      return piece;
    }
  } else if (!FirstItem(to, item)) {
    piece.ok = true;  // nothing begins here: the piece lies inside an item
    return piece;
  } else {
    piece.start = Offset();
  }
  piece.bytes.Reserve(static_cast<std::size_t>(to - from));
  while (true) {
    // An item begun before `to` is read whole. With `to` 1000, a step filling 950 to 1199 and a
    // comma at 1200 give next 1201.
    if (Offset() >= to) {
      if (!StartsWith(item == Item::Step ? kStepStart : kHeadStart)) return piece;
      piece.next = Offset();
      piece.ok = true;
      return piece;
    }
    if (item == Item::Step) {
      if (!Step(piece)) return piece;
      if (Literal(",")) continue;
      if (!Literal("]}")) return piece;
    } else {
      if (!Head(piece)) return piece;
      item = Item::Step;
      // A sequence without steps closes here; otherwise the next turn reads its first step.
      if (!Literal("]}")) continue;
    }
    // After a sequence: the next one, or the document's end.
    if (Literal(",")) {
      item = Item::Head;
      continue;
    }
    if (Literal("]}")) End(piece);
    return piece;
  }
}

bool PieceReader::Load(long long from, long long to) {
  buffer_.resize(static_cast<std::size_t>(to - from));
  for (std::size_t have = 0; have < buffer_.size();) {
    const long long got = read_(from + static_cast<long long>(have), buffer_.data() + have, buffer_.size() - have);
    // Zero means the input ended before the expected size, a failure like -1.
    if (got <= 0) return false;
    have += static_cast<std::size_t>(got);
  }
  from_ = from;
  p_ = buffer_.data();
  end_ = p_ + buffer_.size();
  return true;
}

// Quotes inside a JSON string are escaped, so neither opening can match within a comment or name.
// Only the brace must lie before `to`; the rest may reach into the room after it.
bool PieceReader::FirstItem(long long to, Item& item) {
  const char* const last = buffer_.data() + (to - from_);
  for (; p_ < last; ++p_) {
    p_ = static_cast<const char*>(std::memchr(p_, '{', static_cast<std::size_t>(last - p_)));
    if (p_ == nullptr) return false;
    if (StartsWith(kStepStart) || StartsWith(kHeadStart)) {
      item = StartsWith(kStepStart) ? Item::Step : Item::Head;
      return true;
    }
  }
  return false;
}

// The quick reader leaves `step` untouched when it gives up, so the general one starts from a
// fresh record at the same place.
bool PieceReader::Step(Piece& piece) {
  StepRecord step;
  const char* to = ReadDumpFormStep(p_, end_, step);
  if (to == nullptr) {
    const std::size_t n = ReadStepAt(Rest(), step);  // a NaN, an escape in the comment
    if (n == 0) return false;
    to = p_ + n;
  }
  p_ = to;
  EncodeStepBlock(step, piece.bytes.Grow(kStepBlockBytes));
  ++(piece.heads.empty() ? piece.leadingSteps : piece.heads.back().steps);
  return true;
}

bool PieceReader::Head(Piece& piece) {
  SeqRecord head;
  if (!Literal(kHeadStart) || !Text(head.Name) || !Literal(",\"description\":") || !Text(head.Description) ||
      !Literal(",\"spare\":[")) {
    return false;
  }
  int16_t* spares[] = {&head.Spare1, &head.Spare2, &head.Spare3, &head.Spare4, &head.Spare5};
  for (int16_t* spare : spares) {
    if (spare != spares[0] && !Literal(",")) return false;
    if (!Int16(*spare)) return false;
  }
  if (!Literal("],\"steps\":[")) return false;
  // Taken before Grow adds the block, so it is the block's first byte, counted from this piece's
  // start.
  piece.heads.push_back({piece.bytes.Size(), 0});
  EncodeSeqBlock(head, piece.bytes.Grow(kSeqBlockBytes));
  return true;
}

bool PieceReader::Text(FixedText15& out) {
  const std::size_t n = ReadTextAt(Rest(), out);
  p_ += n;
  return n != 0;
}

bool PieceReader::Int16(int16_t& out) {
  const char* const to = JsonNumberEnd(p_, end_);
  if (to == nullptr) return false;
  if (!Int16FromText(std::string_view(p_, static_cast<std::size_t>(to - p_)), out)) return false;
  p_ = to;
  return true;
}

void PieceReader::End(Piece& piece) {
  while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) ++p_;
  // Other text after the document, or spaces running on past the buffer, leave ok false.
  if (p_ != end_ || Offset() != size_) return;
  piece.ends = true;
  piece.next = size_;
  piece.ok = true;
}

}  // namespace tavrik::dump_form
