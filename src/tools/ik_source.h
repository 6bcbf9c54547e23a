#pragma once
// What the IK window needs of the program: the shared leg lengths, the leg last moved and the
// angles of its joints on the pose sliders.

#include <cstdint>

#include "kinematics/leg_lengths.h"

namespace tavrik {

class IkSource {
 public:
  virtual ~IkSource() = default;
  virtual LegLengths& Lengths() = 0;
  virtual int16_t CurLeg() const = 0;
  // The whole-degree value of a pose slider (logical index).
  virtual int JointValue(int logical) const = 0;
};

}  // namespace tavrik
