#include "sequence/seq_json_parallel.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "sequence/seq_file.h"
#include "sequence/seq_json_piece.h"

namespace tavrik {

namespace {

using dump_form::Bytes;
using dump_form::Piece;
using dump_form::PieceReader;

constexpr long long kMaxCount = std::numeric_limits<int16_t>::max();

// Joins the pieces in order: each must begin where the one before left off, which proves that
// its first item was cut at a true beginning (and of the kind expected there: the piece before
// stops only where the text begins one), and the counts must stay within the file's limits.
class Assembly {
 public:
  Assembly(const ChunkSink& append, const PatchSink& patch) : append_(append), patch_(patch) {}

  bool Done() const { return done_; }

  // False when the document is not in the dump form after all, or writing failed.
  bool Take(long long to, const Piece& piece) {
    if (done_ || expected_ >= to) return true;  // after the end, or inside an item begun before
    if (!piece.ok || piece.start != expected_) return false;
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
  try {
    for (long long i = 0; i < std::min<long long>(threads, count); ++i) pool.emplace_back(work);
  } catch (const std::system_error&) {
    if (pool.empty()) return false;  // no thread to be had: the general reader does it all
  }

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
    ok = assembly.Take(range(k).second, *piece);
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
