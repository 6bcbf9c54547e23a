#pragma once
// Flushing a large file to disk while it is still being written.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavrik {

// Flushes a file being written (fdatasync, on a thread of its own) each few megabytes, so that
// the flush before it is renamed has little left to wait for. A file of less than that starts
// no thread.
class BackgroundSync {
 public:
  explicit BackgroundSync(int fd) : fd_(fd) {}
  ~BackgroundSync() { Finish(); }
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // How many bytes have been written so far.
  void Written(long long bytes);
  // Waits for a flush under way and starts no other: the errno of the first that failed, or 0.
  // A failure is reported once by the system, so the final flush might not see it again.
  int Finish();

 private:
  void Run();

  static constexpr long long kStep = 8LL << 20;
  const int fd_;
  long long asked_ = 0;  // bytes written when the last flush was asked for
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool wanted_ = false;
  bool done_ = false;
  int error_ = 0;
};

}  // namespace tavrik
