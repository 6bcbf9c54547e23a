// Tools > Gait in the program: "Create" adds the cycle as the last sequence, shown and ready for
// Play, in one step of the undo history.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "form_fixture.h"
#include "kinematics/gait_sequence.h"
#include "playback/playback_fixtures.h"
#include "store_setup.h"
#include "tools/gait_window.h"
#include "tools/robot_view.h"
#include "tools/robot_window.h"

namespace tavrik {
namespace {

class Form1GaitTest : public test::FormTest {
 protected:
  GaitWindow& Open() {
    form->mnuGait()->trigger();
    return *form->gaitWindow();
  }
};

TEST_F(Form1GaitTest, CreateAddsTheCycleAsTheLastSequenceShownWithItsWholeRange) {
  SequencerApp& app = form->app();
  test::SetUpStore(app.document(), [](SeqStore& s) { s = test::StoreOf({test::NumberedSequence("creep", 3)}); });
  app.FillSeqCombo();
  app.SetSlider(PoseSliderId(kXHead), 20);  // the head stays where it was put
  app.SetSlider(PoseSliderId(kTorso), 15);  // the torso does not: the cycle was solved without a bend

  GaitWindow& window = Open();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Gait");
  window.createButton()->click();

  const SeqStore& store = app.store();
  ASSERT_EQ(store.SeqCount, 2);
  const SeqRecord& seq = store.Seqs[2];
  EXPECT_EQ(seq.Name.Trimmed(), "creep 2");  // "creep" was taken
  EXPECT_EQ(seq.Description.Trimmed(), GaitDescription(window.parameters()));
  ASSERT_EQ(seq.StepCount, 20);
  EXPECT_EQ(seq.Steps[20].Comment.Trimmed(), "creep 20/20");
  for (int i = 1; i <= 20; ++i) {
    const Pose& generated = window.cycle().poses[static_cast<std::size_t>(i - 1)];
    for (int j = 0; j <= kTorso; ++j) ASSERT_EQ(seq.Steps[i].Values[j], generated.at(j)) << i << ' ' << j;
    EXPECT_EQ(seq.Steps[i].Values[kXHead], 20);
  }
  EXPECT_EQ(form->findChild<QComboBox*>("cbSeq")->currentText(), "creep 2");
  EXPECT_EQ(store.CurSeq, 2);
  EXPECT_EQ(store.CurStep, 1);
  EXPECT_EQ(app.text(Text::txtStartStep), "1");
  EXPECT_EQ(app.text(Text::txtEndStep), "20");
  EXPECT_FALSE(app.document().SeqSaved());

  EXPECT_EQ(form->mnuUndo()->text(), "&Undo Create Gait");
  form->mnuUndo()->trigger();
  EXPECT_EQ(app.store().SeqCount, 1);
}

TEST_F(Form1GaitTest, TheCycleAndThe3DViewFollowLegLengthsChangedInTheIkWindow) {
  SequencerApp& app = form->app();
  GaitWindow& gait = Open();
  form->mnuView3d()->trigger();
  app.Lengths().FemurLength = 6.0f;  // as the IK window's box sets it
  app.Lengths().TibiaLength = 4.4f;
  RobotModel longer;
  longer.femur = 6.0f;
  longer.tibia = 4.4f;
  Open();  // the Gait window shown again, or made active
  const GaitCycle expected = GenerateGait(longer, gait.parameters());
  ASSERT_FALSE(expected.poses.empty()) << expected.error.toStdString();
  ASSERT_EQ(gait.cycle().poses.size(), expected.poses.size());
  for (std::size_t i = 0; i < expected.poses.size(); ++i) {
    EXPECT_EQ(gait.cycle().poses[i].Values(), expected.poses[i].Values()) << i;
  }

  app.SetSlider(PoseSliderId(FemurIndex(LF)), 10);
  const Vec3 drawn = form->robotWindow()->view().points().legs[LF].foot;
  const Vec3 modelled = ForwardKinematics(longer, PoseJointAngles(app.pose())).legs[LF].foot;
  EXPECT_DOUBLE_EQ(drawn.x, modelled.x);
  EXPECT_DOUBLE_EQ(drawn.z, modelled.z);
}

TEST_F(Form1GaitTest, ClosesWithTheMainWindow) {
  GaitWindow& window = Open();
  form->close();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tavrik
