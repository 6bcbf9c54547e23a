#pragma once
// Reading the words of a command line: strict numbers, one message naming the bad word.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "servo/pose.h"

namespace tavrik::cli {

// A finite decimal number with "." as the point, the whole word and nothing else.
std::optional<float> ParseFloatWord(std::string_view word);
std::optional<double> ParseDoubleWord(std::string_view word);
std::optional<long long> ParseIntWord(std::string_view word);

// Eighteen angles in Pose order. On failure returns nullopt and sets `error` to a one-line
// message that names the bad argument.
std::optional<Pose> ParsePose(const Args& words, std::string& error);

}  // namespace tavrik::cli
