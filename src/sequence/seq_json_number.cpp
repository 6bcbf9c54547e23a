#include "sequence/seq_json_number.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

#include "sequence/seq_json_syntax.h"

namespace tavrik {

namespace {

// m * 10^exponent, negative or not, when one multiplication or division gives it exactly
// rounded (Clinger's fast path): the digits make a whole number the type holds exactly and
// the power of ten is exact too. In a float that is the float the general conversion gives;
// in a double it is too, unless the double lies just halfway between two floats (the second
// rounding could then go the wrong way), which is left to the general one.
bool Exact(uint64_t m, int exponent, bool negative, float& out) {
  static constexpr float kFloatPower[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  static constexpr double kDoublePower[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  float v = 0;
  if (m != 0 && m <= (uint64_t{1} << 24) && exponent >= -10 && exponent <= 10) {
    v = static_cast<float>(m);
    v = exponent < 0 ? v / kFloatPower[-exponent] : v * kFloatPower[exponent];
  } else if (m != 0) {
    if (m > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
    double d = static_cast<double>(m);
    d = exponent < 0 ? d / kDoublePower[-exponent] : d * kDoublePower[exponent];
    constexpr uint64_t kBelowFloat = (uint64_t{1} << 29) - 1;  // the 29 bits a float has not
    if ((std::bit_cast<uint64_t>(d) & kBelowFloat) == uint64_t{1} << 28) return false;
    v = static_cast<float>(d);
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool QuickFloat(std::string_view t, float& out) {
  const char* p = t.data();
  const char* const end = p + t.size();
  const bool negative = *p == '-';
  if (negative) ++p;
  uint64_t m = 0;
  int significant = 0;
  int exponent = 0;
  auto digit = [&](char c) {
    if (m == 0 && c == '0') return true;
    if (++significant > 16) return false;
    m = m * 10 + static_cast<uint64_t>(c - '0');
    return true;
  };
  for (; p != end && IsDigit(*p); ++p) {
    if (!digit(*p)) return false;
  }
  if (p != end && *p == '.') {
    for (++p; p != end && IsDigit(*p); ++p, --exponent) {
      if (!digit(*p)) return false;
    }
  }
  if (p != end) {  // e or E
    ++p;
    const bool down = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int e = 0;
    for (; p != end; ++p) {
      if (e > 1000) return false;
      e = e * 10 + (*p - '0');
    }
    exponent += down ? -e : e;
  }
  return Exact(m, exponent, negative, out);
}

bool Int16FromText(std::string_view text, int16_t& out) {
  long long value = 0;
  const char* const end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  if (r.ec != std::errc() || r.ptr != end || value < -32768 || value > 32767) return false;
  out = static_cast<int16_t>(value);
  return true;
}

bool FloatFromText(std::string_view text, float& out) {
  if (QuickFloat(text, out)) return true;
  const char* const end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

const char* PlainFloat(const char* p, const char* end, float& out) {
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const first = p;
  uint64_t m = 0;
  for (; p != end && IsDigit(*p); ++p) m = m * 10 + static_cast<uint64_t>(*p - '0');
  const auto whole = p - first;
  if (whole == 0 || (whole > 1 && *first == '0') || p == end) return nullptr;
  int exponent = 0;
  if (*p == '.') {
    const char* const fraction = ++p;
    for (; p != end && IsDigit(*p); ++p) m = m * 10 + static_cast<uint64_t>(*p - '0');
    exponent = static_cast<int>(fraction - p);
    if (exponent == 0 || p == end) return nullptr;
  }
  if (*p == 'e' || *p == 'E' || whole - exponent > 19) return nullptr;
  return Exact(m, exponent, negative, out) ? p : nullptr;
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
    out = std::bit_cast<float>(bits);
  } else {
    return false;
  }
  return true;
}

}  // namespace tavrik
