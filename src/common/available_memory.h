#pragma once
// How much more memory this process can have now, for refusing work that would need more before
// it starts, instead of failing halfway or being killed.

#include <QString>
#include <optional>
#include <string_view>

namespace tavrik {

// What limits the memory of this process, in bytes; an empty figure sets no limit.
struct MemoryFacts {
  std::optional<long long> addressLimit{};  // RLIMIT_AS (ulimit -v)
  std::optional<long long> addressUsed{};   // the address space the process has mapped
  std::optional<long long> dataLimit{};     // RLIMIT_DATA (ulimit -d)
  std::optional<long long> dataUsed{};      // its private writable memory
  std::optional<long long> systemFree{};    // MemAvailable plus SwapFree of /proc/meminfo
  std::optional<long long> groupLimit{};    // the control group's memory.max
  std::optional<long long> groupUsed{};     // and what it holds that cannot be given back
};

// The least that any limit still leaves; when nothing limits, the largest long long.
long long MemoryLeft(const MemoryFacts& facts);

// The number after `field` and `separator` at the start of a line ("anon 4096" with ' ').
std::optional<long long> FieldNumber(std::string_view text, std::string_view field, char separator);
// A field of /proc/meminfo ("MemAvailable") in bytes.
std::optional<long long> MeminfoBytes(std::string_view meminfo, std::string_view field);

// The facts of this process now (Linux; elsewhere none).
MemoryFacts CurrentMemoryFacts();
long long AvailableMemoryBytes();

// A size for a message: "712 KB", "35 MB", "9.4 GB".
QString MemoryText(long long bytes);

}  // namespace tavrik
