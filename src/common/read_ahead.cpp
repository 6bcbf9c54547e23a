/*
 * Passes pieces from a reading thread to the caller through a short queue, and used buffers back
 * for refilling. The first Read starts the thread. The mutex guards the queue, the spare buffers
 * and the stop flag; the current piece belongs to the caller's side alone, so Read calls must not
 * overlap.
 */
#include "common/read_ahead.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace tavrik {

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

long long ReadAhead::Read(char* to, std::size_t n) {
  if (!started_) {
    started_ = true;
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      inPlace_ = true;
    }
  }
  if (inPlace_) return read_(to, n);
  if (!over_ && taken_ == current_.size) {  // this piece is used up: the next one
    std::unique_lock lock(mutex_);
    if (current_.bytes) spare_.push_back(std::move(current_.bytes));
    // This wait ends even at the end of input, because Run queues the final 0 or negative piece
    // too.
    changed_.wait(lock, [this] { return !ready_.empty(); });
    current_ = std::move(ready_.front());
    ready_.pop_front();
    taken_ = 0;
    over_ = current_.size <= 0;
    changed_.notify_all();
  }
  // The end or a failure sticks: later calls repeat the same result.
  if (over_) return current_.size;
  // A call never spans two pieces: with 10 bytes left, asking for 100 gives 10.
  const auto count = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(n), current_.size - taken_));
  std::memcpy(to, current_.bytes.get() + taken_, count);
  taken_ += static_cast<long long>(count);
  return static_cast<long long>(count);
}

void ReadAhead::Run() {
  while (true) {
    Piece piece;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || ready_.size() < kMostReady; });
      if (stop_) return;
      if (!spare_.empty()) {
        piece.bytes = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    if (!piece.bytes) piece.bytes = std::make_unique_for_overwrite<char[]>(kPiece);
    // Read without the lock, so the caller can take finished pieces meanwhile.
    piece.size = read_(piece.bytes.get(), kPiece);
    const bool last = piece.size <= 0;
    {
      std::lock_guard lock(mutex_);
      ready_.push_back(std::move(piece));
    }
    changed_.notify_all();
    if (last) return;
  }
}

}  // namespace tavrik
