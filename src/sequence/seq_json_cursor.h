#pragma once
// JSON text walked value by value, its syntax checked as it goes: the first fault ends the walk
// with a message that says where (line and column, a character of several bytes one column).

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "sequence/seq_json.h"

namespace tavrik::json {

constexpr std::size_t kMaxKeyShown = 64;      // the bytes of a key a message shows
constexpr std::size_t kMaxNumberText = 4096;  // far beyond any float's shortest text

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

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
  void Add(char32_t c);
  // Printable ASCII without quotes or backslashes.
  void AddPlain(std::string_view run);
};

// A member's key: its bytes where they lie, read straight from the input when it is plain, or
// the first bytes of a JsonText.
struct Key {
  std::string_view text;
  bool cut = false;
  bool Is(std::string_view s) const { return !cut && text == s; }
  std::string Shown() const {
    if (cut) return std::string(text) + "...";
    return text.size() > kMaxKeyShown ? std::string(text.substr(0, kMaxKeyShown)) + "..." : std::string(text);
  }
};

// The input, read a large piece at a time into a buffer whose data is always followed by a NUL:
// loops over bytes stop there without counting, and only a NUL at the end means "read more".
class Input {
 public:
  // The buffer is not cleared: a short input touches only what it fills.
  explicit Input(const JsonInput& read)
      : read_(read), buffer_(std::make_unique_for_overwrite<char[]>(kFirstBuffer + 1)) {
    p_ = end_ = buffer_.get();
    *end_ = 0;
  }

  const char* p_;  // the current byte
  const char* End() const { return end_; }
  // Reads more when fewer than `n` bytes are held; false at the end of the input (or a failed read).
  bool Want(std::size_t n) {
    return static_cast<std::size_t>(end_ - p_) >= n || Refill(n);
  }
  long long Offset() const { return base_ + (p_ - buffer_.get()); }
  bool Failed() const { return failed_; }

 private:
  // A short text is read into little memory; a long one soon into a megabyte at a time.
  static constexpr std::size_t kFirstBuffer = std::size_t{64} << 10;
  static constexpr std::size_t kBuffer = std::size_t{1} << 20;
  bool Refill(std::size_t n);

  const JsonInput& read_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = kFirstBuffer;
  char* end_;
  long long base_ = 0;  // the offset of the buffer's first byte
  bool done_ = false;
  bool failed_ = false;
};

// The syntax of JSON for the reader of the documents, which walks it part by part.
class JsonCursor {
 public:
  explicit JsonCursor(const JsonInput& read) : in_(read) {}

 protected:
  struct Mark {
    long long line;
    long long column;
  };
  Mark Here() const { return {line_, in_.Offset() - lineStart_ + 1 - lineExtra_}; }

  // The byte at the current place, or -1 at the end of the input.
  int Peek() {
    if (in_.p_ == in_.End() && !in_.Want(1)) return -1;
    return static_cast<unsigned char>(*in_.p_);
  }
  bool AtEnd() { return Peek() < 0; }

  // A syntax error: the first one ends the parse.
  bool Fail(const std::string& why) { return Fail(why, Here()); }
  bool Fail(const std::string& why, Mark at);
  void Space() {
    const char* p = in_.p_;
    while (kSpace[static_cast<unsigned char>(*p)]) ++p;  // the common case: blanks within a line
    in_.p_ = p;
    if (*p == '\n' || *p == '\r' || *p == '\0') MoreSpace();
  }
  bool Eat(char want) {
    if (*in_.p_ != want) {  // no blanks before it, as dump writes: one look
      Space();
      if (*in_.p_ != want) return false;  // never the NUL after the data: Space read past it
    }
    ++in_.p_;
    return true;
  }
  // Where a value begins: says which kind it is, or fails.
  bool Start(int depth, Kind& kind) {
    int k = kKindOf[static_cast<unsigned char>(*in_.p_)];
    if (k < 0) {  // blanks first, or no value
      Space();
      k = kKindOf[static_cast<unsigned char>(*in_.p_)];
    }
    if (k < 0 || depth > kMaxDepth) return NoStart(depth);
    kind = static_cast<Kind>(k);
    return true;
  }
  // Values of any kind, checked and passed over.
  bool Skip(Kind kind, int depth);
  bool SkipAny(int depth);
  bool Literal();
  // The number's text into number_, valid until the next read.
  bool Number() {
    in_.Want(kMaxNumberText + 1);  // the whole number in the buffer, unless it is too long anyway
    const char* p = in_.p_;
    auto digits = [&p] {
      if (!IsDigit(*p)) return false;
      do ++p;
      while (IsDigit(*p));
      return true;
    };
    if (*p == '-') ++p;
    if (*p == '0') ++p;
    else if (!digits()) return NumberFault();
    if (*p == '.' && (++p, !digits())) return NumberFault();
    if (*p == 'e' || *p == 'E') {
      ++p;
      if (*p == '+' || *p == '-') ++p;
      if (!digits()) return NumberFault();
    }
    const auto length = static_cast<std::size_t>(p - in_.p_);
    if (length > kMaxNumberText) return NumberFault();
    number_ = std::string_view(in_.p_, length);
    in_.p_ = p;
    return true;
  }

