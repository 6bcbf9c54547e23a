/*
 * Computes the line ends, marker boxes and frame colours of the robot drawing from joint angles,
 * without touching a widget. InitialSchematic supplies the fixed sizes and frames, and DrawLeg and
 * DrawHead then overwrite the moving parts of the same model. A DrawLeg call places one leg but
 * also rewrites the torso, tail, markers and frame colours, so the last call decides what those
 * show. The pad functions are separate and share only the caller's pen.
 */
#include "editor/schematic.h"

#include <cmath>

#include "common/conversions.h"

namespace tavrik {

namespace {

// An angle that is no finite number (a box holding "1e999") is drawn as 0.
double Finite(double degrees) { return std::isfinite(degrees) ? degrees : 0; }

double Radians(double degrees) { return degrees * kSchematicPi / 180; }

// Two decimals, halves to the even neighbour.
double Round2(double value) { return RoundHalfEven(value * 100) / 100; }

ShapeElement Marker(double x, double y) {
  const double half = 50;
  return {x - half, y - half, kJointMarkerSize, kJointMarkerSize};
}

}  // namespace

SchematicAnchors DefaultAnchors() { return {kDefaultOffsetX, kDefaultOffsetY}; }

SchematicModel InitialSchematic() {
  SchematicModel model;
  for (std::size_t leg = 0; leg < model.shFocus.size(); ++leg) model.shFocus[leg] = {kLegPanels[leg], FrameColour::Black};
  for (ShapeElement& marker : model.Shape1) marker = {0, 0, kJointMarkerSize, kJointMarkerSize};
  model.Line1 = {7890, 1980, 6840, 1980};
  model.Line2 = {6825, 1290, 7875, 1290};
  model.Line3 = {6840, 1275, 6840, 1980};
  model.Line4 = {7875, 1305, 7875, 2010};
  model.Shape2 = {7035, 1410, 150, 165};
  model.Shape3 = {7485, 1410, 165, 165};
  return model;
}

void DrawLeg(SchematicModel& model, const SchematicAnchors& anchors, const DrawLengths& lengths, int p,
             double femurDeg, double tibiaDeg, float torsoDeg, float tailDeg) {
  // With y downwards, femur 0 gives -270 degrees, which points straight down, and femur 90 gives
  // -360, to the right. The tibia angle is added to the femur's direction. With default anchors
  // and lengths, leg 0 at 0 and 0 has its knee at (3800, 2800) and its foot at (3800, 3100).
  const double a = Radians(-270 - Finite(femurDeg));
  const double b = a + Radians(Finite(tibiaDeg));
  const double hipX = anchors.OffsetX[p];
  const double hipY = anchors.OffsetY[p];

  LineElement& femur = model.lnFemur[p];
  femur = {hipX, hipY, Round2(hipX + lengths.FemurDrawLength * std::cos(a)),
           Round2(hipY + lengths.FemurDrawLength * std::sin(a))};
  LineElement& tibia = model.lnTibia[p];
  // Starts from the rounded knee, so the two lines meet exactly.
  tibia = {femur.x2, femur.y2, Round2(femur.x2 + lengths.TibiaDrawLength * std::cos(b)),
           Round2(femur.y2 + lengths.TibiaDrawLength * std::sin(b))};

  model.Shape1[0] = Marker(femur.x1, femur.y1);
  model.Shape1[1] = Marker(femur.x2, femur.y2);
  model.Shape1[2] = Marker(tibia.x2, tibia.y2);

  // Both torso halves drop by the same amount: a V bending at the centre, not a rotated line.
  const double t = Radians(Finite(torsoDeg));
  const double cx = anchors.OffsetX[4];
  const double cy = anchors.OffsetY[5];
  const double torso = lengths.TorsoDrawLength;
  // At 30 degrees and the default length of 200, both outer ends lie 100 twips below the centre.
  model.lnTorso[0] = {cx + torso * std::cos(t), cy + torso * std::sin(t), cx, cy};
  model.lnTorso[1] = {cx, cy, cx - torso * std::cos(t), cy + torso * std::sin(t)};

  const double l = Radians(Finite(tailDeg));
  const double rootX = anchors.OffsetX[6];
  // The sine is subtracted here: a positive tail angle raises the tip, while a positive torso
  // angle lowers the outer ends.
  model.lnTail = {rootX + lengths.TailDrawLength * std::cos(l), cy - lengths.TailDrawLength * std::sin(l), rootX, cy};

  // Clearing all the frames first leaves only leg p blue, whichever leg was drawn before.
  for (FrameElement& frame : model.shFocus) frame.colour = FrameColour::Black;
  model.shFocus[p].colour = FrameColour::Blue;
}

void DrawHead(SchematicModel& model, float angleDeg) {
  const double c = std::cos(Radians(Finite(angleDeg)));
  const double s = std::sin(Radians(Finite(angleDeg)));
  // The ends are shifted by 50 twips along the tilt direction, not rotated about a centre: at 90
  // degrees the bottom line's right end is at (7890, 2030).
  model.Line1 = {7890 + 50 * c, 1980 + 50 * s, 6870 - 50 * c, 1980 - 50 * s};
  model.Line2 = {7890 + 50 * c, 1275 + 50 * s, 6825 - 50 * c, 1290 - 50 * s};
  model.Line3 = {6870 - 50 * c, 1275 - 50 * s, 6870 - 50 * c, 1980 - 50 * s};
  model.Line4 = {7890 + 50 * c, 1275 + 50 * s, 7890 + 50 * c, 1980 + 50 * s};
  // Only the positions change; the eyes keep the sizes InitialSchematic gave them.
  model.Shape2.left = 7035 + 5 * c;
  model.Shape2.top = 1410 - 5 * s;
  model.Shape3.left = 7485 - 5 * c;
  model.Shape3.top = 1410 + 5 * s;
}

PadStroke DrawPadLines(PadPoint& pen, int x, int y) {
  const auto half = [](int v) { return static_cast<int>(RoundHalfEven(v / 2.0)); };
  // The pen is copied into the stroke before it moves. With x = 100 and y = 51 the corner is (200,
  // 26) and the end (50, 200), where the next stroke starts.
  PadStroke stroke{{pen, {200, half(y)}, {half(x), 200}}};
  pen = stroke.points[2];
  return stroke;
}

bool PadMoveDraws(bool onlyLeftButton, double x, double y) {
  return onlyLeftButton && x >= 0 && x <= 255 && y >= 0 && y <= 255;
}

}  // namespace tavrik
