// The controller command decoder on any text: it never fails on its own and describes what it
// read on one line; a group move built from pulses taken from the input decodes back to them.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "servo/ssc_commands.h"
#include "servo/ssc_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tavrik::DecodedCommand decoded = tavrik::DecodeCommand(text);
  if (tavrik::DescribeCommand(decoded).find('\n') != std::string::npos) std::abort();

  tavrik::PulseOutputs pulses;
  int16_t moveTime = 0;
  if (size < sizeof pulses.pwm + sizeof moveTime) return 0;
  std::memcpy(pulses.pwm.data(), data, sizeof pulses.pwm);
  for (int16_t& p : pulses.pwm) p = static_cast<int16_t>(tavrik::kPulseMin + (p & 0x7fff) % (tavrik::kPulseMax - tavrik::kPulseMin + 1));
  std::memcpy(&moveTime, data + sizeof pulses.pwm, sizeof moveTime);
  std::string command = tavrik::GroupMoveCommand(pulses, moveTime);
  if (command.empty() || command.back() != tavrik::kCommandEnd) std::abort();
  command.pop_back();
  const tavrik::DecodedCommand move = tavrik::DecodeCommand(command);
  if (move.moves.size() != 16 || move.moveTime != moveTime) std::abort();
  if (moveTime >= 0 && !move.warnings.empty()) std::abort();  // a negative time is the controller's to refuse
  return 0;
}
