#include "sequence/seq_json_parallel.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sequence/seq_file.h"
#include "sequence/seq_json_dump_step.h"
#include "sequence/seq_json_reader.h"
#include "sequence/seq_json_syntax.h"

namespace tavrik {

namespace {

constexpr long long kMaxCount = std::numeric_limits<int16_t>::max();
// Read past a piece's end so that the item beginning before it ends in the buffer: far more
// than any item dump writes.
constexpr long long kItemRoom = 64LL << 10;

constexpr std::string_view kStepStart = "{\"number\":";
constexpr std::string_view kHeadStart = "{\"name\":";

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
  void Reserve(std::size_t n) {
    if (n <= capacity_) return;
    auto more = std::make_unique_for_overwrite<char[]>(n);
    if (size_ > 0) std::memcpy(more.get(), data_.get(), size_);
    data_ = std::move(more);
    capacity_ = n;
  }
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
  Item startItem = Item::Step;
  long long next = -1;  // where the item after its last begins, or the document's end
  Item nextItem = Item::Step;
  bool ends = false;  // the document ends in it
  Bytes bytes;  // the .seq bytes of its items, each sequence's StepCount 0
  int leadingSteps = 0;  // steps before its first sequence: they belong to the one before
  struct Head {
    std::size_t at;  // where in `bytes`
    int steps;
  };
  std::vector<Head> heads;
};

// Reads pieces of the input in the dump form; one for each thread, its buffer reused.
class PieceReader {
 public:
  PieceReader(const JsonAt& read, long long size) : read_(read), size_(size) {}

