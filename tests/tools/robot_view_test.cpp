#include "tools/robot_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <cmath>

#include "kinematics/leg_reach.h"
#include "tools/robot_window.h"

namespace tavrik {
namespace {

// A window whose joints are the pose here: what it sets, it shows again, as the main window does.
class RobotWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setLeg = [this](int leg, const std::array<int, 3>& degrees) {
      for (int j = 0; j < 3; ++j) {
        sets.push_back({CoxaIndex(leg) + j, degrees[j]});
        pose.at(CoxaIndex(leg) + j) = static_cast<float>(degrees[j]);
      }
      window.ShowPose(pose);
    };
    window.stepValue = [this] { return step; };
    window.show();
  }
  void Crouch() {
    for (int leg = 0; leg < kLegCount; ++leg) {
      pose.at(FemurIndex(leg)) = 30;
      pose.at(TibiaIndex(leg)) = 60;
    }
    window.ShowPose(pose);
  }

  RobotModel model;
  RobotWindow window{model};
  Pose pose;
  int step = 1;
  std::vector<std::pair<int, int>> sets;
};

TEST_F(RobotWindowTest, KeysMoveTheSelectedFootThroughTheModel) {
  Crouch();
  RobotView& view = window.view();
  const Vec3 before = view.points().legs[RF].foot;
  QTest::keyClick(&view, Qt::Key_F);  // LF
  QTest::keyClick(&view, Qt::Key_F);  // RF
  ASSERT_EQ(view.selectedFoot(), RF);
  step = 2;
  QTest::keyClick(&view, Qt::Key_Up);  // forward by the step value
  const LegReach expected = ReachFoot(model, RF, 0, before + Vec3{2, 0, 0});
  ASSERT_TRUE(expected.angles);
  ASSERT_EQ(sets.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(sets[j].first, CoxaIndex(RF) + j);
    EXPECT_EQ(sets[j].second, std::lround((*expected.angles)[j]));
  }
  // The joints take whole degrees: the foot lands near the target.
  const Vec3 after = view.points().legs[RF].foot;
  EXPECT_NEAR(after.x, before.x + 2, 0.3);
  EXPECT_NEAR(after.y, before.y, 0.3);
  EXPECT_NEAR(after.z, before.z, 0.3);
  // The reading names the foot and where it is, for the eye and for a screen reader.
  const QString reading = window.reading()->text();
  EXPECT_TRUE(reading.startsWith(QString("RF foot at %1, ").arg(after.x, 0, 'f', 2))) << reading.toStdString();
  EXPECT_TRUE(reading.contains("margin ")) << reading.toStdString();
  EXPECT_EQ(view.accessibleName(), "3D View");
  EXPECT_EQ(view.accessibleDescription(), reading);
}

TEST_F(RobotWindowTest, AFootThatCannotGoThereStaysAndTheStatusBarSaysWhy) {
  RobotView& view = window.view();
  QTest::keyClick(&view, Qt::Key_F);                // LF, hanging straight down
  QTest::keyClick(&view, Qt::Key_PageDown);         // below a stretched leg
  EXPECT_TRUE(sets.empty());
  EXPECT_EQ(window.statusBar()->currentMessage(), "LF foot out of reach");
  step = 3;
  Crouch();
  QTest::keyClick(&view, Qt::Key_Left);  // sideways past the coxa's 15 degrees
  EXPECT_TRUE(sets.empty());
  EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("LF coxa would be "))
      << window.statusBar()->currentMessage().toStdString();
  step = 1;
  QTest::keyClick(&view, Qt::Key_PageUp);  // and a target it reaches clears the message
  EXPECT_EQ(sets.size(), 3u);
  EXPECT_EQ(window.statusBar()->currentMessage(), "");
}

TEST_F(RobotWindowTest, TheCentreOfMassTakesTheColourOfTheMargin) {
  const auto comColour = [this] {
    RobotView& view = window.view();
    view.SetCamera(TopView(view.camera()));
    QImage image(view.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.Paint(painter);
    const Balance& b = view.balance();
    const ScreenPoint s = *ViewProjection(view.camera(), view.width(), view.height())
                               .Project({b.com.x, b.com.y, b.groundZ});
    return image.pixelColor(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const QColor standing = comColour();  // margin 9.7
  EXPECT_GT(standing.green(), 2 * standing.red()) << standing.name().toStdString();
  pose.at(FemurIndex(LF)) = 90;
  pose.at(TibiaIndex(LF)) = 90;
  pose.at(FemurIndex(RR)) = 90;
  pose.at(TibiaIndex(RR)) = 90;  // two feet, diagonal: margin 0, on their line
  window.ShowPose(pose);
  EXPECT_NEAR(window.view().balance().margin, 0, 1e-9);
  const QColor onTheEdge = comColour();
  EXPECT_GT(onTheEdge.red(), 150) << onTheEdge.name().toStdString();
  EXPECT_GT(onTheEdge.green(), 100) << onTheEdge.name().toStdString();  // amber
  pose.at(FemurIndex(RF)) = 90;
  pose.at(TibiaIndex(RF)) = 90;  // one foot left
  window.ShowPose(pose);
  EXPECT_LT(window.view().balance().margin, 0);
  const QColor outside = comColour();
  EXPECT_GT(outside.red(), 2 * outside.green()) << outside.name().toStdString();
}

}  // namespace
}  // namespace tavrik
