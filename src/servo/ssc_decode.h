#pragma once
// Reads a controller command the way the controller does, for the virtual controller of
// tavrik-seq simulate: what it would do and what it would reject. Pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr int kPulseMin = 500;
inline constexpr int kPulseMax = 2500;

struct ChannelPulse {
  long long channel = 0;
  long long pulse = 0;
  bool operator==(const ChannelPulse&) const = default;
};

struct DecodedCommand {
  bool versionQuery = false;
  std::vector<ChannelPulse> moves;       // in the order received
  std::optional<long long> moveTime;     // milliseconds
  std::vector<long long> switchedOff;    // channels driven low
  std::vector<std::string> warnings;     // what the controller would reject, one phrase each
};

// Decodes one command without its CR. Spaces between tokens do not count; a command name is a
// run of letters and punctuation (so "L#" is one name), "#" followed by digits selects a channel,
// and a run-together "#3L#4L" drives channel 3 low and loses the rest.
DecodedCommand DecodeCommand(std::string_view text);

// One line for a person: "move 28=1522 29=1554 ... in 200 ms", "off 0-31", "VER", then the
// warnings after " ! ". No line break.
std::string DescribeCommand(const DecodedCommand& command);

}  // namespace tavrik
