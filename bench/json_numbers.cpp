// The floor of reading a JSON file: every number in it converted to a 32-bit float with
// std::from_chars on one thread, the file read a megabyte at a time as `build` reads it, texts
// passed over. For scripts/measure-seq-files.sh.
// Usage: tavrik-json-numbers FILE

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavrik-json-numbers FILE\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::vector<char> buffer(kPiece + 64);
  std::size_t kept = 0;  // a number cut by the piece's end, carried to the next
  bool inText = false;
  bool escaped = false;
  long long count = 0;
  double sum = 0;
  while (true) {
    const std::size_t got = std::fread(buffer.data() + kept, 1, kPiece, file);
    const bool last = got == 0;
    const char* p = buffer.data();
    const char* const end = p + kept + got;
    kept = 0;
    while (p != end) {
      const char c = *p;
      if (inText) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inText = false;
        ++p;
      } else if (c == '"') {
        inText = true;
        ++p;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        const char* q = p;
        while (q != end && (*q == '-' || *q == '+' || *q == '.' || *q == 'e' || *q == 'E' || (*q >= '0' && *q <= '9'))) ++q;
        if (q == end && !last) {
          kept = static_cast<std::size_t>(q - p);
          std::memmove(buffer.data(), p, kept);
          break;
        }
        float v = 0;
        std::from_chars(p, q, v);
        sum += v;
        ++count;
        p = q;
      } else {
        ++p;
      }
    }
    if (last) break;
  }
  std::fclose(file);
  std::printf("%lld numbers, sum %g\n", count, sum);
  return 0;
}
