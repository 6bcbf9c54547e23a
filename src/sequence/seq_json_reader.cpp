#include "sequence/seq_json_reader.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/printable.h"
#include "sequence/seq_json.h"
#include "sequence/seq_json_cursor.h"
#include "sequence/seq_json_dump_step.h"
#include "sequence/seq_json_number.h"

namespace tavrik {

namespace {

using json::Kind;
using json::JsonText;

constexpr std::size_t kMaxCount = std::numeric_limits<int16_t>::max();

// The first schema error of one part of the document; later ones are not kept.
struct FirstError {
  std::string text;
  void Set(std::string t) {
    if (text.empty()) text = std::move(t);
  }
  bool Empty() const { return text.empty(); }
};

// The document's parts, straight into the store.
class Parser : json::JsonCursor {
 public:
  using JsonCursor::JsonCursor;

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
  // the wrong kind. A name given twice is malformed: which of the two was meant is unknown.
  // `where` makes the text naming the place, only when something is wrong.
  template <typename W, typename F>
  bool Field(int depth, bool& seen, Kind want, const char* name, const W& where, FirstError& slot, F&& parse) {
    if (seen) return Fail(std::string("the key \"") + name + "\" comes twice");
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
    if (!Int16FromText(number_, out)) slot.Set(where() + ": expected a whole number from -32768 to 32767");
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
      if (!FloatFromText(number_, out)) {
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
    // Room for the steps the rest of the input can hold, up to a few pages: a long list grows
    // from there, while a file of many short sequences does not take and give back a sequence's
    // full room for each.
    constexpr long long kFirstRoom = 1024;
    const long long left = in_.Left();
    seq.Steps.reserve(static_cast<std::size_t>(left < 0 ? kFirstRoom : std::min(kFirstRoom, left / 64)) + 1);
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
