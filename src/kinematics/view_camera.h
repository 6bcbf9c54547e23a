#pragma once
// The 3D view's camera: an orbit around a point of the body frame, a perspective projection to
// the view's pixels, and the way back from a pixel to a ray for placing feet with the mouse.

#include <optional>

#include "kinematics/vec3.h"

namespace tavrik {

struct Camera {
  double yaw = -60;    // degrees about z; 0 looks from the front (+x), -90 from the robot's right
  double pitch = 25;   // degrees above the body's xy plane
  double distance = 60;
  Vec3 target{0, 0, -5};
};

// The keys 1, 2 and 3: from the front, from the right-hand side (head to the right), from above
// (head up).
Camera FrontView(Camera c);
Camera SideView(Camera c);
Camera TopView(Camera c);

// Turned by a drag of (dx, dy) pixels, zoomed by wheel steps (positive: nearer); kept within
// their bounds.
Camera Orbited(Camera c, double dx, double dy);
Camera Zoomed(Camera c, double steps);

struct ScreenPoint {
  double x = 0, y = 0;
};

struct Ray {
  Vec3 origin, direction;
};

class ViewProjection {
 public:
  ViewProjection(const Camera& camera, double width, double height);

  // Pixels of the view; nullopt for a point behind (or at) the camera.
  std::optional<ScreenPoint> Project(Vec3 p) const;
  // From the camera through a pixel.
  Ray RayThrough(ScreenPoint s) const;
  // How far one pixel reaches at the depth of p.
  double UnitsPerPixelAt(Vec3 p) const;

 private:
  Vec3 eye_, right_, up_, forward_;
  double focal_ = 1, cx_ = 0, cy_ = 0;
};

// Where a ray meets the plane z = height; nullopt when it runs along it or away from it.
std::optional<Vec3> OnHorizontalPlane(const Ray& ray, double height);

}  // namespace tavrik
