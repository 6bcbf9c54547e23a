#include "common/fixed_thumb_scroll_bar.h"

#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionSlider>

namespace tavrik {
namespace {

// Exposes the options the scroll bar paints and hit-tests with.
struct Probe : FixedThumbScrollBar {
  using FixedThumbScrollBar::FixedThumbScrollBar;
  QRect Thumb() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  }
};

TEST(FixedThumbScrollBar, AnyPageStepDrawsTheSameThumb) {
  Probe bar(Qt::Horizontal);
  bar.resize(160, 17);
  bar.setRange(-15, 15);
  bar.setValue(6);
  const QRect small = bar.Thumb();
  bar.setPageStep(32767);
  EXPECT_EQ(bar.pageStep(), 32767);  // a click in the track still moves by the whole step
  EXPECT_EQ(bar.Thumb(), small);     // and the thumb still shows where the value stands
  EXPECT_LT(small.width(), 40);
}

}  // namespace
}  // namespace tavrik
