#pragma once
// What the IK window draws, in twips of its client area: the leg to scale and the ground line.
// Pure; the window's drawing widget paints these elements and converts them to pixels.

#include <array>
#include <cstdint>
#include <optional>

#include "kinematics/leg_plane.h"

namespace tavrik {

struct TwipsLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A round joint marker; (left, top) is the corner of its bounding square.
inline constexpr float kIkJointMarkerSize = 150;
struct TwipsMarker {
  float left = 0, top = 0;
};

// Where the model's origin lies on the window and how many twips one length unit takes.
struct IkDrawFrame {
  int16_t DrawScale = 150;
  int16_t DrawOriginX = 3500;
  int16_t DrawOriginY = 2500;
};

// The three segments from the body origin to the end of the tibia, with a marker on the body
// origin (shTars) and on the end of each segment. The tarsus is not drawn.
struct IkLegDrawing {
  TwipsLine lnCoxa, lnFemur, lnTibia;
  TwipsMarker shTars, shCoxa, shFemur, shTibia;
};

// nullopt when a coordinate does not fit a 32-bit float.
std::optional<IkLegDrawing> DrawIkLeg(const std::array<Vec2, 5>& jointPoints, const IkDrawFrame& frame);

// The ground line's height in twips for the ground slider's value (-100..100 gives 1500..3500).
int16_t GroundHeight(int16_t sliderValue);
TwipsLine GroundLine(int16_t height);

}  // namespace tavrik
