// The playback controls of the main window and its Play button, with real widgets.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "playback/fseq.h"
#include "playback/playback_window_fixture.h"
#include "spoken.h"
#include "store_setup.h"

namespace tavrik {
namespace {

// Sequence 1 has five numbered steps and sequence 2 has none, so one store serves both the range
// tests and the case without steps. A test can tell from the sliders and labels which step was
// taken last.
class PlaybackControlsTest : public test::PlaybackWindowTest {
 protected:
  void SetUp() override {
    PlaybackWindowTest::SetUp();
    UseStore(test::StoreOf({test::NumberedSequence("Walk", 5), SeqRecord{}}));
    // A click on a disabled QPushButton does nothing, so the button is enabled before a test
    // clicks it.
    form->cmdAction(static_cast<int>(Command::Play))->setEnabled(true);
  }
  PlaybackPanel& panel() { return form->playback(); }
};

TEST_F(PlaybackControlsTest, PlayRunsFromTheCurrentStepToTheEndStep) {
  form->app().document().SetCurStep(2);
  // The range is steps 2 to 4 of 5, and the label counts against the end of the range, not the
  // number of steps, so the last one reads "4 / 4".
  panel().HScroll8->setValue(4);
  form->cmdAction(static_cast<int>(Command::Play))->click();
  EXPECT_EQ(panel().lblStep->text(), "4 / 4");
  EXPECT_EQ(test::SpokenName(panel().lblStep), "4 / 4");
  EXPECT_EQ(test::SpokenDescription(panel().lblStep), "Step playing");
  EXPECT_EQ(form->txtComment()->text(), "step 4");
  EXPECT_EQ(sliders[FemurIndex(LF)]->value(), 4);
  EXPECT_EQ(form->app().pose().FemurAngle[LF], 4.0f);
  EXPECT_TRUE(sends.empty());
  EXPECT_TRUE(platform.sleeps.empty());

  form->app().SetText(Text::txtssctime, "250");
  panel().ckExec->setChecked(true);
  form->cmdAction(static_cast<int>(Command::Play))->click();
  ASSERT_EQ(sends.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(sends[k].label, QString("%1 / 4").arg(k + 2));
    EXPECT_EQ(sends[k].moveTime, 250);
    // Each step waits out its move time before the next is sent, so with 250 the sends fall at 0,
    // 250 and 500. The last step waits too, which brings the clock to 750.
    EXPECT_EQ(sends[k].at, 250 * k);
  }
  EXPECT_EQ(platform.now, 750);
  EXPECT_EQ(form->app().store().CurStep, 2);  // a playback changes neither the store nor the range
  EXPECT_EQ(form->app().EndStep(), 4);
}

TEST_F(PlaybackControlsTest, LoopAndLoopCountRepeatTheRange) {
  form->app().document().SetCurStep(1);
  panel().HScroll8->setValue(2);
  // Two steps in the range times three passes give the 6 sends below.
  panel().VScrLoop->setValue(3);
  EXPECT_EQ(panel().txtLoop->text(), "3");
  panel().ckLoop->setChecked(true);
  panel().ckExec->setChecked(true);
  form->cmdAction(static_cast<int>(Command::Play))->click();
  EXPECT_EQ(sends.size(), 6u);
  EXPECT_TRUE(panel().ckLoop->isChecked());  // the box is read, not changed
}

TEST_F(PlaybackControlsTest, EndSliderStaysWithinTheSteps) {
  const struct {
    int set;
    int shown;
  } cases[] = {{9, 5}, {0, 1}, {3, 3}, {32767, 5}};
  // The text box and EndStep() must follow the corrected value, not the one set: 9 falls back to 5
  // and 0 rises to 1.
  for (const auto& c : cases) {
    panel().HScroll8->setValue(c.set);
    EXPECT_EQ(panel().HScroll8->value(), c.shown) << c.set;
    EXPECT_EQ(panel().txtEndStep->text(), QString::number(c.shown)) << c.set;
    EXPECT_EQ(form->app().EndStep(), c.shown) << c.set;
  }
  // A sequence without steps: the slider shows 0 and the handling ends.
  form->app().document().SetCurSeq(2);
  panel().HScroll8->setValue(7);
  // Without steps the slider rests at 0 instead of the usual lowest value 1, as there is no step 1
  // to stand on.
  EXPECT_EQ(panel().HScroll8->value(), 0);
  EXPECT_EQ(panel().txtEndStep->text(), "0");
  EXPECT_EQ(form->app().EndStep(), 0);
}

TEST_F(PlaybackControlsTest, StartSliderReturnsToTheStepCount) {
  // Filling the list set it to 1, which came back as the step count.
  EXPECT_EQ(panel().HScroll5->value(), 5);
  EXPECT_EQ(panel().txtStartStep->text(), "5");
  form->app().document().SetCurStep(3);
  for (int v : {2, 99, 0}) {
    panel().HScroll5->setValue(v);
    EXPECT_EQ(panel().HScroll5->value(), 5) << v;
    EXPECT_EQ(panel().txtStartStep->text(), "5") << v;
  }
  // The start slider does not drive the playback range: the store's current step is still 3 after
  // the three attempts.
  EXPECT_EQ(form->app().store().CurStep, 3);
  EXPECT_EQ(form->app().StartStep(), 1);

  // A sequence of more than 99 steps: the slider still stands on its count.
  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.Seqs[1].Steps.resize(3002); });
  // Steps has 3002 slots because slot 0 is the spare, which leaves 3001 real steps to match
  // StepCount.
  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.Seqs[1].StepCount = 3001; });
  panel().HScroll5->setValue(1);
  EXPECT_EQ(panel().HScroll5->value(), 3001);
  EXPECT_EQ(panel().txtStartStep->text(), "3001");
}

