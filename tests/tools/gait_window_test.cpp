// Tools > Gait on its own: the parameters generate a cycle at once, a failing set says why and
// holds "Create" back, and the preview walks the cycle at the pace it is given, even when that
// changes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "kinematics/robot_model.h"
#include "tools/gait_window.h"
#include "tools/robot_view.h"

namespace tavrik {
namespace {

class GaitWindowTest : public ::testing::Test {
 protected:
  RobotModel model;
  GaitWindow window{model};
  template <typename Box>
  Box* Find(const char* name) {
    auto* box = window.findChild<Box*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
  }
};

TEST_F(GaitWindowTest, OpensOnAWorkingCreepAndSaysWhyAParameterSetFails) {
  EXPECT_EQ(window.parameters().kind, GaitKind::Creep);
  EXPECT_EQ(window.result()->text(), "20 steps, smallest margin 1.47");
  EXPECT_TRUE(window.createButton()->isEnabled());

  Find<QDoubleSpinBox>("spnMargin")->setValue(5);
  EXPECT_EQ(window.result()->text(), "sample 4: margin 1.47 < 5");
  EXPECT_FALSE(window.createButton()->isEnabled());
  Find<QDoubleSpinBox>("spnMargin")->setValue(0.5);
  EXPECT_TRUE(window.createButton()->isEnabled());

  Find<QDoubleSpinBox>("spnHeight")->setValue(11);
  EXPECT_EQ(window.result()->text(), "sample 1: LF out of reach");
  EXPECT_FALSE(window.createButton()->isEnabled());
}

TEST_F(GaitWindowTest, ChoosingAGaitLoadsItsParametersAndCreateHandsOverTheCycle) {
  Find<QDoubleSpinBox>("spnHeight")->setValue(7.5);
  Find<QComboBox>("cbGaitKind")->setCurrentText("trot");
  const GaitParameters trot = DefaultGait(GaitKind::Trot);
  EXPECT_EQ(window.parameters().stride, trot.stride);
  EXPECT_EQ(window.parameters().height, trot.height);
  EXPECT_EQ(Find<QSpinBox>("spnSamples")->value(), trot.samples);
  EXPECT_FALSE(Find<QDoubleSpinBox>("spnMargin")->isEnabled());  // the trot has no margin to keep
  EXPECT_EQ(window.result()->text(), "16 steps");

  Find<QDoubleSpinBox>("spnStride")->setValue(-2);
  GaitParameters handed;
  std::size_t poses = 0;
  window.create = [&](const GaitParameters& p, const GaitCycle& cycle) {
    handed = p;
    poses = cycle.poses.size();
    return true;
  };
  QTest::mouseClick(window.createButton(), Qt::LeftButton);
  EXPECT_EQ(handed.kind, GaitKind::Trot);
  EXPECT_EQ(handed.stride, -2);
  EXPECT_EQ(poses, 16u);
  EXPECT_EQ(window.cycle().poses.size(), 16u);
}

TEST_F(GaitWindowTest, ThePreviewWalksTheCycleRoundAndStopsWhenHidden) {
  window.stepMilliseconds = [] { return 20; };
  window.show();
  const GaitCycle& cycle = window.cycle();
  ASSERT_EQ(cycle.poses.size(), 20u);
  // Forward round the whole cycle and on into the next: after the last sample comes the first.
  int advanced = 0, last = window.previewSample();
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        const int now = window.previewSample();
        advanced += (now - last + 20) % 20;
        last = now;
        return advanced > 20;
      }(),
      20000);
  const JointAngles shown = window.preview().angles();
  for (int j = 0; j < 12; ++j) EXPECT_FLOAT_EQ(shown[j], cycle.poses[static_cast<std::size_t>(last)].at(j)) << j;
  // "SSC Time" changed while the preview runs: the next step takes the new pace.
  window.stepMilliseconds = [] { return 35; };
  auto* timer = window.findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  QTRY_COMPARE_WITH_TIMEOUT(timer->interval(), 35, 5000);
  window.hide();
  const int stopped = window.previewSample();
  QTest::qWait(100);
  EXPECT_EQ(window.previewSample(), stopped);
}

}  // namespace
}  // namespace tavrik
