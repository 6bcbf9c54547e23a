#pragma once
// Which legs face each other across the body, and a pose mirrored across it: each left leg's three
// joints exchanged with the right leg's beside it. The editor's "X Swap" and the step list's
// "Mirror Steps" both use it.

#include <array>
#include <utility>

#include "servo/servo_table.h"

namespace tavrik {

// Left front with right front, left rear with right rear.
inline constexpr std::array<std::pair<int, int>, 2> kMirroredLegs = {{{LF, RF}, {LR, RR}}};

// The logical indices of a leg's coxa, femur and tibia.
constexpr std::array<int, 3> LegJoints(int leg) { return {CoxaIndex(leg), FemurIndex(leg), TibiaIndex(leg)}; }

// The values (logical order) with the mirrored legs exchanged; the body joints stay.
inline std::array<float, kServoCount> MirroredValues(std::array<float, kServoCount> values) {
  for (const auto& [left, right] : kMirroredLegs) {
    const auto l = LegJoints(left);
    const auto r = LegJoints(right);
    for (int j = 0; j < 3; ++j) std::swap(values[static_cast<std::size_t>(l[j])], values[static_cast<std::size_t>(r[j])]);
  }
  return values;
}

}  // namespace tavrik
