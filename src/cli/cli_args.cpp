/*
 * Turns command-line words into numbers with std::from_chars, which ignores the locale, and
 * refuses a word unless the parse reaches its end. ParsePose builds on this: it checks the count
 * first, then converts word by word and stops at the first bad one, so a Pose comes back only when
 * the whole list was valid.
 */
#include "cli/cli_args.h"

#include <charconv>
#include <cmath>

namespace tavrik::cli {

namespace {

template <typename Number>
std::optional<Number> ParseFiniteWord(std::string_view word) {
  if (word.empty()) return std::nullopt;
  // from_chars takes a leading minus but no plus, so the plus is dropped here.
  if (word.front() == '+') word.remove_prefix(1);
  Number value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value,
                                      std::chars_format::fixed | std::chars_format::scientific);
  // "1.5x" parses but stops before the x, so the end pointer gives it away; "inf" and "nan" parse
  // whole and need the isfinite test.
  if (result.ec != std::errc() || result.ptr != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<float> ParseFloatWord(std::string_view word) { return ParseFiniteWord<float>(word); }
std::optional<double> ParseDoubleWord(std::string_view word) { return ParseFiniteWord<double>(word); }

std::optional<long long> ParseIntWord(std::string_view word) {
  if (word.empty()) return std::nullopt;
  if (word.front() == '+') word.remove_prefix(1);
  long long value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  // "2.5" stops at the point and is refused, not cut to 2; a number too large for long long sets
  // ec.
  if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<Pose> ParsePose(const Args& words, std::string& error) {
  if (words.size() != kServoCount) {
    error = "expected 18 angles (" + std::string(kServos.front().name) + " ... " +
            std::string(kServos.back().name) + "), got " + std::to_string(words.size());
    return std::nullopt;
  }
  Pose pose;
  for (int i = 0; i < kServoCount; ++i) {
    const auto angle = ParseFloatWord(words[i]);
    if (!angle) {
      error = "argument " + std::to_string(i + 1) + " (" + kServos[i].name + ") is not a number: \"" +
              words[i] + "\"";
      return std::nullopt;
    }
    pose.at(i) = *angle;
  }
  return pose;
}

}  // namespace tavrik::cli
