// `build` on the nlohmann SAX reader: the file streamed through an ifstream, values' raw texts
// (numbers with a fraction or an exponent) through std::from_chars, whole numbers from their
// value. A candidate, measured against the program's own reader.
#include <nlohmann/json.hpp>

#include <QString>
#include <cstdio>
#include <fstream>

#include "candidates/common.h"
#include "sequence/seq_file.h"

using namespace tavrik;
using json = nlohmann::json;

namespace {

// Depths: 1 the document, 2 "sequences", 3 a sequence, 4 "spare" or "steps", 5 a step, 6 "values".
class Builder : public nlohmann::json_sax<json> {
 public:
  SeqStore store;
  std::string error;
  std::size_t errorAt = 0;

  bool null() override { return Bad("null"); }
  bool boolean(bool) override { return Bad("true or false"); }
  bool number_integer(number_integer_t v) override { return Whole(v); }
  // Outside "values" the limit is tested before the cast to signed, which would turn 2^64 - 1 into
  // an acceptable -1.
  bool number_unsigned(number_unsigned_t v) override {
    return v > 32767 && depth_ != 6 ? Bad("out of range") : Whole(static_cast<long long>(v));
  }
  // Converts the token's own text rather than the parsed double, so the value is rounded once,
  // straight to float.
  bool number_float(number_float_t, const string_t& text) override {
    if (depth_ != 6) return Bad("a number with a fraction");
    float v = 0;
    if (!candidate::FloatFromText(text, v)) return Bad("not a float");
    return Value(v);
  }
  bool string(string_t& s) override {
    if (depth_ == 6) {
      float v = 0;
      return candidate::FloatFromName(s, v) ? Value(v) : Bad("bad value");
    }
    // Depth and the latest key together pick the field; a null pointer means that no text belongs
    // here.
    FixedText15* to = depth_ == 3 ? (key_ == "name" ? &Seq().Name : key_ == "description" ? &Seq().Description : nullptr)
                      : depth_ == 5 && key_ == "comment" ? &step_.Comment : nullptr;
    if (to == nullptr) return Bad("unexpected text");
    return candidate::Latin1(s, *to) || Bad("bad text");
  }
  bool binary(binary_t&) override { return Bad("binary"); }
  bool start_object(std::size_t) override {
    ++depth_;
    if (depth_ == 3) {
      // A sequence starts with an unused step in slot 0, so that its real steps count from 1.
      store.Seqs.emplace_back().Steps.emplace_back();
    } else if (depth_ == 5) {
      step_ = StepRecord();
    } else if (depth_ != 1) {
      return Bad("unexpected object");
    }
    return true;
  }
  bool end_object() override {
    // Slot 0 is left out of the count: three steps make four entries, so StepCount is 3.
    if (depth_ == 3) Seq().StepCount = static_cast<int16_t>(Seq().Steps.size() - 1);
    if (depth_ == 5) {
      if (values_ != kServoCount) Bad("18 values");
      // The step is stored only when its object closes, because its keys may come in any order.
      Seq().Steps.push_back(step_);
    }
    // Lowered last, since the tests above need the depth of the object being closed.
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    items_ = 0;
    values_ = 0;
    if (depth_ == 1) return Bad("expected an object");
    // With this slot in place the first sequence gets index 1.
    if (depth_ == 2) store.Seqs.emplace_back();  // the spare slot
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    errorAt = position;
    return false;
  }
  // To be called once parsing has succeeded; the spare slot is not counted.
  void Finish() { store.SeqCount = static_cast<int16_t>(store.Seqs.size() - 1); }

 private:
  SeqRecord& Seq() { return store.Seqs.back(); }
  bool Bad(const char* why) {
    if (schema_.empty()) schema_ = why;
    return true;  // reading on: malformed JSON later is reported first
  }
  // Takes signed and unsigned numbers alike: a float inside "values", elsewhere a number that must
  // fit 16 bits.
  bool Whole(long long v) {
    if (depth_ == 6) return Value(static_cast<float>(v));
    if (v < -32768 || v > 32767) return Bad("out of range");
    if (depth_ == 5 && key_ == "number") step_.Number = static_cast<int16_t>(v);
    else if (depth_ == 4 && key_ == "spare" && items_ < 5) {
      int16_t* spares[] = {&Seq().Spare1, &Seq().Spare2, &Seq().Spare3, &Seq().Spare4, &Seq().Spare5};
      *spares[items_++] = static_cast<int16_t>(v);
    } else return Bad("unexpected number");
    return true;
  }
  // Counts beyond 18 but stores no more than 18, so a nineteenth value cannot overrun the array
  // and still shows in end_object's test.
  bool Value(float v) {
    if (values_ < kServoCount) step_.Values[values_] = v;
    ++values_;
    return true;
  }
  // Objects and arrays now open, both counted; the handlers tell from it where they are.
  int depth_ = 0;
  std::string key_;
  std::string schema_;
  StepRecord step_;
  std::size_t items_ = 0;
  std::size_t values_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  // Declared before the stream, which uses this memory until it is destroyed.
  std::vector<char> buffer(std::size_t{1} << 20);
  std::ifstream in;
  // Set before open, because a file stream may ignore a buffer given to it later.
  in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  in.open(argv[1], std::ios::binary);
  if (!in) return 1;
  Builder builder;
  // The last two arguments make text after the document an error and let comments pass.
  if (!json::sax_parse(in, &builder, json::input_format_t::json, true, true)) {
    std::fprintf(stderr, "byte %zu: %s\n", builder.errorAt, builder.error.c_str());
    return 1;
  }
  builder.Finish();
  // An empty reason means the file was written.
  const QString reason = WriteSeqFile(QString::fromLocal8Bit(argv[2]), builder.store);
  return reason.isEmpty() ? 0 : 1;
}
