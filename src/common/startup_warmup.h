#pragma once
// Work the first window needs that can be done before the application exists, on a thread of
// its own while the application connects to the display:
// - touching the heap memory the start-up is about to fill. Each first touch of a page costs a
//   page fault, and on a virtual machine a fault costs tens of microseconds; the main window's
//   construction took some 350 of them on the main thread.
// - reading the font configuration, which the first text laid out needs, and which is the
//   largest single part of a start-up.

#include <cstddef>
#include <thread>

namespace tavrik {

class StartupWarmup {
 public:
  // Starts; make it before the QApplication.
  StartupWarmup();
  // Waits until it is done; call before the first window is built.
  void Join();
  ~StartupWarmup();
  StartupWarmup(const StartupWarmup&) = delete;
  StartupWarmup& operator=(const StartupWarmup&) = delete;

  // The heap memory touched in advance: what the start-up fills, with some room.
  static constexpr std::size_t kHeapBytes = std::size_t{2} << 20;

 private:
  std::thread thread_;
};

}  // namespace tavrik
