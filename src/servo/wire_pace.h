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

}  // namespace tavrik
