#pragma once
// Number conversions shared by every subsystem. Pure functions: no locale is read here;
// callers that show text pass the user's decimal separator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

// The number at the start of a text, "." as decimal point: leading blanks are skipped, then an
// optional sign, digits with an optional fraction and an optional exponent ("1e3"). A text that
// does not start with a number gives 0. Too large a number gives +-infinity.
double LeadingNumber(std::string_view text);
// The same, but nullopt when the text does not start with a number.
std::optional<double> LeadingNumberIfAny(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
double RoundHalfEven(double value);

// Rounds halves to even, then saturates at the type's limits; NaN gives 0.
int16_t ToInt16(double value);
int32_t ToInt32(double value);

// The whole number a user typed: leading number, rounded halves to even, saturated.
inline int16_t TextToInt16(std::string_view text) { return ToInt16(LeadingNumber(text)); }
inline int32_t TextToInt32(std::string_view text) { return ToInt32(LeadingNumber(text)); }

// Plain decimal, minus sign when negative.
std::string IntToText(long long value);

// Shortest text with at most 7 significant digits that reads back to the same 32-bit float
// (7 digits when none does): 45 -> "45", 12.5 -> "12.5", 1/3 -> "0.3333333", 1e20 -> "1E+20".
// Negative zero shows as "0"; non-finite values as "nan", "inf", "-inf".
std::string FloatToText(float value, std::string_view decimalSeparator = ".");

// The same for 64-bit floats with at most 15 significant digits.
std::string DoubleToText(double value, std::string_view decimalSeparator = ".");

// Shortest text that reads back to exactly the same 32-bit float (up to 9 digits), "." as the
// decimal point, "-0" for negative zero. For files and tools, not for display.
std::string FloatToRoundTripText(float value);

}  // namespace tavrik
