/*
 * Passes pieces and patches to the sinks in order, at first on the caller's thread, then through a
 * short queue emptied by one worker. Once that worker runs, mutex_ guards the queue, the spares
 * and the state flags, and changed_ wakes both sides. Finish must come before destruction, which
 * drops jobs still waiting.
 */
#include "common/write_behind.h"

#include <cstring>
#include <system_error>

namespace tavrik {

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
    jobs_.clear();  // not finished: nothing more is wanted
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<char[]> WriteBehind::Piece(std::size_t size) {
  {
    std::lock_guard lock(mutex_);
    while (!spare_.empty()) {
      Job spare = std::move(spare_.back());
      spare_.pop_back();
      // Spares of another size are freed on the way, so old sizes do not pile up.
      if (spare.size == size) return std::move(spare.bytes);
    }
  }
  return std::make_unique_for_overwrite<char[]>(size);
}

void WriteBehind::Append(std::unique_ptr<char[]> piece, std::size_t size, std::size_t used) {
  Hand({std::move(piece), size, used, -1});
}

void WriteBehind::Patch(long long offset, const char* bytes, std::size_t size) {
  auto copy = std::make_unique_for_overwrite<char[]>(size);
  std::memcpy(copy.get(), bytes, size);
  Hand({std::move(copy), size, size, offset});
}

void WriteBehind::Hand(Job job) {
  // True for the second job only: if no thread can be started then, later jobs stay in place
  // without another try.
  if (inPlace_ && handed_++ == 1) {
    try {
      thread_ = std::thread([this] { Run(); });
      inPlace_ = false;
    } catch (const std::system_error&) {
    }
  }
  if (inPlace_) {
    failed_ = failed_ || !Do(job);
    if (job.offset < 0) spare_.push_back(std::move(job));
    return;
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.size() < kMostWaiting; });
  if (!failed_) jobs_.push_back(std::move(job));
  changed_.notify_all();
}

bool WriteBehind::Finish() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last job leaves it before it is written, and busy_ covers
  // that time.
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return !failed_;
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return done_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
    const bool ok = Do(job);
    lock.lock();
    busy_ = false;
    if (!ok) {
      failed_ = true;
      // Emptying the queue also lets a waiting Hand or Finish go on.
      jobs_.clear();
    }
    if (job.offset < 0) spare_.push_back(std::move(job));
    changed_.notify_all();
  }
}

}  // namespace tavrik
