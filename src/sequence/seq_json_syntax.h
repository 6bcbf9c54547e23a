#pragma once
// What any reader of the JSON form needs to know about its bytes.

#include <array>
#include <cstddef>

namespace tavrik {

// Printable ASCII but for the quote and the backslash: bytes a text holds as they are.
inline constexpr std::array<bool, 256> kPlainJsonByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

inline bool IsPlainJsonByte(char c) { return kPlainJsonByte[static_cast<unsigned char>(c)]; }
inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Where a number that starts at `p` ends, when it is well formed and something follows it
// before `end`; nullptr otherwise.
inline const char* JsonNumberEnd(const char* p, const char* end) {
  auto digits = [&] {
    const char* const first = p;
    while (p != end && IsDigit(*p)) ++p;
    return p != first;
  };
  if (p != end && *p == '-') ++p;
  if (p != end && *p == '0') ++p;
  else if (!digits()) return nullptr;
  if (p != end && *p == '.') {
    ++p;
    if (!digits()) return nullptr;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (!digits()) return nullptr;
  }
  return p != end ? p : nullptr;
}

}  // namespace tavrik
