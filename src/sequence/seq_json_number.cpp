/*
 * Turns the text of a JSON number or a quoted name into the field it fills, answering false and
 * leaving the output as it was when the text does not fit.
 */
#include "sequence/seq_json_number.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace tavrik {

bool Int16FromText(std::string_view text, int16_t& out) {
  long long value = 0;
  const char* const end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  // Stopping short of the end refuses 1.5 and 1e3.
  if (r.ec != std::errc() || r.ptr != end || value < -32768 || value > 32767) return false;
  out = static_cast<int16_t>(value);
  return true;
}

bool FloatFromName(std::string_view t, float& out) {
  uint32_t bits = 0;
  if (t == "nan") out = std::bit_cast<float>(0x7fc00000u);
  else if (t == "-nan") out = std::bit_cast<float>(0xffc00000u);
  else if (t == "inf") out = std::numeric_limits<float>::infinity();
  else if (t == "-inf") out = -std::numeric_limits<float>::infinity();
  else if (t.size() == 12 && t.substr(0, 4) == "nan:" &&
           std::from_chars(t.data() + 4, t.data() + 12, bits, 16).ptr == t.data() + 12 &&
           (bits & 0x7f800000u) == 0x7f800000u && (bits & 0x007fffffu) != 0) {
    // A NaN needs a nonzero fraction: nan:7f800001 passes, nan:7f800000 holds infinity's bits and
    // fails.
    out = std::bit_cast<float>(bits);
  } else {
    return false;
  }
  return true;
}

}  // namespace tavrik
