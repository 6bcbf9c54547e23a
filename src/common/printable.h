#pragma once
// Texts that must stay on one line of a terminal or a log.

#include <string>
#include <string_view>

namespace tavrik {

// The text with line breaks, tabs and other control characters written as \n, \r, \t or \xHH,
// and so every byte outside printable ASCII (\x7f, and each byte of a UTF-8 character): what
// comes out is one line of printable ASCII whatever went in.
std::string PrintableLine(std::string_view text);

}  // namespace tavrik
