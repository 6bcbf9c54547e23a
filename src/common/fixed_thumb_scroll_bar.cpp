#include "common/fixed_thumb_scroll_bar.h"

#include <QStyleOptionSlider>

namespace tavrik {

// Only what the style draws and hit-tests changes; the slider's own page step stays as set.
void FixedThumbScrollBar::initStyleOption(QStyleOptionSlider* option) const {
  SliderBar::initStyleOption(option);
  option->pageStep = 1;
}

}  // namespace tavrik
