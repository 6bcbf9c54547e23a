#pragma once
// Points and the two rotations of the robot model (angles in degrees).

#include <cmath>

#include "kinematics/angles.h"

namespace tavrik {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }


// About the x axis, y towards z.
inline Vec3 RotateX(double degrees, Vec3 p) {
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

// About the y axis, z towards x: (x, y, z) to (x cos a + z sin a, y, -x sin a + z cos a).
inline Vec3 RotateY(double degrees, Vec3 p) {
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

}  // namespace tavrik
