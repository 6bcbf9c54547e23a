#include "servo/ssc_commands.h"

#include <charconv>

namespace tavrik {

namespace {

void AppendNumber(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void AppendGroupMove(std::string& out, const PulseOutputs& pulses, int16_t moveTime) {
  for (const int servo : kGroupMoveOrder) {
    out += '#';
    AppendNumber(out, kServos[servo].channel);
    out += " P";
    AppendNumber(out, pulses.pwm[servo]);
  }
  out += 'T';
  AppendNumber(out, moveTime);
  out += ' ';
  out += kCommandEnd;
}

std::string GroupMoveCommand(const PulseOutputs& pulses, int16_t moveTime) {
  std::string text;
  text.reserve(kGroupMoveOrder.size() * 10 + 10);
  AppendGroupMove(text, pulses, moveTime);
  return text;
}

std::string ServoMoveCommand(const std::vector<ServoPulse>& servos, int16_t moveTime) {
  std::string text;
  for (const ServoPulse& s : servos) {
    if (kServos[s.logical].channel == kNoChannel) continue;
    text += '#';
    AppendNumber(text, kServos[s.logical].channel);
    text += " P";
    AppendNumber(text, s.pulse);
  }
  text += 'T';
  AppendNumber(text, moveTime);
  text += ' ';
  text += kCommandEnd;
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
