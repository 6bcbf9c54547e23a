/*
 * Walks JSON text from an input function through a sliding buffer, checking syntax as it goes.
 * Start tells a value's kind, then the method for that kind reads it; Members and Items call back
 * for each part, so nesting is recursion with a depth limit. All methods share one read pointer,
 * and a refill can move the buffer, so a view into it holds only until the next read. A syntax
 * fault leaves its message in syntax_ and travels up as false.
 */
#include "sequence/seq_json_cursor.h"

#include <cstring>

#include "common/utf8.h"

namespace tavrik::json {

void JsonText::Add(char32_t c) {
  ++count;
  // A character beyond Latin-1 is counted but leaves no byte in latin1.
  if (c > 0xFF) beyondLatin1 = true;
  else if (latin1.size() <= FixedText15::kLength) latin1 += static_cast<char>(c);
  // Tested before the whole character goes in, so no character is split: at 63 bytes a four-byte
  // one still fits and utf8 ends at 67.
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

void JsonText::AddPlain(std::string_view run) {
  count += run.size();
  if (latin1.size() <= FixedText15::kLength) latin1.append(run.substr(0, FixedText15::kLength + 1 - latin1.size()));
  // utf8 can already be longer than kMaxKeyShown after Add; without the min the unsigned
  // subtraction would wrap around.
  const std::size_t room = kMaxKeyShown - std::min(kMaxKeyShown, utf8.size());
  if (run.size() > room) cut = true;
  utf8.append(run.substr(0, room));
}

// Runs when fewer than n bytes are held. On false the bytes still held stay readable, which Number
// relies on for a number near the end of the input.
bool Input::Refill(std::size_t n) {
  if (done_) return false;
  // What is left moves to the front, so that a number or a key read next lies in one piece.
  const auto held = static_cast<std::size_t>(end_ - p_);
  // Must come before p_ is reset, since Offset and so every line and column count from it.
  base_ += p_ - buffer_.get();
  // With 64 KiB at first, the size doubles once 65536 bytes have been passed, again at 131072 and
  // so on up to kBuffer.
  if (size_ < kBuffer && base_ >= static_cast<long long>(size_)) {  // a long text: a larger buffer
    size_ *= 2;
    auto larger = std::make_unique_for_overwrite<char[]>(size_ + 1);
    std::memcpy(larger.get(), p_, held);
    buffer_ = std::move(larger);
  } else {
    std::memmove(buffer_.get(), p_, held);
  }
  p_ = buffer_.get();
  end_ = buffer_.get() + held;
  // One read may hand out fewer bytes than asked for, so it repeats until n are held or the input
  // ends.
  while (static_cast<std::size_t>(end_ - p_) < n) {
    const long long got = read_(end_, static_cast<std::size_t>(buffer_.get() + size_ - end_));
    if (got <= 0) {
      done_ = true;
      failed_ = got < 0;
      break;
    }
    end_ += got;
  }
  *end_ = 0;
  return static_cast<std::size_t>(end_ - p_) >= n;
}

// Keeps the first message, so a caller may call Fail again on its way out without hiding the real
// cause. The result is false in every case, for use in a return.
bool JsonCursor::Fail(const std::string& why, Mark at) {
  if (syntax_.empty()) {
    syntax_ = "malformed JSON at line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + why;
  }
  return false;
}

void JsonCursor::MoreSpace() {
  // A local pointer: bytes read through in_.p_ might alias it, which would store it at every step.
  const char* p = in_.p_;
  while (true) {
    while (kSpace[static_cast<unsigned char>(*p)]) ++p;
    const char c = *p;
    if (c == '\n') {
      ++p;
      ++line_;
      // Offset reads in_.p_, so the local pointer is stored before the new line's start is taken.
      in_.p_ = p;
      lineStart_ = in_.Offset();
      lineExtra_ = 0;
    } else if (c == '\r') {
      ++p;
    } else {
      in_.p_ = p;
      // A NUL before End is a byte of the input and ends the blanks; at End it means more must be
      // read, after which p is stale.
      if (c != '\0' || p != in_.End() || !in_.Want(1)) return;
      p = in_.p_;
    }
  }
}

bool JsonCursor::NoStart(int depth) {
  if (depth > kMaxDepth) return Fail("nested too deeply");
  const char c = *in_.p_;
  if (c == '\0' && in_.p_ == in_.End()) return Fail("the text ends where a value should be");
  return Fail(std::string("unexpected character '") + c + "'");
}

// Number leaves in_.p_ at the number's start, so this scan repeats its steps and moves to the
// faulty byte for the message. With "1.e5" at column 10 the fault is reported at column 12, where
// a digit is missing.
bool JsonCursor::NumberFault() {
  const char* const from = in_.p_;
  const char* p = from;
  auto digits = [&p] {
    const char* const first = p;
    while (IsDigit(*p)) ++p;
    return p != first;
  };
  const char* fault = nullptr;
  if (*p == '-') ++p;
  if (*p == '0') ++p;
  else if (!digits()) fault = "a number needs digits";
  if (fault == nullptr && *p == '.') {
    ++p;
    if (!digits()) fault = "a number needs digits after '.'";
  }
  if (fault == nullptr && (*p == 'e' || *p == 'E')) {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!digits()) fault = "a number needs digits in its exponent";
  }
  // Checked before the fault, because a number this long may merely have run into the end of the
  // buffer.
  if (static_cast<std::size_t>(p - from) > kMaxNumberText) {
    in_.p_ = from + kMaxNumberText;
    return Fail("a number is too long");
  }
  in_.p_ = p;
  return Fail(fault != nullptr ? fault : "a number is too long");  // the road in found a fault
}

// Strings go through scratch_ and numbers through number_, so skipping a value overwrites what
// either held.
bool JsonCursor::Skip(Kind kind, int depth) {
  switch (kind) {
    case Kind::Object:
      return Members(depth, [this](const Key&, int d) { return SkipAny(d); });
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
  Kind kind{};
  return Start(depth, kind) && Skip(kind, depth);
}

bool JsonCursor::Literal() {
  const Mark at = Here();
  const int c = Peek();
  // Start lets only t, f and n through as a Literal, so the last case needs no test. Letters after
  // the word are left for the caller, which finds no comma or closing bracket there.
  const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
  for (const char w : word) {
    if (Peek() != static_cast<unsigned char>(w)) return Fail("unknown word", at);
    ++in_.p_;
  }
  return true;
}

// The view in key may point into the buffer, keyCopy_ or key_, and the next key can overwrite it.
bool JsonCursor::ReadKey(Key& key) {
  std::string_view plain;
  if (PlainText(plain)) {
    if (*in_.p_ == ':') {  // as nearly every writer puts it: the key is used where it lies
      ++in_.p_;
      key = {plain, false};
      return true;
    }
    keyCopy_.assign(plain);  // reading on to the colon may move the buffer
    key = {keyCopy_, false};
  } else {
    if (!String(key_)) return false;
    key = {key_.utf8, key_.cut};
  }
  return Eat(':') || Fail("expected ':' after a key");
}

// Takes the texts PlainText turns down: those with escapes or bytes beyond ASCII, or running past
// the buffer's end. Each run is copied out before the next Peek can refill.
bool JsonCursor::String(JsonText& out) {
  out.Clear();
  ++in_.p_;  // opening quote
  while (true) {
    const int c = Peek();
    if (c >= 0 && kPlain[static_cast<std::size_t>(c)]) {
      const char* p = in_.p_ + 1;
      while (kPlain[static_cast<unsigned char>(*p)]) ++p;
      out.AddPlain(std::string_view(in_.p_, static_cast<std::size_t>(p - in_.p_)));
      in_.p_ = p;
      continue;
    }
    if (c < 0) return Fail("a text is not closed");
    if (c == '"') {
      ++in_.p_;
      return true;
    }
    if (c < 0x20) return Fail("a control character in a text must be written as \\u00XX");
    if (c == '\\') {
      ++in_.p_;
      const int e = Peek();
      if (e < 0) return Fail("a text is not closed");
      ++in_.p_;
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
            if (Peek() != '\\') return Fail("a lone surrogate in \\u");
            ++in_.p_;
            if (Peek() != 'u') return Fail("a lone surrogate in \\u");
            ++in_.p_;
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
    // Strict UTF-8 (no overlong form, encoded surrogate or code point beyond U+10FFFF); a
    // character of several bytes takes one column, and a fault is reported where it starts.
    const Mark at = Here();
    const int length = Utf8Length(static_cast<unsigned char>(c));
    if (length == 0) return Fail("the text is not UTF-8", at);
    char bytes[4] = {static_cast<char>(c)};
    ++in_.p_;
    // Byte by byte through Peek, as a character may straddle two reads. Each continuation byte
    // adds to lineExtra_, which Here subtracts again.
    for (int i = 1; i < length; ++i) {
      const int b = Peek();
      if (b < 0 || (b & 0xC0) != 0x80) return Fail("the text is not UTF-8", at);
      bytes[i] = static_cast<char>(b);
      ++in_.p_;
      ++lineExtra_;
    }
    const auto cp = DecodeUtf8Char(std::string_view(bytes, static_cast<std::size_t>(length)));
    if (!cp) return Fail("the text is not UTF-8", at);
    out.Add(*cp);
  }
}

// Each digit shifts the earlier ones up four bits: 00e9 gives 0, 0, 0xE, then 0xE9.
bool JsonCursor::Hex4(char32_t& out) {
  out = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = Peek();
    if (c < 0) return Fail("\\u needs four hex digits");
    ++in_.p_;
    out <<= 4;
    if (c >= '0' && c <= '9') out |= static_cast<char32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') out |= static_cast<char32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') out |= static_cast<char32_t>(c - 'A' + 10);
    else return Fail("\\u needs four hex digits");
  }
  return true;
}

}  // namespace tavrik::json