  // The items beginning in [from, to), the first being the first that begins there (from 0: the
  // document's start), the last one read to its end.
  Piece Read(long long from, long long to, Bytes bytes) {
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
      piece.startItem = item;
    }
    piece.bytes.Reserve(static_cast<std::size_t>(to - from));
    while (true) {
      if (Offset() >= to) {
        if (!StartsWith(item == Item::Step ? kStepStart : kHeadStart)) return piece;
        piece.next = Offset();
        piece.nextItem = item;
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

 private:
  bool Load(long long from, long long to) {
    buffer_.resize(static_cast<std::size_t>(to - from));
    for (std::size_t have = 0; have < buffer_.size();) {
      const long long got = read_(from + static_cast<long long>(have), buffer_.data() + have, buffer_.size() - have);
      if (got <= 0) return false;
      have += static_cast<std::size_t>(got);
    }
    from_ = from;
    p_ = buffer_.data();
    end_ = p_ + buffer_.size();
    return true;
  }
  long long Offset() const { return from_ + (p_ - buffer_.data()); }
  std::string_view Rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }
  bool StartsWith(std::string_view s) const { return Rest().starts_with(s); }
  bool Literal(std::string_view s) {
    if (!StartsWith(s)) return false;
    p_ += s.size();
    return true;
  }

  // Finds the first step or sequence beginning before `to`.
  bool FirstItem(long long to, Item& item) {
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

  bool Step(Piece& piece) {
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

  bool Head(Piece& piece) {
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
    piece.heads.push_back({piece.bytes.Size(), 0});
    EncodeSeqBlock(head, piece.bytes.Grow(kSeqBlockBytes));
    return true;
  }

  bool Text(FixedText15& out) {
    const std::size_t n = ReadTextAt(Rest(), out);
    p_ += n;
    return n != 0;
  }

  bool Int16(int16_t& out) {
    const char* const to = JsonNumberEnd(p_, end_);
    if (to == nullptr) return false;
    long long value = 0;
    const auto r = std::from_chars(p_, to, value);
    if (r.ec != std::errc() || r.ptr != to || value < -32768 || value > 32767) return false;
    out = static_cast<int16_t>(value);
    p_ = to;
    return true;
  }

  // The rest of the input may hold only spaces, and must be in the buffer.
  void End(Piece& piece) {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) ++p_;
    if (p_ != end_ || Offset() != size_) return;
    piece.ends = true;
    piece.next = size_;
    piece.ok = true;
  }

  const JsonAt& read_;
  long long size_;
  std::vector<char> buffer_;
  long long from_ = 0;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
};

// Joins the pieces in order: each must begin where the one before left off (which proves that
// its first item was cut at a true beginning), and the counts must stay within the file's limits.
class Assembly {
 public:
  Assembly(const ChunkSink& append, const PatchSink& patch) : append_(append), patch_(patch) {}

  bool Done() const { return done_; }

  // False when the document is not in the dump form after all, or writing failed.
  bool Take(long long from, long long to, const Piece& piece) {
    if (done_ || expected_ >= to) return true;  // after the end, or inside an item begun before
    if (!piece.ok || piece.start != expected_ || (from > 0 && piece.startItem != expectedItem_)) return false;
    if (piece.leadingSteps > 0 && headAt_ < 0) return false;
    const long long base = written_;
    if (piece.bytes.Size() > 0 && !append_(piece.bytes.Data(), piece.bytes.Size())) return false;
    written_ += static_cast<long long>(piece.bytes.Size());
    steps_ += piece.leadingSteps;
    for (const Piece::Head& head : piece.heads) {
      if (!CloseSequence()) return false;
      headAt_ = base + static_cast<long long>(head.at);
      steps_ = head.steps;
      if (++sequences_ > kMaxCount) return false;
    }
    expected_ = piece.next;
    expectedItem_ = piece.nextItem;
    done_ = piece.ends;
    return true;
  }

  bool Finish() { return done_ && CloseSequence() && Patch(0, sequences_); }

 private:
  bool CloseSequence() { return headAt_ < 0 || (steps_ <= kMaxCount && Patch(headAt_ + kStepCountOffset, steps_)); }
  bool Patch(long long at, long long count) {
    const auto value = static_cast<int16_t>(count);
    char bytes[2];
    std::memcpy(bytes, &value, 2);
    return patch_(at, bytes, 2);
  }

  const ChunkSink& append_;
  const PatchSink& patch_;
  long long expected_ = 0;
  Item expectedItem_ = Item::Head;
  bool done_ = false;
  long long written_ = 0;
  long long headAt_ = -1;  // where the open sequence's block was written
  long long steps_ = 0;
  long long sequences_ = 0;
};

}  // namespace

bool ConvertDumpForm(const JsonAt& read, long long size, const ChunkSink& append, const PatchSink& patch,
                     DumpFormSplit split) {
  if (size <= 0 || split.piece == 0) return false;
  const auto pieceSize = static_cast<long long>(split.piece);
  const long long count = (size + pieceSize - 1) / pieceSize;
  // More threads than the writing can keep up with would only hold more memory.
  constexpr unsigned kMostThreads = 8;
  const unsigned threads =
      split.threads != 0 ? split.threads : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  const long long ahead = 2LL * threads;  // pieces read before their turn to be written: bounds the memory
  auto range = [&](long long k) { return std::pair(k * pieceSize, std::min(size, (k + 1) * pieceSize)); };

  std::mutex mutex;
  std::condition_variable ready;  // the piece whose turn it is has come
  std::condition_variable room;   // another piece may be begun
  std::vector<std::unique_ptr<Piece>> pieces(static_cast<std::size_t>(count));
  long long next = 0;
  long long taken = 0;
  bool stop = false;
  std::vector<Bytes> spare;  // the memory of pieces written, for the next ones
  auto work = [&] {
    PieceReader reader(read, size);
    while (true) {
      long long k = 0;
      Bytes bytes;
      {
        std::unique_lock lock(mutex);
        room.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
        if (stop || next >= count) return;
        k = next++;
        if (!spare.empty()) {
          bytes = std::move(spare.back());
          spare.pop_back();
        }
      }
      const auto [from, to] = range(k);
      auto piece = std::make_unique<Piece>(reader.Read(from, to, std::move(bytes)));
      bool awaited = false;
      {
        std::lock_guard lock(mutex);
        pieces[static_cast<std::size_t>(k)] = std::move(piece);
        awaited = k == taken;
      }
      if (awaited) ready.notify_one();  // waking only the one waiting: a wake-up costs
    }
  };
  std::vector<std::thread> pool;
  for (long long i = 0; i < std::min<long long>(threads, count); ++i) pool.emplace_back(work);

  Assembly assembly(append, patch);
  bool ok = true;
  std::unique_ptr<Piece> piece;
  for (long long k = 0; k < count && ok && !assembly.Done(); ++k) {
    {
      std::unique_lock lock(mutex);
      if (piece) spare.push_back(std::move(piece->bytes));
      ready.wait(lock, [&] { return pieces[static_cast<std::size_t>(k)] != nullptr; });
      piece = std::move(pieces[static_cast<std::size_t>(k)]);
      taken = k + 1;
    }
    room.notify_one();
    const auto [from, to] = range(k);
    ok = assembly.Take(from, to, *piece);
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  room.notify_all();
  for (std::thread& thread : pool) thread.join();
  return ok && assembly.Finish();
}

}  // namespace tavrik
