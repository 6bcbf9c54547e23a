#pragma once
// The font configuration is read before the first text of a window can be laid out, and it is
// the largest part of a start-up. Reading it on a thread of its own while the application
// connects to the display takes it off the path to the first paint.

#include <thread>

namespace tavrik {

class FontWarmup {
 public:
  // Starts reading the font configuration; call before the QApplication is made.
  FontWarmup();
  // Waits until it is read; call before the first window is built.
  void Join();
  ~FontWarmup();
  FontWarmup(const FontWarmup&) = delete;
  FontWarmup& operator=(const FontWarmup&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tavrik