TEST_F(PlaybackControlsTest, AValueOutsideItsSliderEndsThePlaybackThere) {
  // 95 lies above the ear slider's limit of 90. The valid 30 in step 2 leaves a value on the
  // slider that shows whether step 3 changed it.
  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.Seqs[1].Steps[3].Values[kLEar] = 95.0f; });
  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.Seqs[1].Steps[2].Values[kLEar] = 30.0f; });
  form->app().document().SetCurStep(1);
  panel().HScroll8->setValue(5);
  panel().ckExec->setChecked(true);
  form->cmdAction(static_cast<int>(Command::Play))->click();
  EXPECT_EQ(sends.size(), 2u);
  EXPECT_EQ(panel().lblStep->text(), "3 / 5");
  EXPECT_EQ(sliders[kLEar]->value(), 30);  // not clamped to 90
  // The pose takes the value although the slider refuses it, so after the stop the two disagree:
  // 95 in the pose, 30 on the slider from step 2.
  EXPECT_EQ(form->app().pose().LEarAngle, 95.0f);
  EXPECT_EQ(sliders[FemurIndex(LF)]->value(), 3);  // the servos before it took step 3
}

TEST_F(PlaybackControlsTest, ClosingTheMainWindowDuringAPlaybackStopsIt) {
  form->mnuSeqTop_Click();
  form->app().document().SetCurStep(1);
  panel().HScroll8->setValue(5);
  panel().ckLoop->setChecked(true);
  panel().txtLoop->setText("0");
  panel().ckExec->setChecked(true);
  platform.onDoEvents = [&] {
    // A loop count of 0 never matches a number of passes, so the close is what ends this playback.
    // It comes in after two sends, and no third step follows.
    if (platform.doEventsCalls == 2) form->close();
  };
  form->cmdAction(static_cast<int>(Command::Play))->click();
  EXPECT_EQ(sends.size(), 2u);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->sequencerWindow()->isVisible());
  EXPECT_TRUE(form->app().IsClosing());
  form->show();
  EXPECT_FALSE(form->app().IsClosing());
}

