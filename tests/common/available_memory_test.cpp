/*
 * Checks how much memory the program may still take: the arithmetic on given figures, the parsing
 * of system text, the figures of the running process and the wording of sizes.
 */
#include "common/available_memory.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrik {
namespace {

TEST(AvailableMemory, TheTightestLimitCounts) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  // Each limit leaves itself minus what is used, never below 0, and the smallest remainder wins:
  // 1000 - 300 = 700 beats 8000 free. A missing use counts as 0, and with no facts at all there is
  // no limit.
  const struct {
    MemoryFacts facts;
    long long left;
  } cases[] = {
      {{}, kMax},
      {{.systemFree = 8000}, 8000},
      {{.addressLimit = 1000, .addressUsed = 300, .systemFree = 8000}, 700},
      {{.addressLimit = 1000, .addressUsed = 1200}, 0},
      {{.dataLimit = 5000, .dataUsed = 1000, .systemFree = 3000}, 3000},
      {{.addressLimit = 9000, .addressUsed = 1000, .dataLimit = 5000, .dataUsed = 1000}, 4000},
      {{.systemFree = 8000, .groupLimit = 6000, .groupUsed = 5000}, 1000},
      {{.addressLimit = 1000}, 1000},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoryLeft(c.facts), c.left);
}

TEST(AvailableMemory, ReadsTheFiguresOfTheSystemFiles) {
  const std::string meminfo = "MemTotal:       24682076 kB\nMemFree:  100 kB\nMemAvailable:   19440892 kB\nSwapFree: 0 kB\n";
  EXPECT_EQ(MeminfoBytes(meminfo, "MemAvailable"), 19440892LL * 1024);
  EXPECT_EQ(MeminfoBytes(meminfo, "SwapFree"), 0);
  // A name must match whole: "Mem" does not find MemTotal, nor "anon" anon_thp below.
  EXPECT_EQ(MeminfoBytes(meminfo, "Mem"), std::nullopt);
  EXPECT_EQ(MeminfoBytes(meminfo, "SwapTotal"), std::nullopt);
  EXPECT_EQ(FieldNumber("anon_thp 7\nanon 4096\nfile 1\n", "anon", ' '), 4096);

  // This process: something is left, and a lower address-space limit shows.
  EXPECT_GT(AvailableMemoryBytes(), 0);
  const MemoryFacts facts = CurrentMemoryFacts();
  ASSERT_TRUE(facts.addressUsed.has_value());
  EXPECT_GT(*facts.addressUsed, 0);
}

TEST(AvailableMemory, SizesReadAsAPersonWouldSayThem) {
  EXPECT_EQ(MemoryText(1000), "1 KB");
  EXPECT_EQ(MemoryText(35LL << 20), "35 MB");
  // Sizes round up, so one byte over 35 MB reads as 36.
  EXPECT_EQ(MemoryText((35LL << 20) + 1), "36 MB");
  EXPECT_EQ(MemoryText(9LL << 30), "9.0 GB");
  EXPECT_EQ(MemoryText(98'800'000'000LL), "92.0 GB");
}

}  // namespace
}  // namespace tavrik
