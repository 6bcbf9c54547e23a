// The one reader of the JSON form: the documents' parts, checked and handed to a target as they
// are read.

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "common/printable.h"
#include "common/write_behind.h"
#include "sequence/seq_file.h"
#include "sequence/seq_json.h"
#include "sequence/seq_json_cursor.h"
#include "sequence/seq_json_number.h"

namespace tavrik {

namespace {

using json::Key;
using json::Kind;

constexpr std::size_t kMaxCount = std::numeric_limits<int16_t>::max();

// Where the reader hands a document's parts, in order, until it finds a schema error.
class Target {
 public:
  virtual ~Target() = default;
  virtual void BeginSequence() = 0;
  virtual void AddStep(const StepRecord& step) = 0;
  // The sequence's fields, read by now whatever the order of its keys, with its StepCount.
  virtual void EndSequence(const SeqRecord& head) = 0;
  // The document was read without a fault: false when the target failed.
  virtual bool End(int16_t seqCount) = 0;
};

// The first schema error of one part of the document; later ones are not kept. `any` notes that
// the document has one, after which nothing goes to the target.
struct FirstError {
  explicit FirstError(bool& anyError) : any(anyError) {}
  bool& any;
  std::string text;
  void Set(std::string t) {
    if (t.empty()) return;
    any = true;
    if (text.empty()) text = std::move(t);
  }
  bool Empty() const { return text.empty(); }
};

class Parser : json::JsonCursor {
 public:
  Parser(const JsonInput& input, Target& target) : JsonCursor(input), target_(target) {}

  // False with `error` empty when reading the input or the target failed.
  bool Document(std::string& error) {
    FirstError schema{noted_};
    bool ok = Root(schema);
    if (ok) {
      Space();
      if (!AtEnd()) ok = Fail("unexpected text after the JSON value");
    }
    error.clear();
    if (in_.Failed()) return false;
    if (!ok) {
      error = PrintableLine(syntax_);
      return false;
    }
    if (!schema.Empty()) {
      error = PrintableLine(schema.text);
      return false;
    }
    return target_.End(seqCount_);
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
    Kind kind{};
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
  static void Unknown(const Key& key, const std::string& where, FirstError& slot) {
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
    std::string_view plain;
    if (PlainText(plain)) {  // most texts: their bytes are their Latin-1 characters
      if (plain.size() > FixedText15::kLength) slot.Set(where() + ": \"" + name + "\" has more than 15 characters");
      else out.Assign(plain);
      return true;
    }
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
    Kind kind{};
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
    Kind kind{};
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

  bool Root(FirstError& error) {
    static const std::string kWhere = "the document";
    const auto where = [] { return kWhere; };
    Kind kind{};
    if (!Start(0, kind)) return false;
    if (kind != Kind::Object) {
      error.Set(kWhere + ": expected an object");
      return Skip(kind, 0);
    }
    FirstError unknown{noted_}, sequences{noted_}, items{noted_};
    bool seen = false;
    std::size_t count = 0;
    const bool ok = Members(0, [&](const Key& key, int depth) {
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
              return Sequence(d, items);
            },
            &count);
      });
    });
    if (!ok) return false;
    Missing(seen, "sequences", where, sequences);
    if (count > kMaxCount) sequences.Set(kWhere + ": more than 32767 sequences");
    sequences.Set(items.text);
    error.Set(First({&unknown, &sequences}));
    seqCount_ = static_cast<int16_t>(std::min(count, kMaxCount));
    return true;
  }

