/*
 * Turns the bytes of one UTF-8 character into its code point: the lead byte gives the length, each
 * continuation byte adds six bits, and range checks then reject what well-formed text cannot hold.
 */
#include "common/utf8.h"

namespace tavrik {

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::optional<char32_t> DecodeUtf8Char(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const int length = Utf8Length(lead);
  if (length == 0 || static_cast<std::size_t>(length) != bytes.size()) return std::nullopt;
  if (length == 1) return lead;
  // The mask leaves the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2 82 AC
  // thus goes 0x2, 0x82, 0x20AC.
  char32_t cp = lead & (0x7Fu >> length);
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // The shortest form only: each length starts where the one before it ends.
  constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLowest[length]) return std::nullopt;
  if (cp >= 0xD800 && cp <= 0xDFFF) return std::nullopt;
  if (cp > 0x10FFFF) return std::nullopt;
  return cp;
}

}  // namespace tavrik
