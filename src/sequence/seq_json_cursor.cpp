#include "sequence/seq_json_cursor.h"

#include "common/utf8.h"
#include "sequence/seq_json_syntax.h"

namespace tavrik::json {

namespace {

constexpr std::size_t kMaxNumberText = 4096;  // far beyond any float's shortest text

}  // namespace

bool JsonCursor::Fail(const std::string& why, Mark at) {
  if (syntax_.empty()) {
    syntax_ = "malformed JSON at line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + why;
  }
  return false;
}

void JsonCursor::Space() {
  if (!IsSpace(in_.Peek())) return;
  for (int c = in_.Peek(); IsSpace(c); c = in_.Peek()) {
    in_.Next();
    if (c == '\n') {
      ++line_;
      lineStart_ = in_.Offset();
      lineExtra_ = 0;
    }
  }
}

bool JsonCursor::Eat(char want) {
  Space();
  if (in_.Peek() != static_cast<unsigned char>(want)) return false;
  in_.Next();
  return true;
}

bool JsonCursor::Start(int depth, Kind& kind) {
  Space();
  if (depth > kMaxDepth) return Fail("nested too deeply");
  const int c = in_.Peek();
  if (c < 0) return Fail("the text ends where a value should be");
  if (c == '-' || (c >= '0' && c <= '9')) kind = Kind::Number;
  else if (c == '{') kind = Kind::Object;
  else if (c == '[') kind = Kind::Array;
  else if (c == '"') kind = Kind::String;
  else if (c == 't' || c == 'f' || c == 'n') kind = Kind::Literal;
  else return Fail(std::string("unexpected character '") + static_cast<char>(c) + "'");
  return true;
}

bool JsonCursor::Skip(Kind kind, int depth) {
  switch (kind) {
    case Kind::Object:
      return Members(depth, [this](const JsonText&, int d) { return SkipAny(d); });
    case Kind::Array:
      return Items(depth, [this](std::size_t, int d) { return SkipAny(d); });
    case Kind::String:
      return String(scratch_);
    case Kind::Number:
      return Number();
    case Kind::Literal:
      return Literal();
  }
  return false;
}

bool JsonCursor::SkipAny(int depth) {
  Kind kind;
  return Start(depth, kind) && Skip(kind, depth);
}

bool JsonCursor::Literal() {
  const Mark at = Here();
  const int c = in_.Peek();
  const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
  for (const char w : word) {
    if (in_.Peek() != static_cast<unsigned char>(w)) return Fail("unknown word", at);
    in_.Next();
  }
  return true;
}

bool JsonCursor::Number() {
  const char* const from = in_.Pos();
  if (const char* const to = JsonNumberEnd(from, in_.End())) {
    number_ = std::string_view(from, static_cast<std::size_t>(to - from));
    in_.Advance(static_cast<std::size_t>(to - from));
    return true;
  }
  return SlowNumber();  // runs to the buffer's end, or is malformed: byte by byte
}

bool JsonCursor::String(JsonText& out) {
  out.Clear();
  in_.Next();  // opening quote
  while (true) {
    const int c = in_.Peek();
    if (c >= 0 && kPlainJsonByte[static_cast<std::size_t>(c)]) {
      const std::string_view w = in_.Window();
      std::size_t n = 1;
      while (n < w.size() && IsPlainJsonByte(w[n])) ++n;
      out.AddPlain(w.substr(0, n));
      in_.Advance(n);
      continue;
    }
    if (c < 0) return Fail("a text is not closed");
    if (c == '"') {
      in_.Next();
      return true;
    }
    if (c < 0x20) return Fail("a control character in a text must be written as \\u00XX");
    if (c == '\\') {
      in_.Next();
      const int e = in_.Peek();
      if (e < 0) return Fail("a text is not closed");
      in_.Next();
      switch (e) {
        case '"': out.Add(U'"'); break;
        case '\\': out.Add(U'\\'); break;
        case '/': out.Add(U'/'); break;
        case 'b': out.Add(U'\b'); break;
        case 'f': out.Add(U'\f'); break;
        case 'n': out.Add(U'\n'); break;
        case 'r': out.Add(U'\r'); break;
        case 't': out.Add(U'\t'); break;
        case 'u': {
          char32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair
            char32_t low = 0;
            if (in_.Peek() != '\\') return Fail("a lone surrogate in \\u");
            in_.Next();
            if (in_.Peek() != 'u') return Fail("a lone surrogate in \\u");
            in_.Next();
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate in \\u");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          out.Add(cp);
          break;
        }
        default:
          return Fail(std::string("unknown escape \\") + static_cast<char>(e));
      }
      continue;
    }
    // Strict UTF-8; a character of several bytes takes one column.
    const Mark at = Here();
    const int length = Utf8Length(static_cast<unsigned char>(c));
    char bytes[4] = {static_cast<char>(c)};
    in_.Next();
    for (int i = 1; i < length; ++i) {
      const int b = in_.Peek();
      if (b < 0 || (b & 0xC0) != 0x80) return Fail("the text is not UTF-8", at);
      bytes[i] = static_cast<char>(b);
      in_.Next();
      ++lineExtra_;
    }
    const auto cp = DecodeUtf8Char(std::string_view(bytes, static_cast<std::size_t>(length)));
    if (!cp) return Fail("the text is not UTF-8", at);
    out.Add(*cp);
  }
}

bool JsonCursor::SlowNumber() {
  numberText_.clear();
  auto take = [this] {
    if (numberText_.size() >= kMaxNumberText) return false;
    numberText_ += static_cast<char>(in_.Peek());
    in_.Next();
    return true;
  };
  auto digits = [&] {
    const std::size_t from = numberText_.size();
    for (int c = in_.Peek(); c >= '0' && c <= '9'; c = in_.Peek()) {
      if (!take()) return false;
    }
    return numberText_.size() > from;
  };
  if (in_.Peek() == '-') take();
  if (in_.Peek() == '0') {
    take();
  } else if (!digits()) {
    return Fail(numberText_.size() >= kMaxNumberText ? "a number is too long" : "a number needs digits");
  }
  if (in_.Peek() == '.') {
    take();
    if (!digits()) return Fail(numberText_.size() >= kMaxNumberText ? "a number is too long" : "a number needs digits after '.'");
  }
  if (in_.Peek() == 'e' || in_.Peek() == 'E') {
    take();
    if (in_.Peek() == '+' || in_.Peek() == '-') take();
    if (!digits()) return Fail(numberText_.size() >= kMaxNumberText ? "a number is too long" : "a number needs digits in its exponent");
  }
  this->number_ = numberText_;
  return true;
}

bool JsonCursor::Hex4(char32_t& out) {
  out = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = in_.Peek();
    if (c < 0) return Fail("\\u needs four hex digits");
    in_.Next();
    out <<= 4;
    if (c >= '0' && c <= '9') out |= static_cast<char32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') out |= static_cast<char32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') out |= static_cast<char32_t>(c - 'A' + 10);
    else return Fail("\\u needs four hex digits");
  }
  return true;
}

}  // namespace tavrik::json
