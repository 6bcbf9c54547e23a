/*
 * Turns a store into JSON text and back. WriteSeqJson streams the chosen sequences directly, while
 * reading takes two passes: Parser checks the syntax and builds a tree of Json nodes, then Builder
 * walks that tree and fills a SeqStore, checking keys, kinds, counts and ranges. Numbers stay text
 * in the tree until Builder knows whether a 16-bit integer or a float is wanted. Both passes keep
 * the first error they meet and return no store on failure. The key names written here must stay
 * the ones Builder accepts, since it refuses unknown and missing keys.
 */
#include "sequence/seq_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "common/conversions.h"

namespace tavrik {

namespace {

// ---- Writing ---------------------------------------------------------------------------------

void WriteText(std::ostream& out, const FixedText15& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  // Padding is written like the rest of the text, as the loop covers the stored bytes without
  // trimming.
  for (const char ch : text.Bytes()) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out << '\\' << ch;
    } else if (c < 0x20) {
      out << "\\u00" << kHex[c >> 4] << kHex[c & 15];
    } else if (c >= 0x80) {  // Latin-1 to UTF-8
      // A Latin-1 byte is its own code point and needs two UTF-8 bytes from 0x80 up: 0xE9 becomes
      // 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
      out << static_cast<char>(0xC0 | (c >> 6)) << static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out << ch;
    }
  }
  out << '"';
}

void WriteValue(std::ostream& out, float v) {
  if (std::isfinite(v)) {
    out << FloatToRoundTripText(v);
  } else {
    // JSON has no number for NaN or infinity, so these are quoted; Builder::Float accepts a text
    // in a number's place for them.
    out << '"' << FloatToRoundTripText(v) << '"';
  }
}

// ---- Reading ---------------------------------------------------------------------------------

struct Json {
  // The kind tells which of the fields below is filled. A Bool keeps no true or false, and Null is
  // what a fresh node already is.
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  // Points into the parsed text, so the tree must not outlive that text.
  std::string_view number;  // the number's text as written
  std::u32string text;
  std::vector<Json> items;
  // Kept in written order, duplicates included; Builder::Member takes the first one with the
  // wanted key.
  std::vector<std::pair<std::string, Json>> members;
};

