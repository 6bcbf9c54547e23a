#pragma once
// Strict UTF-8 (RFC 3629, the well-formed byte sequences of Unicode's table 3-7): no overlong
// forms, no encoded surrogates, nothing beyond U+10FFFF.

#include <optional>
#include <string_view>

namespace tavrik {

// How many bytes the character that `lead` starts takes by its bit pattern (1 to 4), or 0 for a
// byte that starts none (a continuation byte, F8 to FF). Says nothing about whether it is valid.
int Utf8Length(unsigned char lead);

// The code point that `bytes` encode when they are exactly one well-formed character; nullopt
// for anything else: an overlong form (C0 AF for '/'), a surrogate (ED A0 80), a code point above
// U+10FFFF (F4 90 80 80), a missing or stray continuation byte, or more than one character.
std::optional<char32_t> DecodeUtf8Char(std::string_view bytes);

}  // namespace tavrik
