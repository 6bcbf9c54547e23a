#include "common/slider_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace tavrik {
namespace {

// Every key moves the value the way the on-screen arrow on that side does: towards the larger
// value on the right of a horizontal bar and at the bottom of a vertical one.
TEST(SliderBar, KeysMoveTheValueTheWayTheArrowsOnTheScreenDo) {
  const struct {
    Qt::Orientation orientation;
    Qt::Key key;
    int moved;  // from 0, single step 2, page step 10, range -50..50
  } cases[] = {
      {Qt::Horizontal, Qt::Key_Right, 2},     {Qt::Horizontal, Qt::Key_Left, -2},
      {Qt::Horizontal, Qt::Key_Up, 2},        {Qt::Horizontal, Qt::Key_Down, -2},
      {Qt::Horizontal, Qt::Key_PageUp, 10},   {Qt::Horizontal, Qt::Key_PageDown, -10},
      {Qt::Horizontal, Qt::Key_Home, -50},    {Qt::Horizontal, Qt::Key_End, 50},
      {Qt::Vertical, Qt::Key_Down, 2},        {Qt::Vertical, Qt::Key_Up, -2},
      {Qt::Vertical, Qt::Key_PageDown, 10},   {Qt::Vertical, Qt::Key_PageUp, -10},
      {Qt::Vertical, Qt::Key_Home, -50},      {Qt::Vertical, Qt::Key_End, 50},
      {Qt::Horizontal, Qt::Key_Tab, 0},       {Qt::Vertical, Qt::Key_A, 0},
  };
  for (const auto& c : cases) {
    SliderBar bar(c.orientation);
    bar.setRange(-50, 50);
    bar.setSingleStep(2);
    bar.setPageStep(10);
    bar.setValue(0);
    QTest::keyClick(&bar, c.key);
    EXPECT_EQ(bar.value(), c.moved) << c.orientation << " key " << c.key;
  }
}

TEST(SliderBar, AMirroredHorizontalBarTurnsTheSideKeysRound) {
  SliderBar bar(Qt::Horizontal);
  bar.setLayoutDirection(Qt::RightToLeft);
  bar.setRange(-5, 5);
  QTest::keyClick(&bar, Qt::Key_Left);
  EXPECT_EQ(bar.value(), 1);
  QTest::keyClick(&bar, Qt::Key_Right);
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(bar.value(), -1);
}

TEST(SliderBar, TakesTheFocusButLeavesTheWheelToItsParent) {
  QWidget parent;
  auto* bar = new SliderBar(Qt::Horizontal, &parent);
  bar->setRange(-5, 5);
  EXPECT_EQ(bar->focusPolicy(), Qt::StrongFocus);
  const QPointF at(2, 2);
  QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &wheel);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(wheel.isAccepted());
}

}  // namespace
}  // namespace tavrik
