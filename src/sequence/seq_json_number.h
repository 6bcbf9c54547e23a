#pragma once
// Values of the JSON form as 32-bit floats: every text reads to the float the general conversion
// gives, most of them sooner.

#include <cstdint>
#include <string_view>

namespace tavrik {

// A number's value without the general conversion, when one exact operation gives it. `text`
// is a number the JSON grammar accepted. False: use std::from_chars.
bool QuickFloat(std::string_view text, float& out);

// A number's text (one the JSON grammar accepted) as a whole number from -32768 to 32767; false
// for any other number.
bool Int16FromText(std::string_view text, int16_t& out);

// A number's text as the 32-bit float it reads to; false when it does not fit one.
bool FloatFromText(std::string_view text, float& out);

// A value as dump writes most of them, -?digits(.digits)? of up to 19 digits with something
// after it before `end`, scanned and converted in one go: where it ends, or nullptr.
const char* PlainFloat(const char* p, const char* end, float& out);

// The float a string names: "nan" (0x7fc00000), "-nan" (0xffc00000), "nan:" with the 8 hex
// digits of any NaN's bits, "inf" or "-inf". False for any other text.
bool FloatFromName(std::string_view name, float& out);

}  // namespace tavrik
