#pragma once
// The texts the servo controller understands, as the bytes that go on the wire. Pure functions:
// no port is touched here, so tests compare bytes directly.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "servo/pulse_conversion.h"

namespace tavrik {

inline constexpr char kCommandEnd = '\r';
// The controller's version reply is read once, this long after the query, and cut to this length.
inline constexpr int kVersionWaitMs = 6;
inline constexpr int kVersionReplyMaxLength = 13;

// "#<channel> P<pulse>" for the 16 sent servos in group-move order, back to back, then
// "T<moveTime>", one space and CR. The ears are not sent.
std::string GroupMoveCommand(const PulseOutputs& pulses, int16_t moveTime);

// Appends the same text to `out`, reusing its storage.
void AppendGroupMove(std::string& out, const PulseOutputs& pulses, int16_t moveTime);

// The group move's text for some servos only, in the order given: "#<channel> P<pulse>" each,
// then "T<moveTime>", one space and CR. Wire pulses (already mirrored); servos without a channel
// are left out.
struct ServoPulse {
  int logical;
  int16_t pulse;
};
std::string ServoMoveCommand(const std::vector<ServoPulse>& servos, int16_t moveTime);
// Which servos (logical order) a sub-move names: those whose pulse differs from the last command
// sent; all of them when nothing was sent yet.
using ServoMask = std::array<bool, kServoCount>;
ServoMask ChangedServos(const PulseOutputs& pulses, const std::optional<PulseOutputs>& lastSent);

// The group move naming only the servos in `named`, in group-move order, then "T<moveTime>", one
// space and CR. With none named it names the first servo of the order at its pulse, a move to
// where it already is, so that every command paces the wire alike.
std::string SubMoveCommand(const PulseOutputs& pulses, const ServoMask& named, int16_t moveTime);

// Every channel's output driven low, which stops its servo pulses: "#0L #1L ... #31L" then CR.
// The groups need the space: the controller would read "L#" as one unknown command name.
std::string SwitchOffCommand();

// "VER" then CR.
std::string VersionQueryCommand();

}  // namespace tavrik
