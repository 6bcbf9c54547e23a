#pragma once
// A scroll bar as a value, with the rules of the widget it stands for: the range never runs
// backwards, the value is always clamped into it, and a change is a change only when the value
// really moves. Whoever owns one runs the change handling when a setter returns true.

#include <algorithm>

namespace tavrik {

struct SliderModel {
  // The widget's own defaults.
  int minimum = 0;
  int maximum = 99;
  int singleStep = 1;
  int pageStep = 10;
  int value = 0;

  // Clamped into the range; true when the value changed.
  bool SetValue(int v) {
    const int clamped = std::clamp(v, minimum, maximum);
    if (clamped == value) return false;
    value = clamped;
    return true;
  }
  // A maximum below the minimum becomes the minimum; true when that moved the value.
  bool SetRange(int min, int max) {
    minimum = min;
    maximum = std::max(min, max);
    return SetValue(value);
  }
  bool SetMinimum(int min) { return SetRange(min, std::max(maximum, min)); }
  bool SetMaximum(int max) { return SetRange(std::min(minimum, max), max); }
  bool Contains(int v) const { return v >= minimum && v <= maximum; }

  friend bool operator==(const SliderModel&, const SliderModel&) = default;
};

}  // namespace tavrik
