#pragma once
// The 18 joint angles of the robot, 32-bit floats in degrees, 0 = neutral.

#include <array>

#include "servo/servo_table.h"

namespace tavrik {

struct Pose {
  std::array<float, kLegCount> CoxaAngle{};
  std::array<float, kLegCount> FemurAngle{};
  std::array<float, kLegCount> TibiaAngle{};
  float TorsoAngle = 0;
  float TailAngle = 0;
  float XHeadAngle = 0;
  float YHeadAngle = 0;
  float LEarAngle = 0;
  float REarAngle = 0;

  // By logical index 0..17 (the order of kServos and of a step's values).
  float& at(int index);
  float at(int index) const { return const_cast<Pose*>(this)->at(index); }

  std::array<float, kServoCount> Values() const;
};

inline float& Pose::at(int index) {
  if (index < kTorso) {
    const int leg = index / 3;
    switch (index % 3) {
      case 0: return CoxaAngle[leg];
      case 1: return FemurAngle[leg];
      default: return TibiaAngle[leg];
    }
  }
  switch (index) {
    case kTorso: return TorsoAngle;
    case kTail: return TailAngle;
    case kXHead: return XHeadAngle;
    case kYHead: return YHeadAngle;
    case kLEar: return LEarAngle;
    default: return REarAngle;
  }
}

inline std::array<float, kServoCount> Pose::Values() const {
  std::array<float, kServoCount> values{};
  for (int i = 0; i < kServoCount; ++i) values[i] = at(i);
  return values;
}

}  // namespace tavrik
