#pragma once
// How long bytes take on a serial line, for pacing commands and for the virtual controller's
// arrival times. Pure: times are given in microseconds on any one clock.

#include <QtGlobal>
#include <cstddef>
#include <optional>

namespace tavrik {

// Bits a byte takes on the line: a start bit, 8 data bits, a stop bit.
inline constexpr int kBitsPerByte = 10;

// Microseconds a line of `baud` needs for `bytes` bytes, rounded up; 0 when the rate is 0 or less.
qint64 WireTimeUs(std::size_t bytes, qint64 baud);

// The line as a queue: bytes handed over cross after every byte handed over before them.
class WireLine {
 public:
  // Bytes handed over at `handedUs`; returns when the last of them has crossed.
  qint64 Carry(qint64 handedUs, std::size_t bytes, qint64 baud);
  // When the last byte handed over has crossed; empty before the first.
  std::optional<qint64> FreeAtUs() const { return freeAtUs_; }
  void Reset() { freeAtUs_.reset(); }

 private:
  std::optional<qint64> freeAtUs_;
};

// When the next command may leave for the robot: the previous command's move has had its whole
// time, counted from when that command left, and the line has carried the previous bytes. A
// controller given a new target early cuts the move short; a queue in the adapter puts the robot
// ever further behind.
class WireClock {
 public:
  // A command of `bytes` bytes (0: it went nowhere, no link) was handed over at `handedUs`, had
  // left by `leftUs` and starts a move of `moveTimeMs` (0 or less: none).
  void Left(qint64 handedUs, qint64 leftUs, std::size_t bytes, qint64 baud, int moveTimeMs);
  // When the next command may leave; empty before the first.
  std::optional<qint64> ReadyAtUs() const;
  // The line is gone (closed): its bytes hold nothing back, the move in progress still does.
  void ForgetLine() { line_.Reset(); }
  void Reset();

 private:
  WireLine line_;
  std::optional<qint64> moveEndUs_;
};

}  // namespace tavrik