  bool Sequence(int depth, FirstError& error) {
    const std::string place = "sequence " + std::to_string(seq_);
    const auto where = [&] { return place; };
    Kind kind{};
    if (!Start(depth, kind)) return false;
    if (kind != Kind::Object) {
      error.Set(place + ": expected an object");
      return Skip(kind, depth);
    }
    if (!noted_) target_.BeginSequence();
    SeqRecord seq;
    FirstError unknown{noted_}, name{noted_}, description{noted_}, spare{noted_}, steps{noted_};
    bool seenName = false, seenDescription = false, seenSpare = false, seenSteps = false;
    const bool ok = Members(depth, [&](const Key& key, int d) {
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
    error.Set(First({&unknown, &name, &description, &spare, &steps}));
    if (!noted_) target_.EndSequence(seq);
    return true;
  }

  bool Spare(int depth, const std::string& where, FirstError& slot, SeqRecord& seq) {
    int16_t* fields[] = {&seq.Spare1, &seq.Spare2, &seq.Spare3, &seq.Spare4, &seq.Spare5};
    FirstError items{noted_};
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
    FirstError items{noted_};
    std::size_t count = 0;
    if (!Items(
            depth,
            [&](std::size_t i, int d) {
              if (i >= kMaxCount) return SkipAny(d);
              step_ = static_cast<int>(i) + 1;
              StepRecord step;
              if (!Step(d, step, items)) return false;
              if (!noted_) target_.AddStep(step);
              return true;
            },
            &count)) {
      return false;
    }
    if (count > kMaxCount) slot.Set(where + ": more than 32767 steps");
    slot.Set(items.text);
    seq.StepCount = static_cast<int16_t>(std::min(count, kMaxCount));
    return true;
  }

  std::string StepWhere() const { return "sequence " + std::to_string(seq_) + ", step " + std::to_string(step_); }

  // Read for every step, so the texts naming where are made only when something is wrong.
  bool Step(int depth, StepRecord& step, FirstError& error) {
    const auto where = [this] { return StepWhere(); };
    Kind kind{};
    if (!Start(depth, kind)) return false;
    if (kind != Kind::Object) {
      error.Set(where() + ": expected an object");
      return Skip(kind, depth);
    }
    FirstError unknown{noted_}, number{noted_}, comment{noted_}, values{noted_};
    bool seenNumber = false, seenComment = false, seenValues = false;
    const bool ok = Members(depth, [&](const Key& key, int d) {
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
    FirstError items{noted_};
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

  Target& target_;
  bool noted_ = false;  // a schema error was found: the target takes nothing more
  int16_t seqCount_ = 0;
  int seq_ = 0;
  int step_ = 0;
};

// The parts into a store.
class StoreTarget : public Target {
 public:
  SeqStore store;
  StoreTarget() { store.Seqs.emplace_back(); }  // the spare slot
  void BeginSequence() override {
    store.Seqs.emplace_back().Steps.emplace_back();  // every list read has its spare slot
  }
  void AddStep(const StepRecord& step) override { store.Seqs.back().Steps.push_back(step); }
  void EndSequence(const SeqRecord& head) override {
    SeqRecord& seq = store.Seqs.back();
    std::vector<StepRecord> steps = std::move(seq.Steps);
    seq = head;
    seq.Steps = std::move(steps);
    if (seq.Steps.capacity() > seq.Steps.size() + seq.Steps.size() / 8) seq.Steps.shrink_to_fit();
  }
  bool End(int16_t seqCount) override {
    store.SeqCount = seqCount;
    return true;
  }
};

// The parts as the .seq file's bytes, handed on a large piece at a time to be written while the
// next is read; each sequence's block, complete only at its end, is written over its place.
class FileTarget : public Target {
 public:
  FileTarget(const ChunkSink& append, const PatchSink& patch)
      : writer_(append, patch), piece_(writer_.Piece(kFirstPiece)) {
    std::memset(Put(kSeqHeaderBytes), 0, kSeqHeaderBytes);
  }
  // The bytes put so far, written or not.
  long long size() const { return handed_ + static_cast<long long>(used_); }

  void BeginSequence() override {
    Room(kSeqBlockBytes);
    headAt_ = size();
    std::memset(Put(kSeqBlockBytes), 0, kSeqBlockBytes);
  }
  void AddStep(const StepRecord& step) override {
    Room(kStepBlockBytes);
    EncodeStepBlock(step, Put(kStepBlockBytes));
  }
  void EndSequence(const SeqRecord& head) override {
    char block[kSeqBlockBytes];
    EncodeSeqBlock(head, block);
    Over(headAt_, block, sizeof block);
  }
  bool End(int16_t seqCount) override {
    char count[kSeqHeaderBytes];
    std::memcpy(count, &seqCount, sizeof count);
    Over(0, count, sizeof count);
    writer_.Append(std::move(piece_), size_, used_);
    return writer_.Finish();
  }

 private:
  // A short file is made in little memory; a long one soon a megabyte at a time.
  static constexpr std::size_t kFirstPiece = std::size_t{64} << 10;
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  void Room(std::size_t n) {
    if (used_ + n <= size_) return;
    handed_ += static_cast<long long>(used_);
    writer_.Append(std::move(piece_), size_, used_);
    size_ = std::min(2 * size_, kPiece);
    piece_ = writer_.Piece(size_);
    used_ = 0;
  }
  char* Put(std::size_t n) {
    used_ += n;
    return piece_.get() + used_ - n;
  }
  // Writes over bytes already put, in the piece or in the file.
  void Over(long long at, const char* bytes, std::size_t n) {
    if (at >= handed_) std::memcpy(piece_.get() + (at - handed_), bytes, n);
    else writer_.Patch(at, bytes, n);
  }

  WriteBehind writer_;
  std::unique_ptr<char[]> piece_;
  std::size_t size_ = kFirstPiece;
  std::size_t used_ = 0;
  long long handed_ = 0;  // bytes handed to the writer
  long long headAt_ = 0;
};

}  // namespace

std::optional<SeqStore> ReadSeqJson(const JsonInput& input, std::string& error) {
  StoreTarget target;
  if (!Parser(input, target).Document(error)) return std::nullopt;
  return std::move(target.store);
}

std::optional<SeqStore> ParseSeqJson(std::string_view json, std::string& error) {
  std::size_t at = 0;
  return ReadSeqJson(
      [&](char* to, std::size_t n) {
        n = std::min(n, json.size() - at);
        std::memcpy(to, json.data() + at, n);
        at += n;
        return static_cast<long long>(n);
      },
      error);
}

bool ConvertSeqJson(const JsonInput& input, const ChunkSink& append, const PatchSink& patch, std::string& error,
                    long long& size) {
  FileTarget target(append, patch);
  const bool ok = Parser(input, target).Document(error);
  size = target.size();
  return ok;
}

}  // namespace tavrik
