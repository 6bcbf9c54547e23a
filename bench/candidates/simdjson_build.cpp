// `build` on the simdjson on-demand reader: the whole file in memory, values' raw texts through
// std::from_chars. A candidate, measured against the program's own reader.
#include <simdjson.h>

#include <QString>
#include <cstdio>

#include "candidates/common.h"
#include "sequence/seq_file.h"

using namespace simdjson;
using namespace tavrik;

namespace {

// value() throws when the JSON value is not a string, and main's catch reports that like the
// errors thrown here.
void Text(ondemand::value v, FixedText15& out) {
  if (!candidate::Latin1(v.get_string().value(), out)) throw std::runtime_error("bad text");
}

// Keys may come in any order. The reader only moves forward, so each value is used up before the
// loop asks for the next field.
void Step(ondemand::object o, StepRecord& step) {
  for (auto field : o) {
    const std::string_view key = field.unescaped_key().value();
    ondemand::value v = field.value();
    if (key == "number") {
      const int64_t n = v.get_int64().value();
      if (n < -32768 || n > 32767) throw std::runtime_error("number out of range");
      step.Number = static_cast<int16_t>(n);
    } else if (key == "comment") {
      Text(v, step.Comment);
    } else if (key == "values") {
      std::size_t i = 0;
      for (auto item : v.get_array()) {
        ondemand::value x = item.value();
        if (i >= kServoCount) throw std::runtime_error("too many values");
        // Taking the reference also advances i, so after the loop i is the number of values read
        // and the test there catches too few.
        float& out = step.Values[i++];
        if (x.type().value() == ondemand::json_type::number) {
          // The raw token can carry the white space that follows it, and FloatFromText refuses
          // leftovers: "1.5\n" has to become "1.5" first.
          std::string_view t = x.raw_json_token();
          while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r' || t.back() == '\t')) t.remove_suffix(1);
          if (!candidate::FloatFromText(t, out)) throw std::runtime_error("not a float");
        } else if (!candidate::FloatFromName(x.get_string().value(), out)) {
          throw std::runtime_error("bad value");
        }
      }
      if (i != kServoCount) throw std::runtime_error("18 values");
    } else {
      throw std::runtime_error("unknown key");
    }
  }
}

void Sequence(ondemand::object o, SeqRecord& seq) {
  // Slot 0 stays unused, so the first step read lands at index 1 and StepCount is the size less
  // one.
  seq.Steps.emplace_back();
  for (auto field : o) {
    const std::string_view key = field.unescaped_key().value();
    ondemand::value v = field.value();
    if (key == "name") Text(v, seq.Name);
    else if (key == "description") Text(v, seq.Description);
    else if (key == "spare") {
      // Maps the position in the array to the field: the third number goes to Spare3.
      int16_t* spares[] = {&seq.Spare1, &seq.Spare2, &seq.Spare3, &seq.Spare4, &seq.Spare5};
      std::size_t i = 0;
      for (auto item : v.get_array()) {
        if (i >= 5) throw std::runtime_error("spare");
        *spares[i++] = static_cast<int16_t>(item.get_int64().value());
      }
    } else if (key == "steps") {
      // The reference to the new step stays valid because Step never adds to seq.Steps.
      for (auto item : v.get_array()) Step(item.get_object().value(), seq.Steps.emplace_back());
      seq.StepCount = static_cast<int16_t>(seq.Steps.size() - 1);
    } else {
      throw std::runtime_error("unknown key");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  // simdjson reads a little past the text's end, hence the padded string. The document points into
  // it and into the parser, so both must outlive doc.
  padded_string json;
  if (padded_string::load(argv[1]).get(json)) return 1;
  ondemand::parser parser;
  ondemand::document doc;
  SeqStore store;
  try {
    doc = parser.iterate(json);
    // The spare slot, so sequences count from 1.
    store.Seqs.emplace_back();
    for (auto field : doc.get_object()) {
      if (field.unescaped_key().value() != "sequences") throw std::runtime_error("unknown key");
      for (auto item : field.value().get_array()) Sequence(item.get_object().value(), store.Seqs.emplace_back());
    }
    // (3.0.1 has no document::at_end: text after the value goes unnoticed here)
    store.SeqCount = static_cast<int16_t>(store.Seqs.size() - 1);
  } catch (const std::exception& e) {
    const char* at = nullptr;
    std::string where = "?";
    // get returns an error code, zero on success; without a location the message keeps "?".
    // Otherwise the pointer's distance from the start of the text is the byte offset that Where
    // turns into line and column.
    if (!doc.current_location().get(at)) where = candidate::Where(std::string_view(json.data(), json.size()), at - json.data());
    std::fprintf(stderr, "%s: %s\n", where.c_str(), e.what());
    return 1;
  }
  // Reached only after the whole document was read without an exception, so a failed parse writes
  // nothing.
  const QString reason = WriteSeqFile(QString::fromLocal8Bit(argv[2]), store);
  return reason.isEmpty() ? 0 : 1;
}
