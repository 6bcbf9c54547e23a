/*
 * Keeps one straight-line track per channel and works out positions on demand from the time asked,
 * so nothing needs ticking. Move overwrites the track that CutShortBy compares against.
 */
#include "servo/servo_model.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

void ServoModel::Move(long long atUs, const std::vector<ChannelPulse>& moves, long long moveTimeMs) {
  for (const ChannelPulse& move : moves) {
    // A channel not seen before starts at its target, so it shows no travel.
    const double from = PulseAt(move.channel, atUs).value_or(static_cast<double>(move.pulse));
    tracks_[move.channel] = Track{atUs, atUs + 1000 * std::max(moveTimeMs, 0LL), from, move.pulse};
  }
}

std::optional<double> ServoModel::PulseAt(long long channel, long long atUs) const {
  const auto found = tracks_.find(channel);
  if (found == tracks_.end()) return std::nullopt;
  const Track& t = found->second;
  // Tested first so that a move of zero time returns its target and never reaches the division.
  if (atUs >= t.endUs) return static_cast<double>(t.to);
  if (atUs <= t.startUs) return t.from;
  // From 1500 to 1700 over 100000 us, 25000 us in gives 1550.
  return t.from + (static_cast<double>(t.to) - t.from) * static_cast<double>(atUs - t.startUs) /
                      static_cast<double>(t.endUs - t.startUs);
}

std::vector<ServoModel::CutShort> ServoModel::CutShortBy(const std::vector<ChannelPulse>& moves, long long atUs,
                                                         double slack) const {
  std::vector<CutShort> cut;
  for (const ChannelPulse& move : moves) {
    const auto found = tracks_.find(move.channel);
    if (found == tracks_.end()) continue;
    const double at = *PulseAt(move.channel, atUs);
    if (std::abs(static_cast<double>(found->second.to) - at) > slack) cut.push_back({move.channel, at, found->second.to});
  }
  return cut;
}

}  // namespace tavrik