// A recursive-descent parser for one document. Each method starts at pos_, leaves it behind what
// it consumed, and returns false after recording a reason, which unwinds the whole descent.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::optional<Json> Document(std::string& error) {
    Json value;
    if (Value(value, 0)) {
      Space();
      // Only whitespace may follow the value, so two documents in a row are refused.
      if (pos_ == s_.size()) return value;
      Fail("unexpected text after the JSON value");
    }
    error = "malformed JSON at line " + std::to_string(line_) + ", column " + std::to_string(Column()) + ": " + why_;
    return std::nullopt;
  }

 private:
  static constexpr int kMaxDepth = 64;

  bool Fail(std::string why) {
    // The innermost reason comes first and wins; callers further out may call Fail again without
    // hiding it.
    if (why_.empty()) why_ = std::move(why);
    return false;
  }
  std::size_t Column() const {
    // Searches from the byte before pos_, so a newline at pos_ itself still belongs to the line it
    // ends. In "{\n x" with pos_ 3 the newline is at 1, giving column 2. Columns count bytes, not
    // characters.
    const auto lineStart = s_.rfind('\n', pos_ == 0 ? 0 : pos_ - 1);
    return lineStart == std::string_view::npos || pos_ == 0 ? pos_ + 1 : pos_ - lineStart;
  }
  void Space() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n')) {
      // Counting lines here is enough: a raw newline inside a text is refused by String, so no
      // other place steps over one.
      if (s_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }
  bool Eat(char c) {
    // Whitespace is skipped even when c is not found, so the error position lands on the character
    // that was met instead.
    Space();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tru" merely fails to match. Letters after
    // the word are left to the caller: in "nullx" the x is refused as neither separator nor end.
    if (s_.substr(pos_, word.size()) != word) return Fail("unknown word");
    pos_ += word.size();
    return true;
  }

  bool Value(Json& v, int depth) {
    // Bounds the recursion, and with it the stack, against deeply nested input. The root has depth
    // 0, so values at depth 64 still pass and those at 65 fail.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    Space();
    if (pos_ >= s_.size()) return Fail("the text ends where a value should be");
    const char c = s_[pos_];
    if (c == '{') return Object(v, depth);
    if (c == '[') return Array(v, depth);
    if (c == '"') {
      v.kind = Json::Kind::String;
      return String(v.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
    if (c == 't' || c == 'f') {
      v.kind = Json::Kind::Bool;
      return Literal(c == 't' ? "true" : "false");
    }
    if (c == 'n') return Literal("null");
    return Fail(std::string("unexpected character '") + c + "'");
  }

  bool Object(Json& v, int depth) {
    v.kind = Json::Kind::Object;
    ++pos_;
    if (Eat('}')) return true;
    do {
      Space();
      // Also reached after a comma, which is how a trailing comma as in {"a":1,} gets refused.
      if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a quoted key");
      std::u32string key;
      if (!String(key)) return false;
      if (!Eat(':')) return Fail("expected ':' after a key");
      Json member;
      if (!Value(member, depth + 1)) return false;
      v.members.emplace_back(std::string(key.begin(), key.end()), std::move(member));
    } while (Eat(','));
    return Eat('}') || Fail("expected ',' or '}'");
  }

  bool Array(Json& v, int depth) {
    v.kind = Json::Kind::Array;
    ++pos_;
    if (Eat(']')) return true;
    do {
      // The element is parsed in place. The recursion grows only that element's own lists, so the
      // reference to it stays valid.
      v.items.emplace_back();
      if (!Value(v.items.back(), depth + 1)) return false;
    } while (Eat(','));
    return Eat(']') || Fail("expected ',' or ']'");
  }

  bool Number(Json& v) {
    // Checks the form alone and keeps the text; Builder converts it later. Value calls this only
    // on '-' or a digit, so the first character can be read without a bounds check.
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (s_[pos_] == '-') ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '0') {
      // A leading zero stands alone: in "012" the number ends after 0, and the caller then refuses
      // the 1.
      ++pos_;
    } else if (!digits()) {
      return Fail("a number needs digits");
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (!digits()) return Fail("a number needs digits after '.'");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) return Fail("a number needs digits in its exponent");
    }
    v.kind = Json::Kind::Number;
    v.number = s_.substr(start, pos_ - start);
    return true;
  }

  bool Hex4(char32_t& out) {
    if (pos_ + 4 > s_.size()) return Fail("\\u needs four hex digits");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[pos_++];
      // Each digit shifts the earlier ones up by four bits: 00e9 goes 0, 0, 0xE, 0xE9.
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<char32_t>(c - 'A' + 10);
      else return Fail("\\u needs four hex digits");
    }
    return true;
  }

  bool String(std::u32string& out) {
    // The caller has seen the quote and passes an empty `out`. The result holds one element per
    // code point, so its size is a count of characters, which Builder::Text relies on for its
    // length limit.
    ++pos_;  // opening quote
    while (true) {
      if (pos_ >= s_.size()) return Fail("a text is not closed");
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return Fail("a control character in a text must be written as \\u00XX");
      if (c == '\\') {
        if (++pos_ >= s_.size()) return Fail("a text is not closed");
        const char e = s_[pos_++];
        switch (e) {
          case '"': out += U'"'; break;
          case '\\': out += U'\\'; break;
          case '/': out += U'/'; break;
          case 'b': out += U'\b'; break;
          case 'f': out += U'\f'; break;
          case 'n': out += U'\n'; break;
          case 'r': out += U'\r'; break;
          case 't': out += U'\t'; break;
          case 'u': {
            char32_t cp = 0;
            if (!Hex4(cp)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair
              char32_t low = 0;
              if (s_.substr(pos_, 2) != "\\u") return Fail("a lone surrogate in \\u");
              pos_ += 2;
              // If Hex4 failed, its own reason is already recorded and stays.
              if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate in \\u");
              // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
              // 0x1F600.
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            out += cp;
            break;
          }
          default:
            return Fail(std::string("unknown escape \\") + e);
        }
        continue;
      }
      // UTF-8
      int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
      // A continuation byte where a character should start, such as 0xA9, matches no lead pattern
      // and gets -1.
      if (extra < 0) return Fail("the text is not UTF-8");
      // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
      // bytes. C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
      char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
      ++pos_;
      for (int i = 0; i < extra; ++i) {
        if (pos_ >= s_.size() || (static_cast<unsigned char>(s_[pos_]) & 0xC0) != 0x80) {
          return Fail("the text is not UTF-8");
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s_[pos_++]) & 0x3F);
      }
      out += cp;
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::string why_;
};

// ---- From the JSON tree to a store -------------------------------------------------------------

class Builder {
 public:
  std::optional<SeqStore> Store(const Json& root, std::string& error) {
    SeqStore store;
    const Json* seqs = Member(root, {"sequences"}, "the document", Json::Kind::Array);
    if (seqs != nullptr) {
      // Checked before the cast below, as a larger size would not fit the 16-bit SeqCount.
      if (seqs->items.size() > kMax) {
        Fail("the document", "more than 32767 sequences");
      } else {
        store.SeqCount = static_cast<int16_t>(seqs->items.size());
        // Slot 0 stays a default record; array item 0 goes to slot 1.
        store.Seqs.resize(seqs->items.size() + 1);
        for (std::size_t s = 0; s < seqs->items.size() && error_.empty(); ++s) {
          Sequence(seqs->items[s], "sequence " + std::to_string(s + 1), store.Seqs[s + 1]);
        }
      }
    }
    // The partly filled store is dropped here, so the methods below may stop midway without
    // undoing anything.
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return store;
  }

 private:
  static constexpr std::size_t kMax = std::numeric_limits<int16_t>::max();

  void Fail(const std::string& where, const std::string& what) {
    // Later failures are ignored, which lets callers carry on after one without checking each
    // call.
    if (error_.empty()) error_ = where + ": " + what;
  }

  static const char* KindName(Json::Kind k) {
    switch (k) {
      case Json::Kind::Array: return "an array";
      case Json::Kind::Object: return "an object";
      case Json::Kind::String: return "a text";
      case Json::Kind::Number: return "a number";
      default: return "a value";
    }
  }

  // The object's member `name` (of the given kind); the object may hold no other keys than `keys`.
  const Json* Member(const Json& object, std::initializer_list<const char*> keys, const std::string& where,
                     Json::Kind kind, const char* name = nullptr) {
    if (object.kind != Json::Kind::Object) {
      Fail(where, "expected an object");
      return nullptr;
    }
    for (const auto& [key, value] : object.members) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      // Keys are checked before the wanted one is looked up, so a misspelled "coment" is reported
      // as unknown rather than "comment" as missing.
      if (!known) {
        Fail(where, "unknown key \"" + key + "\"");
        return nullptr;
      }
    }
    // Without a name the first of `keys` is meant, as for the document's only key.
    const std::string wanted = name != nullptr ? name : *keys.begin();
    for (const auto& [key, value] : object.members) {
      if (key != wanted) continue;
      if (value.kind != kind) {
        Fail(where, "\"" + wanted + "\" must be " + KindName(kind));
        return nullptr;
      }
      return &value;
    }
    Fail(where, "\"" + wanted + "\" is missing");
    return nullptr;
  }

  void Text(const Json& object, std::initializer_list<const char*> keys, const char* name,
            const std::string& where, FixedText15& out) {
    const Json* v = Member(object, keys, where, Json::Kind::String, name);
    if (v == nullptr) return;
    // Counts characters, not UTF-8 bytes; each becomes one byte below, since code points above
    // 0xFF are refused.
    if (v->text.size() > FixedText15::kLength) {
      Fail(where, "\"" + std::string(name) + "\" has more than 15 characters");
      return;
    }
    std::string bytes;
    for (char32_t c : v->text) {
      if (c > 0xFF) {
        Fail(where, "\"" + std::string(name) + "\" holds a character beyond Latin-1");
        return;
      }
      bytes += static_cast<char>(c);
    }
    out.Assign(bytes);  // a shorter text is padded with spaces
  }

  bool Int16(const Json& v, const std::string& where, int16_t& out) {
    long long value = 0;
    const char* end = v.number.data() + v.number.size();
    const auto r = std::from_chars(v.number.data(), end, value);
    // Requiring the conversion to reach the end refuses "1.0" and "1e2", where it stops after the
    // 1. A node that is not a number has empty text and fails too. `out` is set only on success.
    if (v.kind != Json::Kind::Number || r.ec != std::errc() || r.ptr != end || value < -32768 || value > 32767) {
      Fail(where, "expected a whole number from -32768 to 32767");
      return false;
    }
    out = static_cast<int16_t>(value);
    return true;
  }

  // Reads the number's text straight into a float, so every float comes back exactly.
  bool Float(const Json& v, const std::string& where, float& out) {
    if (v.kind == Json::Kind::String) {
      const std::u32string& t = v.text;
      if (t == U"nan") out = std::numeric_limits<float>::quiet_NaN();
      else if (t == U"inf") out = std::numeric_limits<float>::infinity();
      else if (t == U"-inf") out = -std::numeric_limits<float>::infinity();
      else {
        Fail(where, "a value is a number or \"nan\", \"inf\", \"-inf\"");
        return false;
      }
      return true;
    }
    const char* end = v.number.data() + v.number.size();
    const auto r = std::from_chars(v.number.data(), end, out);
    if (v.kind != Json::Kind::Number || r.ec != std::errc() || r.ptr != end) {
      // Text such as 1e99 is well-formed but out of range, so it gets a message of its own, apart
      // from the one for a wrong kind.
      Fail(where, v.kind == Json::Kind::Number ? "the number " + std::string(v.number) + " does not fit a 32-bit float"
                                               : "a value is a number or \"nan\", \"inf\", \"-inf\"");
      return false;
    }
    return true;
  }

  void Sequence(const Json& v, const std::string& where, SeqRecord& seq) {
    static constexpr std::initializer_list<const char*> kKeys = {"name", "description", "spare", "steps"};
    Text(v, kKeys, "name", where, seq.Name);
    Text(v, kKeys, "description", where, seq.Description);
    if (const Json* spare = Member(v, kKeys, where, Json::Kind::Array, "spare")) {
      if (spare->items.size() != 5) {
        Fail(where, "\"spare\" must hold 5 numbers");
      } else {
        // Same order as WriteSeqJson writes them. The step count is not among them, because it
        // follows from the length of "steps".
        int16_t* fields[] = {&seq.Spare1, &seq.Spare2, &seq.Spare3, &seq.Spare4, &seq.Spare5};
        for (std::size_t i = 0; i < 5; ++i) {
          if (!Int16(spare->items[i], where + ", spare " + std::to_string(i + 1), *fields[i])) return;
        }
      }
    }
    const Json* steps = Member(v, kKeys, where, Json::Kind::Array, "steps");
    // Stops before the step list is allocated if the name, description or spares already failed.
    if (steps == nullptr || !error_.empty()) return;
    if (steps->items.size() > kMax) {
      Fail(where, "more than 32767 steps");
      return;
    }
    seq.StepCount = static_cast<int16_t>(steps->items.size());
    seq.Steps.resize(steps->items.size() + 1);
    for (std::size_t k = 0; k < steps->items.size() && error_.empty(); ++k) {
      Step(steps->items[k], where + ", step " + std::to_string(k + 1), seq.Steps[k + 1]);
    }
  }

  void Step(const Json& v, const std::string& where, StepRecord& step) {
    static constexpr std::initializer_list<const char*> kKeys = {"number", "comment", "values"};
    if (const Json* number = Member(v, kKeys, where, Json::Kind::Number, "number")) {
      // The number is taken as written and not compared with the step's place in the list.
      if (!Int16(*number, where + ", number", step.Number)) return;
    }
    Text(v, kKeys, "comment", where, step.Comment);
    const Json* values = Member(v, kKeys, where, Json::Kind::Array, "values");
    if (values == nullptr) return;
    // Exactly kServoCount are required, so no slot is left at its default and the loop below stays
    // within both lists.
    if (values->items.size() != kServoCount) {
      Fail(where, "\"values\" must hold 18 values");
      return;
    }
    for (std::size_t i = 0; i < kServoCount; ++i) {
      if (!Float(values->items[i], where + ", value " + std::to_string(i + 1), step.Values[i])) return;
    }
  }

  std::string error_;
};

}  // namespace

