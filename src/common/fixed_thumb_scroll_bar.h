#pragma once
// A scroll bar whose thumb keeps one size whatever its page step: a page step sets how far a click
// in the track moves the value, and a large one must not swell the thumb until it fills the track
// and no longer shows where the value stands.

#include "common/slider_bar.h"

namespace tavrik {

class FixedThumbScrollBar : public SliderBar {
  Q_OBJECT
 public:
  using SliderBar::SliderBar;

 protected:
  void initStyleOption(QStyleOptionSlider* option) const override;
};

}  // namespace tavrik
