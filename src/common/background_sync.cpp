/*
 * Lets the writing thread request flushes that a worker thread carries out. The two meet in
 * wanted_ and done_, guarded by mutex_, while asked_ belongs to the writer alone.
 */
#include "common/background_sync.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace tavrik {

void BackgroundSync::Written(long long bytes) {
  if (bytes - asked_ < kStep) return;
  asked_ = bytes;
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      return;  // then the flush before the rename does it all
    }
  }
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
  }
  changed_.notify_one();
}

int BackgroundSync::Finish() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  // The worker has been joined or never started, so error_ needs no lock here.
  return error_;
}

void BackgroundSync::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return wanted_ || done_; });
    if (done_) return;
    wanted_ = false;
    // Unlocked during the flush so that Written need not wait for the disk; requests made
    // meanwhile merge into one further pass.
    lock.unlock();
    const int code = ::fdatasync(fd_) == 0 ? 0 : errno;
    lock.lock();
    if (error_ == 0) error_ = code;
  }
}

}  // namespace tavrik
