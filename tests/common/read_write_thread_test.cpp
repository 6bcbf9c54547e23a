// Reading ahead and writing behind on threads of their own: the bytes and their order are those
// of reading and writing in place, and a failure comes through where it happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "common/read_ahead.h"
#include "common/write_behind.h"

namespace tavrik {
namespace {

std::string Bytes(std::size_t n) {
  std::string bytes(n, '\0');
  std::iota(bytes.begin(), bytes.end(), '\0');
  return bytes;
}

TEST(ReadAhead, HandsOutTheBytesInOrderInAnyCountsAndThenTheEndOrTheFailure) {
  const std::string data = Bytes((std::size_t{5} << 20) / 2);  // several pieces and a part
  for (const bool fails : {false, true}) {
    std::size_t at = 0;
    ReadAhead ahead([&](char* to, std::size_t n) -> long long {
      n = std::min({n, std::size_t{300000}, data.size() - at});  // short reads too
      if (n == 0 && fails) return -1;
      std::memcpy(to, data.data() + at, n);
      at += n;
      return static_cast<long long>(n);
    });
    std::string got;
    char buffer[4099];
    long long n = 0;
    for (std::size_t k = 1; (n = ahead.Read(buffer, k % sizeof buffer + 1)) > 0; ++k) got.append(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(got, data);
    EXPECT_EQ(n, fails ? -1 : 0);
    EXPECT_EQ(ahead.Read(buffer, sizeof buffer), n) << "the end stays the end";
  }
}

TEST(WriteBehind, WritesPiecesAndPatchesInOrderAndDropsTheRestAfterAFailure) {
  for (const std::size_t failAt : {std::size_t{100}, std::size_t{0}, std::size_t{3}}) {
    std::string file;
    std::size_t appends = 0;
    const ChunkSink append = [&](const char* data, std::size_t n) {
      if (appends++ == failAt) return false;
      file.append(data, n);
      return true;
    };
    const PatchSink patch = [&](long long offset, const char* data, std::size_t n) {
      if (static_cast<std::size_t>(offset) + n > file.size()) return false;  // only over what was written
      file.replace(static_cast<std::size_t>(offset), n, data, n);
      return true;
    };
    std::string want;
    bool ok = true;
    {
      WriteBehind writer(append, patch);
      for (int i = 0; i < 20; ++i) {
        const std::size_t size = 1000 + static_cast<std::size_t>(i);
        auto piece = writer.Piece(size);
        std::memset(piece.get(), 'a' + i, size);
        writer.Append(std::move(piece), size, size - 1);
        want.append(size - 1, static_cast<char>('a' + i));
        writer.Patch(0, "#", 1);  // over the first byte, written by now
        want[0] = '#';
      }
      ok = writer.Finish();
    }
    EXPECT_EQ(ok, failAt >= 20);
    if (ok) {
      EXPECT_EQ(file, want);
    } else {
      EXPECT_EQ(appends, failAt + 1) << "nothing after the failure";
      std::size_t before = 0;  // the bytes of the pieces before the one that failed
      for (std::size_t i = 0; i < failAt; ++i) before += 999 + i;
      EXPECT_EQ(file, want.substr(0, before));
    }
  }
}

}  // namespace
}  // namespace tavrik
