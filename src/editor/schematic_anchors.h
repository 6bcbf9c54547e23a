#pragma once
// Where the schematic hangs the legs, the torso and the tail, in twips. Start-up always sets these
// values; the settings file records them under "Draw" and never reads them back.

#include <array>
#include <cstdint>

namespace tavrik {

// Indices 0..3 are the hips of LF, RF, RR, LR; OffsetX[4] the torso centre, OffsetX[6] the tail
// root, OffsetY[5] the height of both. OffsetX[5] and OffsetY[4] are unused.
inline constexpr std::array<int16_t, 7> kDefaultOffsetX = {3800, 2700, 2700, 3800, 9200, 0, 10100};
inline constexpr std::array<int16_t, 6> kDefaultOffsetY = {2400, 2400, 800, 800, 0, 1650};

}  // namespace tavrik
