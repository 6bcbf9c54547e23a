#pragma once
// The robot schematic as numbers: every drawn element of the main window in twips (window client
// coordinates, y downwards), computed by pure functions. A widget draws the model as it stands.

#include <array>
#include <cstdint>

#include "editor/schematic_anchors.h"

namespace tavrik {

inline constexpr double kSchematicPi = 3.14159265358979;

// Hip of each leg (x, y), then the torso centre and the tail root. OffsetX[5] and OffsetY[4] are
// unused; the settings file writes the whole tables.
struct SchematicAnchors {
  std::array<int16_t, 7> OffsetX{};
  std::array<int16_t, 6> OffsetY{};
};

struct DrawLengths {
  float FemurDrawLength = 400;
  float TibiaDrawLength = 300;
  float TorsoDrawLength = 200;  // each half
  float TailDrawLength = 300;
};

struct LineElement {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
enum class FrameColour { Black, Blue };
struct ShapeElement {
  double left = 0, top = 0, width = 0, height = 0;
};
struct FrameElement {
  ShapeElement box;
  FrameColour colour = FrameColour::Black;
};

// Leg panels (left, top, width, height), by leg: LF, RF, RR, LR.
inline constexpr std::array<ShapeElement, 4> kLegPanels = {{{3240, 1815, 1245, 1590},
                                                            {2010, 1815, 1245, 1590},
                                                            {2010, 255, 1245, 1575},
                                                            {3240, 255, 1245, 1575}}};
inline constexpr double kJointMarkerSize = 105;

// Every element by the name the window gives it.
struct SchematicModel {
  std::array<LineElement, 4> lnFemur{};
  std::array<LineElement, 4> lnTibia{};
  std::array<ShapeElement, 3> Shape1{};  // hip, knee and foot markers of the leg drawn last (blue discs)
  std::array<FrameElement, 4> shFocus{};
  std::array<LineElement, 2> lnTorso{};
  LineElement lnTail{};
  LineElement Line1{}, Line2{}, Line3{}, Line4{};  // head outline: bottom, top, left, right
  ShapeElement Shape2{}, Shape3{};                 // left and right eye
};

// The anchors every start-up sets.
SchematicAnchors DefaultAnchors();

// Panels framed in black, markers and eyes at their sizes, the head outline before any head
// slider has moved. Legs, torso and tail are placed by the first DrawLeg calls.
SchematicModel InitialSchematic();

// Redraws leg p (0..3) from its femur and tibia angles (degrees), the torso and the tail, moves
// the joint markers onto leg p and frames its panel in blue, the others in black. An angle that is
// no finite number is drawn as 0.
void DrawLeg(SchematicModel& model, const SchematicAnchors& anchors, const DrawLengths& lengths, int p,
             double femurDeg, double tibiaDeg, float torsoDeg, float tailDeg);

// The head seen from the front, tilted by angleDeg.
void DrawHead(SchematicModel& model, float angleDeg);

// The drawing pad's pen: each call draws from the pen position to (200, y/2) and on to (x/2, 200)
// (halves to even); the pen stays at the last point.
struct PadPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PadPoint&) const = default;
};
struct PadStroke {
  std::array<PadPoint, 3> points;  // from, corner, end
};
PadStroke DrawPadLines(PadPoint& pen, int x, int y);

// Whether a mouse move over the pad draws: only the left button alone, within 0..255 pixels.
bool PadMoveDraws(bool onlyLeftButton, double x, double y);

}  // namespace tavrik
