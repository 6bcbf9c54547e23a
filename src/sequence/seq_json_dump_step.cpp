/*
 * Reads one step in exactly the layout that dump writes, with fixed key order and no blanks, by
 * comparing literal pieces of text. Any departure gives nullptr, which says only that the text has
 * another form, not that it is bad JSON.
 */
#include "sequence/seq_json_dump_step.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "sequence/seq_json_number.h"
#include "sequence/seq_json_syntax.h"

namespace tavrik {

// Returns the place just past the step's closing brace. The step is written only after everything
// has matched, so it is unchanged on nullptr.
const char* ReadDumpFormStep(const char* p, const char* const end, StepRecord& step) {
  auto literal = [&](std::string_view s) {
    if (static_cast<std::size_t>(end - p) < s.size() || std::memcmp(p, s.data(), s.size()) != 0) return false;
    p += s.size();
    return true;
  };
  auto numberText = [&](std::string_view& text) {
    const char* const to = JsonNumberEnd(p, end);
    if (to == nullptr) return false;
    text = std::string_view(p, static_cast<std::size_t>(to - p));
    p = to;
    return true;
  };
  std::string_view text;
  int16_t number = 0;
  if (!literal("{\"number\":") || !numberText(text) || !Int16FromText(text, number)) return nullptr;
  if (!literal(",\"comment\":\"")) return nullptr;
  const char* const comment = p;
  // One byte beyond the longest comment leaves room for its quote: after 15 characters p is still
  // before last, after 16 it is not.
  const char* const last = std::min(end, p + FixedText15::kLength + 1);
  while (p != last && IsPlainJsonByte(*p)) ++p;
  if (p == last || *p != '"') return nullptr;  // also when it is longer than a comment can be
  const std::string_view commentText(comment, static_cast<std::size_t>(p - comment));
  ++p;
  if (!literal(",\"values\":[")) return nullptr;
  float values[kServoCount];
  for (std::size_t i = 0; i < kServoCount; ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return nullptr;
      ++p;
    }
    // The byte after the 0 rules out 0.5 or 0e1. A "-0" does not match either, so its sign is
    // kept.
    if (end - p >= 2 && *p == '0' && (p[1] == ',' || p[1] == ']')) {  // the joints a pose leaves alone
      values[i] = 0;
      ++p;
      continue;
    }
    if (p != end && (*p == '-' || IsDigit(*p))) {
      // p moves only on success, so a number PlainFloat turns down is read again from its first
      // byte below.
      if (const char* const to = PlainFloat(p, end, values[i])) {
        p = to;
        continue;
      }
    }
    if (!numberText(text) || !FloatFromText(text, values[i])) return nullptr;
  }
  if (!literal("]}")) return nullptr;
  step.Number = number;
  step.Comment.Assign(commentText);
  std::copy(std::begin(values), std::end(values), std::begin(step.Values));
  return p;
}

}  // namespace tavrik
