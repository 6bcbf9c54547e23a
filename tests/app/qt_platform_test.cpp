// The desktop platform's Escape check with real key events: a press between two checks counts
// once, and a looping playback ends on it.

#include "app/qt_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "playback/playback_fixtures.h"
#include "playback/step_player.h"

namespace tavrik {
namespace {

// Plays on screen only, with the real platform; counts the steps shown.
class ScreenHost : public PlaybackHost {
 public:
  explicit ScreenHost(Platform& platform) : platform_(platform) {}
  const SeqStore& Store() override { return store_; }
  Pose& PoseVariables() override { return pose_; }
  bool SetSlider(int, int) override { return true; }
  void ShowStepLabel(const QString&) override { ++steps; }
  void ShowComment(const QString&) override {}
  QString LoopText() override { return "0"; }
  int16_t MoveTime() override { return 0; }
  void ConvertPose() override {}
  void SendPose(int16_t) override {}
  PulseOutputs PulsesOf(const Pose&) override { return {}; }
  void SendCommand(const std::string&, int) override {}
  void WaitForLink() override {}
  Platform& platform() override { return platform_; }
  bool Closing() override { return steps > 40; }  // a loop the press did not end

  int steps = 0;

 private:
  Platform& platform_;
  SeqStore store_ = test::StoreOf({test::NumberedSequence("Walk", 3)});
  Pose pose_;
};

void PostEscapeClick(QObject* target) {
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

TEST(QtPlatformEscape, APressBetweenChecksCountsOnceOtherKeysNever) {
  QtPlatform platform;
  QWidget target;
  EXPECT_FALSE(platform.EscapeHeld());
  QTest::keyClick(&target, Qt::Key_Escape);  // pressed and released before the check
  EXPECT_TRUE(platform.EscapeHeld());
  EXPECT_FALSE(platform.EscapeHeld());
  QTest::keyClick(&target, Qt::Key_A);
  EXPECT_FALSE(platform.EscapeHeld());
  QTest::keyClick(&target, Qt::Key_Escape);
  platform.ForgetEscapePress();
  EXPECT_FALSE(platform.EscapeHeld());
  QTest::keyPress(&target, Qt::Key_Escape);  // held over two checks
  EXPECT_TRUE(platform.EscapeHeld());
  EXPECT_TRUE(platform.EscapeHeld());
  QTest::keyRelease(&target, Qt::Key_Escape);
  EXPECT_FALSE(platform.EscapeHeld());
}

TEST(QtPlatformEscape, APressDuringAPassEndsAnEndlessLoopAfterItAndOneFromBeforeDoesNot) {
  QtPlatform platform;
  QWidget target;
  ScreenHost host(platform);
  StepPlayer player(host);
  QTest::keyClick(&target, Qt::Key_Escape);  // long before the playback
  PostEscapeClick(&target);                  // comes in with the events at the end of the first pass
  bool loop = true;
  const bool run = false;
  player.PlayingStep(1, 3, loop, run);
  EXPECT_FALSE(loop);
  EXPECT_EQ(host.steps, 3);  // that pass is the last
}

}  // namespace
}  // namespace tavrik