void WriteSeqJson(std::ostream& out, const SeqStore& store, std::span<const int> positions) {
  out << "{\"sequences\":[";
  bool first = true;
  for (const int s : positions) {
    // Positions count from 1 and are written in the order given, repeats included. One past the
    // list makes at() throw, after earlier output has already gone to the stream.
    const SeqRecord& seq = store.Seqs.at(static_cast<std::size_t>(s));
    out << (first ? "{\"name\":" : ",{\"name\":");
    first = false;
    WriteText(out, seq.Name);
    out << ",\"description\":";
    WriteText(out, seq.Description);
    out << ",\"spare\":[" << seq.Spare1 << ',' << seq.Spare2 << ',' << seq.Spare3 << ',' << seq.Spare4 << ','
        << seq.Spare5 << "],\"steps\":[";
    // Relies on Steps reaching slot StepCount; a record with StepCount 0 gets an empty array and
    // its list is not touched.
    for (int k = 1; k <= seq.StepCount; ++k) {
      const StepRecord& step = seq.Steps[static_cast<std::size_t>(k)];
      out << (k > 1 ? ",{\"number\":" : "{\"number\":") << step.Number << ",\"comment\":";
      WriteText(out, step.Comment);
      out << ",\"values\":[";
      for (std::size_t i = 0; i < step.Values.size(); ++i) {
        if (i > 0) out << ',';
        WriteValue(out, step.Values[i]);
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "]}\n";
}

void WriteSeqJson(std::ostream& out, const SeqStore& store) { WriteSeqJson(out, store, AllSequences(store)); }

std::optional<SeqStore> ParseSeqJson(std::string_view json, std::string& error) {
  // The tree refers to `json`, which lives until Builder has finished. Syntax errors name a line
  // and column, content errors the sequence and step; on success `error` is left alone.
  const std::optional<Json> root = Parser(json).Document(error);
  if (!root) return std::nullopt;
  return Builder().Store(*root, error);
}

}  // namespace tavrik