TEST_F(PlaybackControlsTest, AnEndlessLoopOnScreenOnlyStopsWithEscape) {
  form->app().document().SetCurStep(1);
  panel().HScroll8->setValue(5);
  panel().ckLoop->setChecked(true);
  panel().txtLoop->setText("abc");
  platform.escapeAfterChecks = 14;  // third pass: a check at each of its 5 steps and one at its end
  form->cmdAction(static_cast<int>(Command::Play))->click();
  // Two full passes make 12 checks, so the 14th falls in the third pass; 12 plus its 5 step checks
  // is 17.
  EXPECT_EQ(platform.escapeChecks, 17);  // the third pass still ends
  EXPECT_EQ(platform.doEventsCalls, 2);  // once between passes, so a close request gets in
}

TEST_F(PlaybackControlsTest, DemoPlaysItsShowWithSendingOrSaysWhatIsMissing) {
  SeqStore store = test::StoreOf({});
  const int steps[] = {7, 26, 1, 1, 6, 7, 15, 1, 1, 1, 1, 20};
  for (int i = 0; i < 12; ++i) store.Seqs.push_back(test::NumberedSequence("S" + std::to_string(i + 1), steps[i]));
  // push_back leaves SeqCount at the 0 that StoreOf({}) set, so it is set by hand.
  store.SeqCount = 12;
  UseStore(store);
  form->app().EditCommand(12);
  // One sequence that is too short keeps the whole show from starting, even though it would be
  // sent in parts.
  EXPECT_TRUE(sends.empty());
  EXPECT_EQ(platform.errors, QStringList({"Demo needs 26 steps in sequence 12 \"S12\"; it has 20."}));

  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.Seqs[12] = test::NumberedSequence("S12", 26); });
  form->app().EditCommand(12);
  ASSERT_EQ(sends.size(), 259u);
  EXPECT_EQ(sends.front().seq, 12);
  EXPECT_EQ(sends.front().label, "1 / 26");
  // Sequence 12 fills sends 0 to 25 with its 26 steps, so index 26 is the first step of the next
  // part, sequence 1.
  EXPECT_EQ(sends[26].seq, 1);
  EXPECT_EQ(sends[26].label, "1 / 7");
  EXPECT_EQ(sends.back().label, "1 / 1");
  EXPECT_EQ(form->cbSeq()->currentIndex(), 11);
  EXPECT_EQ(platform.errors.size(), 1);
}

// The real event loop: a close request that arrives between two sent steps ends the endless
// playback, and the application's loop then ends as after any closing.
TEST(PlaybackInTheEventLoop, ClosingDuringAnEndlessSendingLoopEndsTheProgram) {
  QTemporaryDir folder;
  test::FakePlatform platform;
  platform.programFolder = folder.path();
  // The playback runs inside the click, so the queued close can only get in if DoEvents handles
  // the real event queue; otherwise the endless loop would never return.
  platform.onDoEvents = [] { QCoreApplication::processEvents(); };
  Form1 form(platform);
  form.app().SetText(Text::txtssctime, "1");
  test::SetUpStore(form.app().document(), [&](SeqStore& s) { s = test::StoreOf({test::NumberedSequence("Walk", 3)}); });
  form.app().FillSeqCombo();
  form.app().document().SetCurStep(1);
  form.playback().HScroll8->setValue(3);
  form.playback().ckLoop->setChecked(true);
  form.playback().txtLoop->setText("0");
  form.playback().ckExec->setChecked(true);
  int sent = 0;
  QObject::connect(&form.app().link(), &RobotLink::sending, [&](const QByteArray&, int) {
    // The close is queued, so it runs when the playback next handles events and not inside the
    // signal. With 3 steps a pass, the fifth send is step 2 of the second pass.
    if (++sent == 5) QMetaObject::invokeMethod(&form, &Form1::close, Qt::QueuedConnection);
  });
  form.show();
  // The queued click fires once exec() is running, by which time the button is enabled.
  QMetaObject::invokeMethod(form.cmdAction(static_cast<int>(Command::Play)), &QPushButton::click, Qt::QueuedConnection);
  form.cmdAction(static_cast<int>(Command::Play))->setEnabled(true);
  QApplication::exec();
  EXPECT_EQ(sent, 5);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace tavrik
