#pragma once
// Numbers and names of the JSON form as the fields they fill.

#include <charconv>
#include <cstdint>
#include <system_error>
#include <string_view>

namespace tavrik {

// A number's text (one the JSON grammar accepted) as a whole number from -32768 to 32767; false
// for any other number.
bool Int16FromText(std::string_view text, int16_t& out);

// A number's text as the 32-bit float it reads to, rounded once from the decimal text; false when
// it does not fit one. Inline: it is called for every value.
inline bool FloatFromText(std::string_view text, float& out) {
  const char* const end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// The float a string names: "nan" (0x7fc00000), "-nan" (0xffc00000), "nan:" with the 8 hex
// digits of any NaN's bits, "inf" or "-inf". False for any other text.
bool FloatFromName(std::string_view name, float& out);

}  // namespace tavrik
