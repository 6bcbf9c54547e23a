#pragma once
// Window coordinates are kept in twips (1/1440 inch) in the logic; widgets convert once.

#include <cmath>

namespace tavrik {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPixelAt96Dpi = 15.0;

// Twips per pixel for a screen of the given logical dots per inch (15 at 96 dpi).
inline double TwipsPerPixel(double logicalDpi) {
  return logicalDpi > 0 ? kTwipsPerInch / logicalDpi : kTwipsPerPixelAt96Dpi;
}

inline int TwipsToPixels(double twips, double twipsPerPixel) {
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline double PixelsToTwips(double pixels, double twipsPerPixel) { return pixels * twipsPerPixel; }

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A rectangle given relative to a region's top-left corner, in the region's coordinates.
constexpr TwipsRect Within(const TwipsRect& region, int left, int top, int width, int height) {
  return {region.left + left, region.top + top, width, height};
}

}  // namespace tavrik
