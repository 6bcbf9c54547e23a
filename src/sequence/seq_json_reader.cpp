#include "sequence/seq_json_reader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "common/printable.h"
#include "sequence/seq_json.h"
#include "sequence/seq_json_dump_step.h"
#include "sequence/seq_json_number.h"
#include "sequence/seq_json_syntax.h"

namespace tavrik {

namespace {

constexpr std::size_t kMaxCount = std::numeric_limits<int16_t>::max();
constexpr std::size_t kMaxNumberText = 4096;  // far beyond any float's shortest text
constexpr std::size_t kMaxKeyShown = 64;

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

// The first schema error of one part of the document; later ones are not kept.
struct FirstError {
  std::string text;
  void Set(std::string t) {
    if (text.empty()) text = std::move(t);
  }
  bool Empty() const { return text.empty(); }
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

class Parser {
 public:
  explicit Parser(std::string_view text) : in_(text) {}
  Parser(const JsonInput& read, long long size) : in_(read, size) {}

  std::optional<SeqStore> Document(std::string& error) {
    SeqStore store;
    FirstError schema;
    bool ok = Root(store, schema);
    if (ok) {
      Space();
      if (in_.Peek() >= 0) ok = Fail("unexpected text after the JSON value");
    }
    if (in_.Failed()) {
      error.clear();
      return std::nullopt;
    }
    if (!ok) {
      error = PrintableLine(syntax_);
      return std::nullopt;
    }
    if (!schema.Empty()) {
      error = PrintableLine(schema.text);
      return std::nullopt;
    }
    return store;
  }

  // A step, or a text, at the start of the input as if inside a document: how many bytes it
  // took, or 0 when anything about it is wrong.
  std::size_t LoneStep(StepRecord& step) {
    constexpr int kStepDepth = 4;  // document, "sequences", a sequence, "steps"
    FirstError error;
    if (!QuickStep(step) && (!Step(kStepDepth, step, error) || !error.Empty())) return 0;
    return static_cast<std::size_t>(in_.Offset());
  }
  std::size_t LoneText(FixedText15& out) {
    if (in_.Peek() != '"') return 0;
    FirstError error;
    if (!Text("text", [] { return std::string(); }, error, out) || !error.Empty()) return 0;
    return static_cast<std::size_t>(in_.Offset());
  }

 private:
  static constexpr int kMaxDepth = 64;

  struct Mark {
    long long line;
    long long column;
  };
  Mark Here() const { return {line_, in_.Offset() - lineStart_ + 1 - lineExtra_}; }

  // A syntax error: the first one ends the parse.
  bool Fail(const std::string& why) { return Fail(why, Here()); }
  bool Fail(const std::string& why, Mark at) {
    if (syntax_.empty()) {
      syntax_ = "malformed JSON at line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + why;
    }
    return false;
  }

