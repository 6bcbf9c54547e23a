/*
 * Turns an orbit camera, given as angles, distance and target, into an eye point with three
 * perpendicular unit axes, then uses that one frame both to project points to pixels and to send
 * rays back through pixels. The camera functions change and return a copy, so the caller holds the
 * state. The constructor fixes frame and scale for one camera and one view size; a change of
 * either needs a new ViewProjection.
 */
#include "kinematics/view_camera.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {

// Straight down the z axis the orbit's "up" would be undefined.
constexpr double kMaxPitch = 89.5;
constexpr double kMinDistance = 10;
constexpr double kMaxDistance = 400;
constexpr double kDegreesPerPixel = 0.5;
constexpr double kNear = 1e-3;

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 CrossProduct(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Unit(Vec3 a) { return (1 / std::sqrt(Dot(a, a))) * a; }

}  // namespace

Camera FrontView(Camera c) {
  c.yaw = 0;
  c.pitch = 10;
  return c;
}

Camera SideView(Camera c) {
  c.yaw = -90;
  c.pitch = 10;
  return c;
}

Camera TopView(Camera c) {
  c.yaw = 180;
  c.pitch = kMaxPitch;
  return c;
}

Camera Orbited(Camera c, double dx, double dy) {
  // Wrapped into -180..180, so long drags do not let yaw grow: -170 dragged by 40 pixels gives
  // -190, stored as 170.
  c.yaw = std::remainder(c.yaw - dx * kDegreesPerPixel, 360.0);
  c.pitch = std::clamp(c.pitch + dy * kDegreesPerPixel, -kMaxPitch, kMaxPitch);
  return c;
}

Camera Zoomed(Camera c, double steps) {
  // A factor per step, not a fixed amount: from 60 one step goes to 54, and one step back from
  // there returns to 60.
  c.distance = std::clamp(c.distance * std::pow(0.9, steps), kMinDistance, kMaxDistance);
  return c;
}

ViewProjection::ViewProjection(const Camera& c, double width, double height) {
  const double yaw = Radians(c.yaw), pitch = Radians(c.pitch);
  eye_ = c.target + c.distance * Vec3{std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch)};
  forward_ = Unit(c.target - eye_);
  right_ = Unit(CrossProduct(forward_, {0, 0, 1}));
  // Needs no Unit: the cross product of two perpendicular unit vectors already has length 1.
  up_ = CrossProduct(right_, forward_);
  // A field of view of about 40 degrees across the shorter side.
  focal_ = std::max(1.0, std::min(width, height)) * 1.4;
  cx_ = width / 2;
  cy_ = height / 2;
}

std::optional<ScreenPoint> ViewProjection::Project(Vec3 p) const {
  const Vec3 v = p - eye_;
  const double depth = Dot(v, forward_);
  // Written as a negation so that a NaN depth is rejected too.
  if (!(depth > kNear)) return std::nullopt;
  return ScreenPoint{cx_ + focal_ * Dot(v, right_) / depth, cy_ - focal_ * Dot(v, up_) / depth};
}

Ray ViewProjection::RayThrough(ScreenPoint s) const {
  // Undoes Project at depth 1; the minus sign is there because pixel y grows downwards and up_
  // points up.
  const Vec3 direction = forward_ + ((s.x - cx_) / focal_) * right_ + (-(s.y - cy_) / focal_) * up_;
  return {eye_, Unit(direction)};
}

double ViewProjection::UnitsPerPixelAt(Vec3 p) const {
  // The floor keeps the result positive for a point beside or behind the eye.
  return std::max(kNear, Dot(p - eye_, forward_)) / focal_;
}

std::optional<Vec3> OnHorizontalPlane(const Ray& ray, double height) {
  if (std::fabs(ray.direction.z) < 1e-9) return std::nullopt;
  const double k = (height - ray.origin.z) / ray.direction.z;
  if (!(k > 0)) return std::nullopt;
  return ray.origin + k * ray.direction;
}

}  // namespace tavrik
