/*
 * Builds the servo controller's commands as text. The group move and the sub-move share one path:
 * a mask in logical servo order picks the servos, the group-move order fixes their sequence, and
 * the move time and CR close the command. The explicit servo list keeps its caller's order but
 * ends the same way.
 */
#include "servo/ssc_commands.h"

#include <algorithm>
#include <charconv>

namespace tavrik {

namespace {

void AppendNumber(std::string& out, int value) {
  // Room for the longest int, "-2147483648" with 11 characters; to_chars writes no terminator, so
  // the text is appended by its end pointer.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendServo(std::string& out, int channel, int pulse) {
  out += '#';
  AppendNumber(out, channel);
  out += " P";
  AppendNumber(out, pulse);
}

void AppendEnd(std::string& out, int16_t moveTime) {
  out += 'T';
  AppendNumber(out, moveTime);
  out += ' ';
  out += kCommandEnd;
}

void AppendMove(std::string& out, const PulseOutputs& pulses, const ServoMask& named, int16_t moveTime) {
  for (const int servo : kGroupMoveOrder) {
    if (named[servo]) AppendServo(out, kServos[servo].channel, pulses.pwm[servo]);
  }
  AppendEnd(out, moveTime);
}

}  // namespace

void AppendGroupMove(std::string& out, const PulseOutputs& pulses, int16_t moveTime) {
  ServoMask all;
  all.fill(true);
  AppendMove(out, pulses, all, moveTime);
}

std::string GroupMoveCommand(const PulseOutputs& pulses, int16_t moveTime) {
  std::string text;
  // Ten bytes cover a servo such as "#31 P2500" (9), and ten more the longest ending, "T-32768 \r"
  // (9).
  text.reserve(kGroupMoveOrder.size() * 10 + 10);
  AppendGroupMove(text, pulses, moveTime);
  return text;
}

std::string ServoMoveCommand(const std::vector<ServoPulse>& servos, int16_t moveTime) {
  std::string text;
  for (const ServoPulse& s : servos) {
    if (kServos[s.logical].channel != kNoChannel) AppendServo(text, kServos[s.logical].channel, s.pulse);
  }
  AppendEnd(text, moveTime);
  return text;
}

ServoMask ChangedServos(const PulseOutputs& pulses, const std::optional<PulseOutputs>& lastSent) {
  ServoMask changed{};
  for (int servo = 0; servo < kServoCount; ++servo) {
    changed[servo] = !lastSent || lastSent->pwm[servo] != pulses.pwm[servo];
  }
  return changed;
}

std::string SubMoveCommand(const PulseOutputs& pulses, const ServoMask& named, int16_t moveTime) {
  ServoMask sent = named;
  // Looks only at servos in the group-move order: a mask that names just servos outside it would
  // otherwise yield a bare "T" command.
  if (std::none_of(kGroupMoveOrder.begin(), kGroupMoveOrder.end(), [&](int s) { return named[s]; })) {
    sent[kGroupMoveOrder.front()] = true;
  }
  std::string text;
  AppendMove(text, pulses, sent, moveTime);
  return text;
}

std::string SwitchOffCommand() {
  std::string text;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (channel > 0) text += ' ';
    text += '#';
    AppendNumber(text, channel);
    text += 'L';
  }
  text += kCommandEnd;
  return text;
}

std::string VersionQueryCommand() { return std::string("VER") + kCommandEnd; }

}  // namespace tavrik
