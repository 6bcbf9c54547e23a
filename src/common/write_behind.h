#pragma once
// Writing a file on a thread of its own while its next bytes are made.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/atomic_file.h"

namespace tavrik {

// Hands pieces to `append` and patches to `patch` in the order given: the first in place, the
// rest on a thread that starts with the second, so that a short file costs no thread. At most a
// few pieces wait, so memory stays a few pieces. After a sink failed, the rest is dropped.
// Without a thread to be had, the sinks are called in place.
class WriteBehind {
 public:
  WriteBehind(const ChunkSink& append, const PatchSink& patch) : append_(append), patch_(patch) {}
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Memory for the next piece, `size` bytes long: one written before of that size, or new and not
  // cleared, so that only what is used is ever touched.
  std::unique_ptr<char[]> Piece(std::size_t size);
  // Appends the first `used` bytes of a piece.
  void Append(std::unique_ptr<char[]> piece, std::size_t size, std::size_t used);
  void Patch(long long offset, const char* bytes, std::size_t size);
  // Waits for everything handed so far: false when a sink failed.
  bool Finish();

 private:
  struct Job {
    std::unique_ptr<char[]> bytes;
    std::size_t size;  // of the memory
    std::size_t used;
    long long offset;  // -1: appended, else written over
  };
  void Hand(Job job);
  bool Do(const Job& job) {
    return job.offset < 0 ? append_(job.bytes.get(), job.used) : patch_(job.offset, job.bytes.get(), job.used);
  }
  void Run();

  static constexpr std::size_t kMostWaiting = 2;
  const ChunkSink& append_;
  const PatchSink& patch_;
  std::thread thread_;
  bool inPlace_ = true;  // until the second job
  int handed_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  std::vector<Job> spare_;  // pieces written, to be used again
  bool busy_ = false;  // the thread is doing a job
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace tavrik
