/*
 * Converts numbers to text and back with to_chars and from_chars, which ignore the locale. Reading
 * finds the end of the number by hand before from_chars converts it, and the integer conversions
 * round and clamp through Saturate. Display text comes from ShortestGeneral, which tries one more
 * digit at a time until the value reads back, then chooses fixed or exponent layout.
 */
#include "common/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tavrik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Int>
Int Saturate(double value) {
  // NaN compares false with both limits below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  // The limits are tested before the cast because casting a double out of range is undefined. For
  // int16_t, 32767.5 rounds to 32768 and gives 32767.
  if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(rounded);
}

// "1e+20" -> "1E+20", "1e-05" style exponents keep two digits at least.
std::string WithExponentStyle(std::string text) {
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  char sign = '+';
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    sign = exponent[0];
    exponent.erase(0, 1);
  }
  while (exponent.size() < 2) exponent.insert(exponent.begin(), '0');
  return mantissa + "E" + sign + exponent;
}

// "0.300000" -> "0.3", "2.50e+03" -> "2.5e+03", "7.0" -> "7".
std::string WithoutTrailingZeros(std::string text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return text;
  const auto e = text.find('e');
  const std::size_t fractionEnd = e == std::string::npos ? text.size() : e;
  std::size_t keep = fractionEnd;
  while (keep > point + 1 && text[keep - 1] == '0') --keep;
  // Only zeros followed the point, so the point goes as well. An exponent behind fractionEnd is
  // kept.
  if (keep == point + 1) --keep;
  text.erase(keep, fractionEnd - keep);
  return text;
}

std::string ReplaceDecimalPoint(std::string text, std::string_view separator) {
  if (separator == ".") return text;
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

// The fewest significant digits (at most maxDigits) that read back to the value, laid out like
// printf's %g with precision maxDigits: fixed unless the exponent is below -4 or maxDigits and up.
template <typename Float>
std::string ShortestGeneral(Float value, int maxDigits, std::string_view separator) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";
  char buffer[64];
  std::to_chars_result result{};
  int digits = 1;
  // Tries each precision in turn: 12.5 gives "1e+01", then "1.2e+01", then "1.25e+01", which reads
  // back equal and stops the loop at 3 digits.
  for (; digits <= maxDigits; ++digits) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    Float back{};
    std::from_chars(buffer, result.ptr, back);
    if (back == value) break;
  }
  // Without a match the loop leaves digits at maxDigits + 1, while the buffer still holds the text
  // with maxDigits digits.
  digits = std::min(digits, maxDigits);
  const std::string scientific(buffer, result.ptr);
  // Taken from the rounded text, so a value that rounds up to the next power of ten is laid out by
  // that power.
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  std::string text;
  if (exponent < -4 || exponent >= maxDigits) {
    text = WithExponentStyle(WithoutTrailingZeros(scientific));
  } else {
    // The count of decimals follows from digits and exponent: 12.5 has 3 digits and exponent 1, so
    // 1 decimal; 1200 has 2 digits and exponent 3, and the negative result becomes 0.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                           std::max(digits - 1 - exponent, 0));
    text = WithoutTrailingZeros(std::string(buffer, result.ptr));
  }
  return ReplaceDecimalPoint(text, separator);
}

}  // namespace

double LeadingNumber(std::string_view text) { return LeadingNumberIfAny(text).value_or(0.0); }

std::optional<double> LeadingNumberIfAny(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // "5." and ".5" pass with one digit each; a lone sign or point is no number.
  if (digits == 0) return std::nullopt;
  std::size_t end = i;
  // The exponent counts only if a digit follows it, otherwise the number ends before the "e":
  // "2em" reads as 2.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      end = j;
    }
  }
  // from_chars takes no leading '+'.
  std::size_t from = start;
  // At least one digit was found, so text[from] exists. The sign is left out of the conversion and
  // put back at the end, which makes "-1e999" minus infinity.
  const bool negative = text[from] == '-';
  if (text[from] == '+' || text[from] == '-') ++from;
  double value = 0.0;
  const auto result = std::from_chars(text.data() + from, text.data() + end, value);
  // from_chars leaves value untouched in this case, so the result must be chosen here. The
  // number's own sign is already skipped, so a minus found now belongs to the exponent.
  if (result.ec == std::errc::result_out_of_range) {
    // Too small a magnitude reads as 0, too large a one as infinity.
    const bool negativeExponent = text.substr(from, end - from).find_first_of("-") != std::string_view::npos;
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  // The default floating-point environment rounds to nearest, ties to even.
  return std::nearbyint(value);
}

int16_t ToInt16(double value) { return Saturate<int16_t>(value); }
int32_t ToInt32(double value) { return Saturate<int32_t>(value); }

std::string IntToText(long long value) { return std::to_string(value); }

std::string FloatToText(float value, std::string_view decimalSeparator) {
  return ShortestGeneral(value, 7, decimalSeparator);
}

std::string DoubleToText(double value, std::string_view decimalSeparator) {
  return ShortestGeneral(value, 15, decimalSeparator);
}

std::string FloatToRoundTripText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // -0.0 == 0 holds, so only signbit can tell the two zeros apart.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  // Without a precision, to_chars itself picks the fewest digits that read back exactly.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tavrik