  // A text from its opening quote: its characters into `out`.
  bool String(JsonText& out);

  // Calls member(key, depth of its value) for each member; member looks at the key before it
  // reads anything else.
  template <typename F>
  bool Members(int depth, F&& member) {
    ++in_.p_;  // {
    if (Eat('}')) return true;
    do {
      Space();
      if (*in_.p_ != '"') return Fail("expected a quoted key");
      Key key;
      if (!ReadKey(key)) return false;
      if (!member(key, depth + 1)) return false;
    } while (Eat(','));
    return Eat('}') || Fail("expected ',' or '}'");
  }

  // Calls item(index, depth) for each item; item parses it. Returns the count through `count`.
  template <typename F>
  bool Items(int depth, F&& item, std::size_t* count = nullptr) {
    ++in_.p_;  // [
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

  // A text of plain bytes that ends in the buffer, at its opening quote: its bytes, read past the
  // closing quote. False, with nothing read, for any other text.
  bool PlainText(std::string_view& out) {
    const char* p = in_.p_ + 1;
    while (kPlain[static_cast<unsigned char>(*p)]) ++p;
    if (*p != '"') return false;
    out = std::string_view(in_.p_ + 1, static_cast<std::size_t>(p - in_.p_ - 1));
    in_.p_ = p + 1;
    return true;
  }

  Input in_;
  std::string syntax_;  // the first syntax error
  JsonText scratch_;
  std::string_view number_;

 private:
  static constexpr int kMaxDepth = 64;
  // Printable ASCII but for the quote and the backslash: bytes a text holds as they are.
  static constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
  }();
  static constexpr auto kSpace = [] {
    std::array<bool, 256> space{};
    space[' '] = space['\t'] = true;
    return space;
  }();
  // Which kind of value a byte begins, -1 for none.
  static constexpr auto kKindOf = [] {
    std::array<signed char, 256> kind{};
    kind.fill(-1);
    kind['-'] = static_cast<signed char>(Kind::Number);
    for (int c = '0'; c <= '9'; ++c) kind[static_cast<std::size_t>(c)] = static_cast<signed char>(Kind::Number);
    kind['{'] = static_cast<signed char>(Kind::Object);
    kind['['] = static_cast<signed char>(Kind::Array);
    kind['"'] = static_cast<signed char>(Kind::String);
    kind['t'] = kind['f'] = kind['n'] = static_cast<signed char>(Kind::Literal);
    return kind;
  }();
  void MoreSpace();  // line breaks, and the end of the buffer
  // What is wrong where a value should begin, or with a number: rare, so out of the way.
  bool NoStart(int depth);
  bool NumberFault();
  // A key from its opening quote, and the colon after it.
  bool ReadKey(Key& key);
  bool Hex4(char32_t& out);

  long long line_ = 1;
  long long lineStart_ = 0;  // offset of the current line's first byte
  long long lineExtra_ = 0;  // bytes of this line that continue a character
  JsonText key_;
  std::string keyCopy_;
};

}  // namespace tavrik::json
