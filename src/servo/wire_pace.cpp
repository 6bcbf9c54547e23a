#include "servo/wire_pace.h"

#include <algorithm>

namespace tavrik {

qint64 WireTimeUs(std::size_t bytes, qint64 baud) {
  if (baud <= 0) return 0;
  const qint64 bits = static_cast<qint64>(bytes) * kBitsPerByte;
  return (bits * 1'000'000 + baud - 1) / baud;
}

qint64 WireLine::Carry(qint64 handedUs, std::size_t bytes, qint64 baud) {
  const qint64 start = freeAtUs_ ? std::max(*freeAtUs_, handedUs) : handedUs;
  freeAtUs_ = start + WireTimeUs(bytes, baud);
  return *freeAtUs_;
}

}  // namespace tavrik
