// Writes a JSON text from stdin to stdout with every value on its own line, indented by one
// space a level: the layout of Python's json.dump(..., indent=1), for the same document in a
// layout other than dump's in scripts/measure-seq-files.sh. Numbers and texts are copied as
// they are.
// Usage: tavrik-indent-json < IN > OUT

#include <cstdio>
#include <string>

int main() {
  std::string out;
  int depth = 0;
  bool inText = false;
  bool escaped = false;
  bool opened = false;  // after { or [: a line break comes before the next value, if any
  auto line = [&] {
    out += '\n';
    out.append(static_cast<std::size_t>(depth), ' ');
  };
  for (int ch = std::getchar(); ch != EOF; ch = std::getchar()) {
    const char c = static_cast<char>(ch);
    if (inText) {
      out += c;
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      continue;
    } else if (c == '}' || c == ']') {
      --depth;
      if (!opened) line();
      opened = false;
      out += c;
    } else {
      if (opened) {
        line();
        opened = false;
      }
      if (c == '{' || c == '[') {
        out += c;
        ++depth;
        opened = true;
      } else if (c == ',') {
        out += c;
        line();
      } else if (c == ':') {
        out += ": ";
      } else {
        if (c == '"') inText = true;
        out += c;
      }
    }
    if (out.size() >= (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
