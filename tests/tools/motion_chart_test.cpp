// The motion chart offscreen: its lines, legend, marker and clicks; and the pure data under it.

#include "tools/motion_chart.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <limits>

#include "common/widgets.h"
#include "playback/playback_fixtures.h"
#include "tools/motion_series.h"

namespace tavrik {
namespace {

// Three steps: the LF femur holds the step number, the R ear -10 times it.
SeqRecord Sequence(int steps) {
  // Steps is filled from index 1, so the last step is Steps[steps].
  SeqRecord seq = test::NumberedSequence("Walk", steps);
  for (int p = 1; p <= steps; ++p) seq.Steps[p].Values[kREar] = -10.0f * p;
  return seq;
}

// A point is (step number, value). The NaN in step 2 leaves a gap in the tail's line without
// renumbering step 3, and the span over all servos runs from the ear's -30 to the femur's 3. A
// record without steps gives empty lines and a span of 0 to 0.
TEST(MotionSeries, PointsPerServoSpanAndTheNearestStep) {
  SeqRecord seq = Sequence(3);
  seq.Steps[2].Values[kTail] = std::numeric_limits<float>::quiet_NaN();
  const auto points = MotionPoints(seq);
  EXPECT_EQ(points[FemurIndex(LF)], std::vector<QPointF>({{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(points[kTail], std::vector<QPointF>({{1, 0}, {3, 0}}));  // no point for a value that is no number
  EXPECT_EQ(AngleSpan(points), std::make_pair(-30.0, 3.0));
  EXPECT_TRUE(MotionPoints(SeqRecord{})[0].empty());
  EXPECT_EQ(AngleSpan(MotionPoints(SeqRecord{})), std::make_pair(0.0, 0.0));

  // A position off either end is held to the first or last step, so 0.2 gives 1 and 9 gives 3.
  // Zero means no step: there are none, or x is NaN.
  const struct {
    double x;
    int steps;
    int step;
  } cases[] = {{1.4, 3, 1}, {1.6, 3, 2}, {0.2, 3, 1}, {9, 3, 3}, {2, 0, 0}, {NAN, 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(StepNearest(c.x, c.steps), c.step) << c.x;

  // Legs apart, the rest together.
  EXPECT_EQ(ServoGroup(CoxaIndex(LF)), 0);
  EXPECT_EQ(ServoGroup(TibiaIndex(LR)), 3);
  EXPECT_EQ(ServoGroup(kTorso), 4);
  EXPECT_EQ(ServoGroup(kREar), 4);
}

// The expected steps are the span divided by 8, rounded up to 1, 2 or 5 times a power of ten; both
// ends then move outwards to multiples of it. For -31 to 4, 35 / 8 = 4.375 becomes 5, giving -35
// to 5.
TEST(MotionSeries, AxesGoOnRoundNumbers) {
  const struct {
    double low, high;
    NiceAxis axis;
  } cases[] = {
      {-31, 4, {-35, 5, 5}},      // not -36 .. 9 in steps of 6.3
      {0, 0, {0, 0.2, 0.2}},      // nothing to show: one step
      {-1, 1, {-1, 1, 0.5}},
      {-91, 136, {-100, 150, 50}},
      {2.5, 2.6, {2.5, 2.6, 0.02}},
  };
  for (const auto& c : cases) {
    const NiceAxis a = RoundAxis(c.low, c.high, 8);
    EXPECT_NEAR(a.min, c.axis.min, 1e-9) << c.low << " " << c.high;
    EXPECT_NEAR(a.max, c.axis.max, 1e-9) << c.low << " " << c.high;
    EXPECT_NEAR(a.step, c.axis.step, 1e-9) << c.low << " " << c.high;
  }
}

// Size is cut before position matters: a width of 2000 becomes 1280 and leaves x = 0 as the one
// place that fits. A window that fits in size is only shifted, as in 1280 - 900 = 380 and 1024 -
// 600 = 424.
TEST(OpenOnScreen, AWindowTooLargeOrTooLowIsMovedAndCutToTheFreeArea) {
  const QRect screen(0, 0, 1280, 1024);
  EXPECT_EQ(PlaceWithin(QRect(100, 100, 800, 600), screen), QRect(100, 100, 800, 600));
  EXPECT_EQ(PlaceWithin(QRect(700, 600, 900, 600), screen), QRect(380, 424, 900, 600));  // in from the corner
  EXPECT_EQ(PlaceWithin(QRect(-50, -20, 2000, 500), screen), QRect(0, 0, 1280, 500));
}

class MotionChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart.ShowSequence(Sequence(3));
    chart.show();
    // Clicks and mapped positions need a laid-out window. A failed assertion here keeps the test
    // body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  }
  // A line series has a single legend entry, so the front one is the servo's.
  QLegendMarker* Entry(int servo) { return chart.chart()->legend()->markers(chart.servoSeries(servo)).front(); }

  MotionChart chart;
};

TEST_F(MotionChartTest, OneLinePerServoNamedAndColouredByLeg) {
  for (int i = 0; i < kServoCount; ++i) {
    EXPECT_EQ(chart.servoSeries(i)->name(), kServos[i].name);
    EXPECT_EQ(chart.servoSeries(i)->count(), 3) << i;
  }
  EXPECT_EQ(chart.servoSeries(kREar)->at(2), QPointF(3, -30));
  // The legend lists the 18 servos and not the marker.
  int shown = 0;
  // markers() returns hidden entries as well, so visibility has to be counted rather than the
  // list's size.
  for (QLegendMarker* entry : chart.chart()->legend()->markers()) shown += entry->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, kServoCount);
  // Hue leaves out lightness and saturation, so joints of one leg can share it and still differ in
  // colour.
  const auto hue = [&](int servo) { return chart.servoSeries(servo)->pen().color().hslHue(); };
  EXPECT_EQ(hue(CoxaIndex(RF)), hue(TibiaIndex(RF)));
  EXPECT_NE(hue(CoxaIndex(RF)), hue(CoxaIndex(LF)));
  EXPECT_NE(chart.servoSeries(CoxaIndex(RF))->pen().color(), chart.servoSeries(FemurIndex(RF))->pen().color());
}

TEST_F(MotionChartTest, NoTwoLinesLookAlikeAndTheYAxisIsRound) {
  for (int i = 0; i < kServoCount; ++i) {
    for (int j = i + 1; j < kServoCount; ++j) {
      const QPen a = chart.servoSeries(i)->pen(), b = chart.servoSeries(j)->pen();
      // Two lines may share a colour as long as their pen styles differ, and the other way round.
      EXPECT_FALSE(a.color() == b.color() && a.style() == b.style()) << i << " " << j;
    }
  }
  auto* y = static_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).front());
  EXPECT_EQ(std::fmod(y->tickInterval(), 1.0), 0.0);
  // For a negative minimum on a tick, fmod gives -0.0, which still compares equal to 0.0.
  EXPECT_EQ(std::fmod(y->min(), y->tickInterval()), 0.0);
}

TEST_F(MotionChartTest, TheLinesListSwitchesLinesFromTheKeyboardAndFollowsTheLegend) {
  QListWidget* lines = chart.lines();
  ASSERT_EQ(lines->count(), kServoCount);
  EXPECT_EQ(lines->accessibleName(), "Lines shown");
  EXPECT_EQ(lines->item(kTail)->text(), kServos[kTail].name);
  lines->setFocus();
  // Space acts on the current row, so focus alone would not pick the tail; rows are in servo
  // order.
  lines->setCurrentRow(kTail);
  QTest::keyClick(lines, Qt::Key_Space);  // a list's check box toggles with Space
  EXPECT_FALSE(chart.servoSeries(kTail)->isVisible());
  // Emitting the signal stands in for a click, with no need to find the entry's place on screen.
  emit Entry(kTail)->clicked();  // the legend, with the mouse
  EXPECT_TRUE(chart.servoSeries(kTail)->isVisible());
  EXPECT_EQ(lines->item(kTail)->checkState(), Qt::Checked);
}

TEST_F(MotionChartTest, TheLegendSwitchesALineOffAndOnAgain) {
  emit Entry(kTail)->clicked();
  EXPECT_FALSE(chart.servoSeries(kTail)->isVisible());
  // Qt Charts hides a legend entry together with its series, so the chart has to show the entry
  // again.
  EXPECT_TRUE(Entry(kTail)->isVisible());  // still there to switch it back on
  EXPECT_TRUE(chart.servoSeries(kTorso)->isVisible());
  emit Entry(kTail)->clicked();
  EXPECT_TRUE(chart.servoSeries(kTail)->isVisible());
}

TEST_F(MotionChartTest, TheMarkerFollowsTheCurrentStepAndTheEdits) {
  chart.ShowCurrentStep(2);
  // The marker is a vertical line of two points, both at the step's x; step 0 empties it.
  ASSERT_EQ(chart.marker()->count(), 2);
  EXPECT_EQ(chart.marker()->at(0).x(), 2);
  EXPECT_LT(chart.marker()->at(0).y(), -30);  // across every line
  EXPECT_GT(chart.marker()->at(1).y(), 3);
  chart.ShowCurrentStep(0);
  EXPECT_EQ(chart.marker()->count(), 0);
  chart.ShowCurrentStep(3);
  chart.ShowSequence(Sequence(2));  // the step under the marker was deleted
  EXPECT_EQ(chart.marker()->count(), 0);
  EXPECT_EQ(chart.servoSeries(0)->count(), 2);
  // Step 3 was remembered while only two steps existed, so the marker returns without another
  // ShowCurrentStep call.
  chart.ShowSequence(Sequence(4));
  EXPECT_EQ(chart.marker()->at(0).x(), 3);
}

TEST_F(MotionChartTest, AClickPicksTheNearestStep) {
  std::vector<int> clicked;
  chart.stepClicked = [&](int position) { clicked.push_back(position); };
  QChart* c = chart.chart();
  for (double x : {2.0, 2.4, 2.6, 1.0}) {
    // The y of 0 lies inside the plotted range, so the click lands in the plot. 2.4 and 2.6 sit
    // either side of the 2.5 boundary, far enough away for rounding to whole pixels not to change
    // the step.
    const QPointF at = c->mapToPosition(QPointF(x, 0), chart.servoSeries(0));
    QTest::mouseClick(chart.view()->viewport(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
  }
  EXPECT_EQ(clicked, std::vector<int>({2, 2, 3, 1}));
  // Outside the plot (on the legend) nothing is picked.
  QTest::mouseClick(chart.view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(chart.view()->viewport()->width() - 2, 2));
  // The count is still the four clicks made inside the plot.
  EXPECT_EQ(clicked.size(), 4u);
}

}  // namespace
}  // namespace tavrik
