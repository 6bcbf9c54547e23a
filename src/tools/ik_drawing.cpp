/*
 * Turns the leg's joint points into lines and markers in twips by scaling each coordinate and
 * adding the frame's origin, so that with the default frame x 2, z 4 lands at 3800, 3100.
 */
#include "tools/ik_drawing.h"

#include <cmath>
#include <limits>

#include "common/conversions.h"

namespace tavrik {

namespace {

std::optional<float> ToFloat(double v) {
  // The negated test also refuses NaN, for which every comparison with <= is false.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<TwipsLine> Segment(const Vec2& from, const Vec2& to, const IkDrawFrame& f) {
  const auto x1 = ToFloat(f.DrawScale * from.x + f.DrawOriginX);
  const auto y1 = ToFloat(f.DrawScale * from.z + f.DrawOriginY);
  const auto x2 = ToFloat(f.DrawScale * to.x + f.DrawOriginX);
  const auto y2 = ToFloat(f.DrawScale * to.z + f.DrawOriginY);
  if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
  return TwipsLine{*x1, *y1, *x2, *y2};
}

TwipsMarker CentredOn(float x, float y) {
  // Half of 150 back from the point: 3500 gives 3425.
  return {x - kIkJointMarkerSize / 2, y - kIkJointMarkerSize / 2};
}

}  // namespace

std::optional<IkLegDrawing> DrawIkLeg(const std::array<Vec2, 5>& p, const IkDrawFrame& frame) {
  const auto coxa = Segment(p[0], p[1], frame);
  const auto femur = Segment(p[1], p[2], frame);
  const auto tibia = Segment(p[2], p[3], frame);
  // One coordinate out of range drops the whole leg; no partial drawing comes out.
  if (!coxa || !femur || !tibia) return std::nullopt;
  IkLegDrawing d;
  d.lnCoxa = *coxa;
  d.shTars = CentredOn(coxa->x1, coxa->y1);
  d.shCoxa = CentredOn(coxa->x2, coxa->y2);
  d.lnFemur = *femur;
  d.shFemur = CentredOn(femur->x2, femur->y2);
  d.lnTibia = *tibia;
  d.shTibia = CentredOn(tibia->x2, tibia->y2);
  return d;
}

// Computed in int, where no int16_t input can overflow, and narrowed only at the end.
int16_t GroundHeight(int16_t sliderValue) { return ToInt16(2500 + 10 * static_cast<int>(sliderValue)); }

TwipsLine GroundLine(int16_t height) {
  const auto y = static_cast<float>(height);
  return {2500, y, 6500, y};
}

}  // namespace tavrik
