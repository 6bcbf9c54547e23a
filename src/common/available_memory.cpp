/*
 * Gathers what limits this process's memory from getrlimit, /proc and the cgroup file system into
 * a MemoryFacts, then reduces it to the smallest remainder. CurrentMemoryFacts does the reading,
 * while MemoryLeft, FieldNumber and MeminfoBytes work only on what they are handed. A limit whose
 * source cannot be opened stays empty and so drops out of the minimum.
 */
#include "common/available_memory.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace tavrik {

namespace {

// Unknown use counts as 0, so the whole limit is then taken as left. Use beyond the limit gives 0
// rather than a negative: limit 100 with 130 used leaves 0.
std::optional<long long> Left(const std::optional<long long>& limit, const std::optional<long long>& used) {
  if (!limit) return std::nullopt;
  return std::max(0LL, *limit - used.value_or(0));
}

std::optional<long long> Limit(int resource) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  // rlim_t is unsigned, so a figure above the largest long long would turn negative in the cast
  // without this clamp.
  return static_cast<long long>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<long long>::max()));
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(1 << 16);  // these files are small; proc files report no size
}

// from_chars skips no blanks, hence the loop, and it stops at the first character that is not a
// digit: "  16384 kB" gives 16384.
std::optional<long long> Number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

}  // namespace

long long MemoryLeft(const MemoryFacts& facts) {
  long long least = std::numeric_limits<long long>::max();
  for (const auto& left : {Left(facts.addressLimit, facts.addressUsed), Left(facts.dataLimit, facts.dataUsed),
                           facts.systemFree, Left(facts.groupLimit, facts.groupUsed)}) {
    if (left) least = std::min(least, *left);
  }
  return least;
}

std::optional<long long> FieldNumber(std::string_view text, std::string_view field, char separator) {
  std::size_t at = 0;
  while (at < text.size()) {
    // On a last line without a newline, find gives npos and min turns it into the end of the text;
    // `at` then passes the size and ends the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The separator must follow the field directly, so looking for "anon" does not stop at a line
    // that begins with "anon_thp".
    if (line.size() > field.size() && line.starts_with(field) && line[field.size()] == separator) {
      return Number(line.substr(field.size() + 1));
    }
  }
  return std::nullopt;
}

std::optional<long long> MeminfoBytes(std::string_view meminfo, std::string_view field) {
  const auto kb = FieldNumber(meminfo, field, ':');
  if (!kb) return std::nullopt;
  return *kb * 1024;
}

MemoryFacts CurrentMemoryFacts() {
  MemoryFacts facts;
  facts.addressLimit = Limit(RLIMIT_AS);
  facts.dataLimit = Limit(RLIMIT_DATA);
  const long long page = ::sysconf(_SC_PAGESIZE);
  // statm: size resident shared text lib data dirty, in pages.
  const QList<QByteArray> statm = Contents(QStringLiteral("/proc/self/statm")).simplified().split(' ');
  // Index 5 is read below, so six fields are needed. An unreadable file splits into fewer, and
  // both uses stay empty.
  if (statm.size() >= 6) {
    facts.addressUsed = statm[0].toLongLong() * page;
    facts.dataUsed = statm[5].toLongLong() * page;
  }
  const QByteArray meminfo = Contents(QStringLiteral("/proc/meminfo"));
  const std::string_view info(meminfo.constData(), static_cast<std::size_t>(meminfo.size()));
  const auto available = MeminfoBytes(info, "MemAvailable");
  // Swap only adds to MemAvailable: without a SwapFree line it counts as 0, but without
  // MemAvailable the whole figure stays empty.
  if (available) facts.systemFree = *available + MeminfoBytes(info, "SwapFree").value_or(0);
  // cgroup v2: "0::/path" names this process's group.
  QByteArray group;
  for (const QByteArray& line : Contents(QStringLiteral("/proc/self/cgroup")).split('\n')) {
    if (line.startsWith("0::")) group = line.mid(3).trimmed();
  }
  if (!group.isEmpty()) {
    const QString folder = QStringLiteral("/sys/fs/cgroup") + QString::fromUtf8(group);
    const QByteArray max = Contents(folder + QStringLiteral("/memory.max")).trimmed();
    // The word "max" stands for no limit, and toLongLong would read it as 0, leaving no memory at
    // all.
    if (!max.isEmpty() && max != "max") {
      facts.groupLimit = max.toLongLong();
      // Its file cache is given back under pressure: what it holds for good is its anonymous memory.
      const QByteArray stat = Contents(folder + QStringLiteral("/memory.stat"));
      const auto anon = FieldNumber(std::string_view(stat.constData(), static_cast<std::size_t>(stat.size())), "anon", ' ');
      // memory.current also counts the file cache, so it is only the fallback when memory.stat
      // gives no "anon" line.
      facts.groupUsed = anon ? *anon : Contents(folder + QStringLiteral("/memory.current")).trimmed().toLongLong();
    }
  }
  return facts;
}

long long AvailableMemoryBytes() { return MemoryLeft(CurrentMemoryFacts()); }

QString MemoryText(long long bytes) {
  constexpr double kKB = 1024.0;
  // Rounds up, so a single byte shows as 1 KB and 1025 bytes as 2 KB; megabytes below do the same.
  if (bytes < 1024LL * 1024) return QStringLiteral("%1 KB").arg(static_cast<long long>((bytes + 1023) / 1024));
  if (bytes < 1024LL * 1024 * 1024) return QStringLiteral("%1 MB").arg(static_cast<long long>((bytes + kKB * kKB - 1) / (kKB * kKB)));
  return QStringLiteral("%1 GB").arg(static_cast<double>(bytes) / (kKB * kKB * kKB), 0, 'f', 1);
}

}  // namespace tavrik
