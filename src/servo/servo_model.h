#pragma once
// The controller's servos as it moves them, for the virtual controller: each channel a command
// names goes in a straight line from where it is when the command arrives to its new pulse over
// the command's time; a new command starts from the current position. Pure.

#include <map>
#include <optional>
#include <vector>

#include "servo/ssc_decode.h"

namespace tavrik {

class ServoModel {
 public:
  // A command arrived at `atUs` (microseconds on any one clock) naming `moves`, with its time.
  void Move(long long atUs, const std::vector<ChannelPulse>& moves, long long moveTimeMs);
  // Where `channel` is at `atUs`; empty before a command named it.
  std::optional<double> PulseAt(long long channel, long long atUs) const;

  // A named channel still this far (microseconds of pulse) from its target when the next command
  // arrived: its move was cut short.
  struct CutShort {
    long long channel;
    double at;
    long long target;
  };
  // The channels of `moves` whose previous move was short of its target by more than `slack` at
  // `atUs`; asked before Move.
  std::vector<CutShort> CutShortBy(const std::vector<ChannelPulse>& moves, long long atUs, double slack) const;

 private:
  struct Track {
    long long startUs = 0;
    long long endUs = 0;
    double from = 0;
    long long to = 0;
  };
  std::map<long long, Track> tracks_;
};

}  // namespace tavrik
