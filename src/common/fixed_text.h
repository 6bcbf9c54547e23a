#pragma once
// A text of exactly 15 one-byte characters, as sequences, steps and the .seq file hold them.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tavrik {

class FixedText15 {
 public:
  static constexpr std::size_t kLength = 15;

  // A text never assigned holds 15 NUL characters.
  FixedText15() = default;

  // Keeps the first 15 characters and pads shorter texts with spaces.
  void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), kLength);
    std::copy_n(text.data(), n, chars_.begin());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
  }
  static FixedText15 From(std::string_view text) {
    FixedText15 t;
    t.Assign(text);
    return t;
  }

  // All 15 characters as stored, NULs and padding included.
  std::string Raw() const { return std::string(chars_.data(), kLength); }
  // Leading and trailing spaces removed (NULs are not spaces).
  std::string Trimmed() const { return Trim(Raw()); }

  const std::array<char, kLength>& Bytes() const { return chars_; }
  std::array<char, kLength>& Bytes() { return chars_; }

  friend bool operator==(const FixedText15&, const FixedText15&) = default;

  static std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
  }

 private:
  std::array<char, kLength> chars_{};
};

}  // namespace tavrik