  static bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void Space() {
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

  bool Eat(char want) {
    Space();
    if (in_.Peek() != static_cast<unsigned char>(want)) return false;
    in_.Next();
    return true;
  }

  // Where a value begins: says which kind it is, or fails.
  bool Start(int depth, Kind& kind) {
    Space();
    if (depth > kMaxDepth) return Fail("nested too deeply");
    const int c = in_.Peek();
    if (c < 0) return Fail("the text ends where a value should be");
    if (c == '-' || (c >= '0' && c <= '9')) kind = Kind::Number;
    else if (c == '{') kind = Kind::Object;
    else if (c == '[') kind = Kind::Array;
    else if (c == '"') kind = Kind::String;
    else if (c == '-' || (c >= '0' && c <= '9')) kind = Kind::Number;
    else if (c == 't' || c == 'f' || c == 'n') kind = Kind::Literal;
    else return Fail(std::string("unexpected character '") + static_cast<char>(c) + "'");
    return true;
  }

  // ---- Values of any kind, checked and passed over ----

  bool Skip(Kind kind, int depth) {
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
  bool SkipAny(int depth) {
    Kind kind;
    return Start(depth, kind) && Skip(kind, depth);
  }

  bool Literal() {
    const Mark at = Here();
    const int c = in_.Peek();
    const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
    for (const char w : word) {
      if (in_.Peek() != static_cast<unsigned char>(w)) return Fail("unknown word", at);
      in_.Next();
    }
    return true;
  }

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

  // The number's text into number_, read in place when the buffer holds all of it.
  bool Number() {
    const char* const from = in_.Pos();
    if (const char* const to = JsonNumberEnd(from, in_.End())) {
      number_ = std::string_view(from, static_cast<std::size_t>(to - from));
      in_.Advance(static_cast<std::size_t>(to - from));
      return true;
    }
    return SlowNumber();  // runs to the buffer's end, or is malformed: byte by byte
  }

  bool SlowNumber() {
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

  bool Hex4(char32_t& out) {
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

  bool String(JsonText& out) {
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
      // UTF-8; a character of several bytes takes one column.
      const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
      if (extra < 0) return Fail("the text is not UTF-8");
      char32_t cp = extra == 0 ? static_cast<char32_t>(c) : static_cast<char32_t>(c & (0x3F >> extra));
      in_.Next();
      for (int i = 0; i < extra; ++i) {
        const int b = in_.Peek();
        if (b < 0 || (b & 0xC0) != 0x80) return Fail("the text is not UTF-8");
        cp = (cp << 6) | static_cast<char32_t>(b & 0x3F);
        in_.Next();
        ++lineExtra_;
      }
      out.Add(cp);
    }
  }

  // ---- The document's parts, straight into the store ----

  static const char* KindName(Kind k) {
    switch (k) {
      case Kind::Array: return "an array";
      case Kind::Object: return "an object";
      case Kind::String: return "a text";
      case Kind::Number: return "a number";
      default: return "a value";
    }
  }

  // A member's value of the wanted kind: parses it with `parse`, or passes over it and notes
  // the wrong kind. The first member of a name counts; a repeated one is only checked.
  // A member's value of the wanted kind: parses it with `parse`, or passes over it and notes
  // the wrong kind. The first member of a name counts; a repeated one is only checked. `where`
  // makes the text naming the place, only when something is wrong.
  template <typename W, typename F>
  bool Field(int depth, bool& seen, Kind want, const char* name, const W& where, FirstError& slot, F&& parse) {
    if (seen) return SkipAny(depth);
    seen = true;
    Kind kind;
    if (!Start(depth, kind)) return false;
    if (kind != want) {
      slot.Set(where() + ": \"" + name + "\" must be " + KindName(want));
      return Skip(kind, depth);
    }
    return parse();
  }

  template <typename W>
  static void Missing(bool seen, const char* name, const W& where, FirstError& slot) {
    if (!seen) slot.Set(where() + ": \"" + name + "\" is missing");
  }
  static void Unknown(const JsonText& key, const std::string& where, FirstError& slot) {
    slot.Set(where + ": unknown key \"" + key.Shown() + "\"");
  }
  static std::string First(std::initializer_list<const FirstError*> errors) {
    for (const FirstError* s : errors) {
      if (!s->Empty()) return s->text;
    }
    return {};
  }

  template <typename W>
  bool Text(const char* name, const W& where, FirstError& slot, FixedText15& out) {
    if (!String(scratch_)) return false;
    if (scratch_.count > FixedText15::kLength) {
      slot.Set(where() + ": \"" + name + "\" has more than 15 characters");
    } else if (scratch_.beyondLatin1) {
      slot.Set(where() + ": \"" + name + "\" holds a character beyond Latin-1");
    } else {
      out.Assign(scratch_.latin1);  // a shorter text is padded with spaces
    }
    return true;
  }

  // A whole number from -32768 to 32767; any other value is noted in `slot`.
  template <typename W>
  bool Int16(int depth, const W& where, FirstError& slot, int16_t& out) {
    Kind kind;
    if (!Start(depth, kind)) return false;
    if (kind != Kind::Number) {
      slot.Set(where() + ": expected a whole number from -32768 to 32767");
      return Skip(kind, depth);
    }
    if (!Number()) return false;
    long long value = 0;
    const char* end = number_.data() + number_.size();
    const auto r = std::from_chars(number_.data(), end, value);
    if (r.ec != std::errc() || r.ptr != end || value < -32768 || value > 32767) {
      slot.Set(where() + ": expected a whole number from -32768 to 32767");
    } else {
      out = static_cast<int16_t>(value);
    }
    return true;
  }

  // A value: the number's text read straight into a float, so every float comes back exactly,
  // or the name of one that is not finite.
  template <typename W>
  bool Float(int depth, const W& where, FirstError& slot, float& out) {
    static constexpr char kForms[] = "a value is a number or \"nan\", \"-nan\", \"nan:XXXXXXXX\", \"inf\", \"-inf\"";
    Kind kind;
    if (!Start(depth, kind)) return false;
    if (kind == Kind::Number) {
      if (!Number()) return false;
      if (QuickFloat(number_, out)) return true;
      const char* end = number_.data() + number_.size();
      const auto r = std::from_chars(number_.data(), end, out);
      if (r.ec != std::errc() || r.ptr != end) {
        slot.Set(where() + ": the number " + std::string(number_) + " does not fit a 32-bit float");
      }
      return true;
    }
    if (kind != Kind::String) {
      slot.Set(where() + ": " + kForms);
      return Skip(kind, depth);
    }
    if (!String(scratch_)) return false;
    const std::string_view t = scratch_.cut ? std::string_view() : std::string_view(scratch_.utf8);
    if (!FloatFromName(t, out)) slot.Set(where() + ": " + kForms);
    return true;
  }

  bool Root(SeqStore& store, FirstError& error) {
    static const std::string kWhere = "the document";
    const auto where = [] { return kWhere; };
    Kind kind;
    if (!Start(0, kind)) return false;
    if (kind != Kind::Object) {
      error.Set(kWhere + ": expected an object");
      return Skip(kind, 0);
    }
    FirstError unknown, sequences, items;
    bool seen = false;
    std::size_t count = 0;
    store.Seqs.emplace_back();  // the spare slot
    const bool ok = Members(0, [&](const JsonText& key, int depth) {
      if (!key.Is("sequences")) {
        Unknown(key, kWhere, unknown);
        return SkipAny(depth);
      }
      return Field(depth, seen, Kind::Array, "sequences", where, sequences, [&] {
        return Items(
            depth,
            [&](std::size_t i, int d) {
              if (i >= kMaxCount) return SkipAny(d);
              seq_ = static_cast<int>(i) + 1;
              return Sequence(d, store.Seqs.emplace_back(), items);
            },
            &count);
      });
    });
    if (!ok) return false;
    Missing(seen, "sequences", where, sequences);
    if (count > kMaxCount) sequences.Set(kWhere + ": more than 32767 sequences");
    sequences.Set(items.text);
    error.Set(First({&unknown, &sequences}));
    store.SeqCount = static_cast<int16_t>(store.Seqs.size() - 1);
    return true;
  }

  bool Sequence(int depth, SeqRecord& seq, FirstError& error) {
    const std::string place = "sequence " + std::to_string(seq_);
    const auto where = [&] { return place; };
    Kind kind;
    if (!Start(depth, kind)) return false;
    if (kind != Kind::Object) {
      error.Set(place + ": expected an object");
      return Skip(kind, depth);
    }
    FirstError unknown, name, description, spare, steps;
    bool seenName = false, seenDescription = false, seenSpare = false, seenSteps = false;
    const bool ok = Members(depth, [&](const JsonText& key, int d) {
      if (key.Is("name")) {
        return Field(d, seenName, Kind::String, "name", where, name, [&] { return Text("name", where, name, seq.Name); });
      }
      if (key.Is("description")) {
        return Field(d, seenDescription, Kind::String, "description", where, description,
                     [&] { return Text("description", where, description, seq.Description); });
      }
      if (key.Is("spare")) {
        return Field(d, seenSpare, Kind::Array, "spare", where, spare, [&] { return Spare(d, place, spare, seq); });
      }
      if (key.Is("steps")) {
        return Field(d, seenSteps, Kind::Array, "steps", where, steps, [&] { return Steps(d, place, steps, seq); });
      }
      Unknown(key, place, unknown);
      return SkipAny(d);
    });
    if (!ok) return false;
    Missing(seenName, "name", where, name);
    Missing(seenDescription, "description", where, description);
    Missing(seenSpare, "spare", where, spare);
    Missing(seenSteps, "steps", where, steps);
    if (seq.Steps.empty()) seq.Steps.emplace_back();  // every list read has its spare slot
    error.Set(First({&unknown, &name, &description, &spare, &steps}));
    return true;
  }

  bool Spare(int depth, const std::string& where, FirstError& slot, SeqRecord& seq) {
    int16_t* fields[] = {&seq.Spare1, &seq.Spare2, &seq.Spare3, &seq.Spare4, &seq.Spare5};
    FirstError items;
    std::size_t count = 0;
    if (!Items(
            depth,
            [&](std::size_t i, int d) {
              if (i >= 5) return SkipAny(d);
              return Int16(d, [&] { return where + ", spare " + std::to_string(i + 1); }, items, *fields[i]);
            },
            &count)) {
      return false;
    }
    if (count != 5) slot.Set(where + ": \"spare\" must hold 5 numbers");
    slot.Set(items.text);
    return true;
  }

  bool Steps(int depth, const std::string& where, FirstError& slot, SeqRecord& seq) {
    FirstError items;
    std::size_t count = 0;
    seq.Steps.clear();
    // Room for as many steps as the rest of the input can hold (at most the most a sequence can
    // have), so the list is not copied while it grows; pages never written to take no memory.
    const long long left = in_.Left();
    seq.Steps.reserve(static_cast<std::size_t>(left < 0 ? kMaxCount : std::min<long long>(kMaxCount, left / 64)) + 1);
    seq.Steps.emplace_back();
    if (!Items(
            depth,
            [&](std::size_t i, int d) {
              if (i >= kMaxCount) return SkipAny(d);
              step_ = static_cast<int>(i) + 1;
              StepRecord step;
              if (!QuickStep(step) && !Step(d, step, items)) return false;
              seq.Steps.push_back(step);
              return true;
            },
            &count)) {
      return false;
    }
    if (count > kMaxCount) slot.Set(where + ": more than 32767 steps");
    slot.Set(items.text);
    seq.StepCount = static_cast<int16_t>(seq.Steps.size() - 1);
    if (seq.Steps.capacity() > seq.Steps.size() + seq.Steps.size() / 8) seq.Steps.shrink_to_fit();
    return true;
  }

  // A step as dump writes it, read straight from the buffer; anything else is left for Step.
  bool QuickStep(StepRecord& step) {
    const char* const to = ReadDumpFormStep(in_.Pos(), in_.End(), step);
    if (to == nullptr) return false;
    in_.Advance(static_cast<std::size_t>(to - in_.Pos()));
    return true;
  }

  std::string StepWhere() const { return "sequence " + std::to_string(seq_) + ", step " + std::to_string(step_); }

  // Built for every step, so the texts naming where are made only when something is wrong.
  bool Step(int depth, StepRecord& step, FirstError& error) {
    const auto where = [this] { return StepWhere(); };
    Kind kind;
    if (!Start(depth, kind)) return false;
    if (kind != Kind::Object) {
      error.Set(where() + ": expected an object");
      return Skip(kind, depth);
    }
    FirstError unknown, number, comment, values;
    bool seenNumber = false, seenComment = false, seenValues = false;
    const bool ok = Members(depth, [&](const JsonText& key, int d) {
      if (key.Is("values")) {
        return Field(d, seenValues, Kind::Array, "values", where, values, [&] { return Values(d, where, values, step); });
      }
      if (key.Is("number")) {
        return Field(d, seenNumber, Kind::Number, "number", where, number, [&] {
          return Int16(d, [&] { return where() + ", number"; }, number, step.Number);
        });
      }
      if (key.Is("comment")) {
        return Field(d, seenComment, Kind::String, "comment", where, comment,
                     [&] { return Text("comment", where, comment, step.Comment); });
      }
      Unknown(key, where(), unknown);
      return SkipAny(d);
    });
    if (!ok) return false;
    Missing(seenNumber, "number", where, number);
    Missing(seenComment, "comment", where, comment);
    Missing(seenValues, "values", where, values);
    error.Set(First({&unknown, &number, &comment, &values}));
    return true;
  }

  template <typename W>
  bool Values(int depth, const W& where, FirstError& slot, StepRecord& step) {
    FirstError items;
    std::size_t count = 0;
    if (!Items(
            depth,
            [&](std::size_t i, int d) {
              if (i >= kServoCount) return SkipAny(d);
              const auto place = [&] { return where() + ", value " + std::to_string(i + 1); };
              return Float(d, place, items, step.Values[i]);
            },
            &count)) {
      return false;
    }
    if (count != kServoCount) slot.Set(where() + ": \"values\" must hold 18 values");
    slot.Set(items.text);
    return true;
  }

  Input in_;
  long long line_ = 1;
  long long lineStart_ = 0;  // offset of the current line's first byte
  long long lineExtra_ = 0;  // bytes of this line that continue a character
  std::string syntax_;
  JsonText key_;
  JsonText scratch_;
  std::string_view number_;  // the last number's text, valid until the next read
  std::string numberText_;
  int seq_ = 0;
  int step_ = 0;
};

}  // namespace

std::optional<SeqStore> ReadSeqJson(const JsonInput& input, std::string& error, long long size) {
  return Parser(input, size).Document(error);
}

std::optional<SeqStore> ParseSeqJson(std::string_view json, std::string& error) {
  return Parser(json).Document(error);
}

std::size_t ReadStepAt(std::string_view text, StepRecord& step) { return Parser(text).LoneStep(step); }

std::size_t ReadTextAt(std::string_view text, FixedText15& out) { return Parser(text).LoneText(out); }

}  // namespace tavrik
