// What the candidate readers share: a text's UTF-8 as 15 Latin-1 characters, a value's text as
// a float, and line and column (in characters) of a byte offset.
#pragma once
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "sequence/seq_store.h"

namespace candidate {

// Decodes one code point at a time and leaves out untouched on failure. The input must be
// well-formed UTF-8, as the lead and continuation bytes are not checked.
inline bool Latin1(std::string_view utf8, tavrik::FixedText15& out) {
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    // Keeps the lead byte's payload bits: C3 A9 has one extra byte, so C3 & 1F = 3, and (3 << 6) |
    // 29 gives E9.
    if (extra > 0) cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    if (cp > 0xFF || latin1.size() >= 15) return false;
    latin1 += static_cast<char>(cp);
  }
  out.Assign(latin1);
  return true;
}

// The whole text must be consumed, so "1.5x" fails, as does a number outside float's range.
inline bool FloatFromText(std::string_view t, float& out) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Names for the values JSON numbers cannot express; "nan:" and eight hex digits give a NaN's exact
// bits.
inline bool FloatFromName(std::string_view t, float& out) {
  uint32_t bits = 0;
  if (t == "nan") out = std::bit_cast<float>(0x7fc00000u);
  else if (t == "-nan") out = std::bit_cast<float>(0xffc00000u);
  else if (t == "inf") out = std::numeric_limits<float>::infinity();
  else if (t == "-inf") out = -std::numeric_limits<float>::infinity();
  else if (t.size() == 12 && t.substr(0, 4) == "nan:" && std::from_chars(t.data() + 4, t.data() + 12, bits, 16).ptr == t.data() + 12)
    out = std::bit_cast<float>(bits);
  else return false;
  return true;
}

inline std::string Where(std::string_view text, std::size_t offset) {
  long long line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') { ++line; column = 1; }
    else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace candidate
