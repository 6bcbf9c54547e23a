#pragma once
// JSON text walked value by value, its syntax checked as it goes: the first fault ends the walk
// with a message that says where (line and column, a character of several bytes one column).

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "sequence/seq_json.h"

namespace tavrik::json {

constexpr std::size_t kMaxKeyShown = 64;  // the bytes of a key a message shows

enum class Kind { Object, Array, String, Number, Literal };

// What a JSON text held: its characters as Latin-1 bytes (the first 16), their count, whether
// any lies beyond Latin-1, and its first bytes as UTF-8 (for keys and messages).
struct JsonText {
  std::string latin1;
  std::string utf8;
  std::size_t count = 0;
  bool beyondLatin1 = false;
  bool cut = false;  // utf8 holds only the first kMaxKeyShown bytes

  void Clear() {
    latin1.clear();
    utf8.clear();
    count = 0;
    beyondLatin1 = cut = false;
  }
  void Add(char32_t c) {
    ++count;
    if (c > 0xFF) beyondLatin1 = true;
    else if (latin1.size() <= FixedText15::kLength) latin1 += static_cast<char>(c);
    if (utf8.size() >= kMaxKeyShown) {
      cut = true;
      return;
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // Printable ASCII without quotes or backslashes.
  void AddPlain(std::string_view run) {
    count += run.size();
    if (latin1.size() <= FixedText15::kLength) latin1.append(run.substr(0, FixedText15::kLength + 1 - latin1.size()));
    const std::size_t room = kMaxKeyShown - utf8.size();
    if (run.size() > room) cut = true;
    utf8.append(run.substr(0, room));
  }
  bool Is(std::string_view s) const { return !cut && utf8 == s; }
  std::string Shown() const { return cut ? utf8 + "..." : utf8; }
};

// The input, read a large piece at a time.
class Input {
 public:
  Input(const JsonInput& read, long long size) : read_(&read), buffer_(kBuffer), p_(buffer_.data()), end_(p_), size_(size) {}
  // A text already in memory is read where it is.
  explicit Input(std::string_view text)
      : p_(text.data()), end_(text.data() + text.size()), start_(p_), size_(static_cast<long long>(text.size())) {}

  // The next byte, or -1 at the end (or when reading failed).
  int Peek() {
    if (p_ == end_ && !Refill()) return -1;
    return static_cast<unsigned char>(*p_);
  }
  void Next() { ++p_; }
  // The bytes held after the current one, which Peek has made non-empty.
  std::string_view Window() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }
  const char* Pos() const { return p_; }
  const char* End() const { return end_; }
  void Advance(std::size_t n) { p_ += n; }
  long long Offset() const { return base_ + (p_ - start_); }
  bool Failed() const { return failed_; }
  // How many bytes are still to come at most; -1 when unknown.
  long long Left() const { return size_ < 0 ? -1 : std::max(0LL, size_ - Offset()); }

 private:
  static constexpr std::size_t kBuffer = std::size_t{1} << 20;
  bool Refill() {
    if (done_ || read_ == nullptr) return false;
    base_ += end_ - start_;
    const long long got = (*read_)(buffer_.data(), kBuffer);
    p_ = end_ = start_ = buffer_.data();
    if (got <= 0) {
      done_ = true;
      failed_ = got < 0;
      return false;
    }
    end_ = p_ + got;
    return true;
  }
  const JsonInput* read_ = nullptr;
  std::vector<char> buffer_;
  const char* p_;
  const char* end_;
  const char* start_ = p_;  // where p_ counts from
  long long size_ = -1;
  long long base_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

// The syntax of JSON for the readers of its documents, which walk it part by part.
class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : in_(text) {}
  JsonCursor(const JsonInput& read, long long size) : in_(read, size) {}

 protected:
  struct Mark {
    long long line;
    long long column;
  };
  Mark Here() const { return {line_, in_.Offset() - lineStart_ + 1 - lineExtra_}; }

  // A syntax error: the first one ends the parse.
  bool Fail(const std::string& why) { return Fail(why, Here()); }
  bool Fail(const std::string& why, Mark at);
  void Space();
  bool Eat(char want);
  // Where a value begins: says which kind it is, or fails.
  bool Start(int depth, Kind& kind);
  // Values of any kind, checked and passed over.
  bool Skip(Kind kind, int depth);
  bool SkipAny(int depth);
  bool Literal();
  // The number's text into number_, read in place when the buffer holds all of it.
  bool Number();
  bool String(JsonText& out);

  // Calls member(key, depth of its value) for each member; member parses the value, after which
  // the key is gone.
  template <typename F>
  bool Members(int depth, F&& member) {
    in_.Next();  // {
    if (Eat('}')) return true;
    do {
      Space();
      if (in_.Peek() != '"') return Fail("expected a quoted key");
      if (!String(key_)) return false;
      if (!Eat(':')) return Fail("expected ':' after a key");
      // The value may hold keys of its own: `member` looks at this one before parsing it.
      if (!member(key_, depth + 1)) return false;
    } while (Eat(','));
    return Eat('}') || Fail("expected ',' or '}'");
  }

  // Calls item(index, depth) for each item; item parses it. Returns the count through `count`.
  template <typename F>
  bool Items(int depth, F&& item, std::size_t* count = nullptr) {
    in_.Next();  // [
    std::size_t n = 0;
    if (!Eat(']')) {
      do {
        if (!item(n++, depth + 1)) return false;
      } while (Eat(','));
      if (!Eat(']')) return Fail("expected ',' or ']'");
    }
    if (count != nullptr) *count = n;
    return true;
  }

  Input in_;
  std::string syntax_;  // the first syntax error
  JsonText key_;
  JsonText scratch_;
  std::string_view number_;  // the last number's text, valid until the next read

 private:
  static constexpr int kMaxDepth = 64;
  static bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  bool SlowNumber();  // runs to the buffer's end, or is malformed: byte by byte
  bool Hex4(char32_t& out);

  long long line_ = 1;
  long long lineStart_ = 0;  // offset of the current line's first byte
  long long lineExtra_ = 0;  // bytes of this line that continue a character
  std::string numberText_;
};

}  // namespace tavrik::json
