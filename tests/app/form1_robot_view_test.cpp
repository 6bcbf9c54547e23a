// The 3D view as part of the program: it follows every pose change at once, and a foot placed in
// it moves the leg's sliders as a slider drag would.

#include <gtest/gtest.h>

#include <QAction>
#include <QStatusBar>
#include <cmath>

#include "form_fixture.h"
#include "store_setup.h"
#include "kinematics/leg_reach.h"
#include "playback/playback_fixtures.h"
#include "tools/robot_view.h"
#include "tools/robot_window.h"

namespace tavrik {
namespace {

class Form1RobotViewTest : public test::FormTest {
 protected:
  // Triggering the menu entry makes or shows the window before the pointer is followed, so
  // Shown(), which follows the same pointer, needs an Open() earlier in the test.
  RobotWindow& Open() {
    form->mnuView3d()->trigger();
    return *form->robotWindow();
  }
  double Shown(int logical) { return form->robotWindow()->view().angles()[logical]; }
};

TEST_F(Form1RobotViewTest, FollowsSlidersEditsAndRowClicksInTheSameTurn) {
  RobotWindow& window = Open();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "3D View");
  SequencerApp& app = form->app();

  app.SetSlider(PoseSliderId(FemurIndex(LF)), 30);
  EXPECT_EQ(Shown(FemurIndex(LF)), 30);
  app.SetSlider(PoseSliderId(kTorso), -12);
  EXPECT_EQ(Shown(kTorso), -12);
  // The copy carries the 30 set above over to the RF femur, and the view has it with no event loop
  // run between the call and the check.
  app.EditCommand(9);  // "RF = LF"
  EXPECT_EQ(Shown(FemurIndex(RF)), 30);
  app.EditCommand(6);  // "Reset"
  for (int i = 0; i < kModelJointCount; ++i) EXPECT_EQ(Shown(i), 0) << i;

  test::SetUpStore(app.document(), [](SeqStore& s) { s = test::StoreOf({test::NumberedSequence("Walk", 4)}); });
  app.FillSeqCombo();
  app.StepRowClicked(2, true);  // step 3: LF femur 3
  EXPECT_EQ(Shown(FemurIndex(LF)), 3);
}

TEST_F(Form1RobotViewTest, AFootPlacedMovesTheLegsSlidersAndValueBoxes) {
  SequencerApp& app = form->app();
  // Bending the leg to 30 and 60 first starts it away from the neutral pose; the target is then a
  // small step from where the view itself places the foot.
  for (int i : {FemurIndex(LR), TibiaIndex(LR)}) app.SetSlider(PoseSliderId(i), i == FemurIndex(LR) ? 30 : 60);
  RobotWindow& window = Open();
  const Vec3 target = window.view().points().legs[LR].foot + Vec3{-1, 0.5, 0.5};
  const LegReach expected = ReachFoot(app.settings().robot, LR, 0, target);
  ASSERT_TRUE(expected.angles);
  window.PlaceFoot(LR, target);
  for (int j = 0; j < 3; ++j) {
    const int logical = CoxaIndex(LR) + j;
    // The solver's angles can be fractions while slider, box and view are set to whole degrees, so
    // all three are compared after rounding: 30.6 would have to show as 31.
    const long value = std::lround((*expected.angles)[j]);
    EXPECT_EQ(app.JointValue(logical), value) << logical;
    EXPECT_EQ(app.text(ValueBoxId(logical)), QString::number(value)) << logical;
    EXPECT_EQ(Shown(logical), value) << logical;
  }
  // Out of reach: nothing moves.
  window.PlaceFoot(LR, target + Vec3{-20, 0, 0});
  // The femur keeps the rounded angle of the first placement, so a refused target leaves the last
  // good pose standing.
  EXPECT_EQ(app.JointValue(FemurIndex(LR)), std::lround((*expected.angles)[1]));
  EXPECT_EQ(window.statusBar()->currentMessage(), "LR foot out of reach");
}

TEST_F(Form1RobotViewTest, OpensOnceReopensWhereItWasAndClosesWithTheMainWindow) {
  RobotWindow& window = Open();
  window.move(140, 90);
  const QPoint placed = window.pos();
  window.close();
  // Closing hides the window without destroying it, so a pose set meanwhile must show on
  // reopening, in the same object at the same place.
  form->app().SetSlider(PoseSliderId(TibiaIndex(RR)), 20);  // while closed
  EXPECT_EQ(&Open(), &window);
  EXPECT_EQ(window.pos(), placed);
  EXPECT_EQ(Shown(TibiaIndex(RR)), 20);
  form->close();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tavrik
