#pragma once
// A message of the tool: one line of printable ASCII whatever the words, file names and reasons
// it quotes hold (a line break, an escape sequence): what is streamed into it is written through
// PrintableLine, with the line end, when it goes out of scope.

#include <ostream>
#include <sstream>

#include "common/printable.h"

namespace tavrik::cli {

class ErrorLine {
 public:
  explicit ErrorLine(std::ostream& err) : err_(err) {}
  ~ErrorLine() { err_ << PrintableLine(text_.str()) << '\n' << std::flush; }
  ErrorLine(const ErrorLine&) = delete;
  ErrorLine& operator=(const ErrorLine&) = delete;

  template <typename T>
  ErrorLine& operator<<(const T& value) {
    text_ << value;
    return *this;
  }

 private:
  std::ostream& err_;
  std::ostringstream text_;
};

}  // namespace tavrik::cli
