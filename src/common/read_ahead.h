#pragma once
// Reading a file on a thread of its own, a piece ahead of the code that takes its bytes.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrik {

// Calls `read` (the count of bytes it gave, 0 at the end, -1 on failure) on a thread that keeps
// up to two pieces ready, and hands their bytes out through Read. Only for inputs whose reads
// come back promptly (a regular file): stopping waits for a read under way. Without a thread to
// be had, reads in place.
class ReadAhead {
 public:
  using Source = std::function<long long(char* to, std::size_t n)>;
  explicit ReadAhead(Source read) : read_(std::move(read)) {}
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Up to n bytes, as `read` would give them.
  long long Read(char* to, std::size_t n);

 private:
  struct Piece {
    std::unique_ptr<char[]> bytes;
    long long size = 0;  // 0: the end, -1: reading failed
  };
  void Run();

  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  static constexpr std::size_t kMostReady = 2;
  Source read_;
  std::thread thread_;
  bool started_ = false;
  bool inPlace_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> ready_;
  std::vector<std::unique_ptr<char[]>> spare_;
  bool stop_ = false;
  Piece current_;
  long long taken_ = 0;  // bytes of current_ handed out
  bool over_ = false;    // current_ is the end or a failure
};

}  // namespace tavrik
