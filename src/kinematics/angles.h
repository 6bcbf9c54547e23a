#pragma once
// Degrees and radians, with the constants the IK calculator has always used (its results keep
// their digits); the robot model converts with the same ones.

namespace tavrik {

inline constexpr double kIkPi = 3.14159265358979;
inline constexpr double kDegreesToRadians = 0.0174532925199433;
inline constexpr double kRadiansToDegrees = 57.2957795130823;

inline double Radians(double degrees) { return degrees * kDegreesToRadians; }
inline double Degrees(double radians) { return radians * kRadiansToDegrees; }

}  // namespace tavrik
