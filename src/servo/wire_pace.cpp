/*
 * Computes when bytes have crossed the line and when the next command may leave, taking the later
 * of the line and the running move.
 */
#include "servo/wire_pace.h"

#include <algorithm>

namespace tavrik {

qint64 WireTimeUs(std::size_t bytes, qint64 baud) {
  if (baud <= 0) return 0;
  const qint64 bits = static_cast<qint64>(bytes) * kBitsPerByte;
  // Adding baud - 1 rounds up: 10 bytes at 115200 baud take 869 us, not 868.
  return (bits * 1'000'000 + baud - 1) / baud;
}

qint64 WireLine::Carry(qint64 handedUs, std::size_t bytes, qint64 baud) {
  const qint64 start = freeAtUs_ ? std::max(*freeAtUs_, handedUs) : handedUs;
  freeAtUs_ = start + WireTimeUs(bytes, baud);
  return *freeAtUs_;
}

void WireClock::Left(qint64 handedUs, qint64 leftUs, std::size_t bytes, qint64 baud, int moveTimeMs) {
  // With no bytes sent, the line keeps its earlier end.
  if (bytes > 0) line_.Carry(handedUs, bytes, baud);
  moveEndUs_ = leftUs + 1000LL * std::max(moveTimeMs, 0);
}

std::optional<qint64> WireClock::ReadyAtUs() const {
  const std::optional<qint64> lineFree = line_.FreeAtUs();
  if (!moveEndUs_) return lineFree;
  return lineFree ? std::max(*lineFree, *moveEndUs_) : *moveEndUs_;
}

void WireClock::Reset() {
  line_.Reset();
  moveEndUs_.reset();
}

}  // namespace tavrik
