// Live posing on a real pseudo-terminal: bursts of pose changes become as many commands as the
// line and the move time allow, never a backlog, and the last pose always goes out.

#include "servo/live_sender.h"

#include <gtest/gtest.h>


#include <QElapsedTimer>
#include <QTest>
#include <vector>

#include "pty_peer.h"
#include "servo/calibration.h"
#include "common/console_platform.h"
#include "servo/robot_link.h"
#include "servo/ssc_commands.h"
#include "servo/wire_pace.h"

namespace tavrik {
namespace {

using test::PtyPeer;

// The group move for a pose whose LF femur is at `degrees`, with the given move time.
LiveCommand PoseCommand(double degrees, int moveTimeMs) {
  Pose pose;
  pose.FemurAngle[LF] = static_cast<float>(degrees);
  return {GroupMoveCommand(CalculateAllPWM(pose, DefaultCalibration()), static_cast<int16_t>(moveTimeMs)),
          moveTimeMs};
}

// Runs the event loop until the sender has nothing waiting and the link is idle (bounded).
void Settle(const LiveSender& sender, RobotLink& link) {
  QElapsedTimer clock;
  clock.start();
  while ((sender.Waiting() || link.BusyForUs() > 0) && clock.elapsed() < 5000) QTest::qWait(1);
  QTest::qWait(20);  // the reader sees the last bytes
}

TEST(LiveSender, ABurstOfPoseChangesGivesTheLinesWorthOfCommandsAndEndsWithTheLastPose) {
  const struct {
    int baud;
    int moveTimeMs;
  } cases[] = {{115200, 0}, {9600, 0}, {115200, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.baud) + " baud, move time " + std::to_string(c.moveTimeMs));
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    ConsolePlatform platform;
    RobotLink link(platform);
    ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), c.baud).failure, OpenFailure::None);
    LiveSender& sender = link.live();
    test::Drain far(peer.master());
    // The command is made when the sender decides that the link is ready for it: that moment is
    // the pace to check (a reader on a busy machine would see commands late, and the time a
    // write takes to drain varies).
    QElapsedTimer clock;
    clock.start();
    double femur = 0;
    std::vector<qint64> madeUs;
    auto make = [&] {
      madeUs.push_back(clock.nsecsElapsed() / 1000);
      return PoseCommand(femur, c.moveTimeMs);
    };
    std::vector<std::string> sent;
    QObject::connect(&sender, &LiveSender::sent, [&](const QByteArray& command) { sent.push_back(command.toStdString()); });
    // 200 changes, 2 ms apart, as a slider dragged from end to end.
    for (int i = 0; i < 200; ++i) {
      femur = -50 + 0.5 * i;
      sender.Submit(make);
      QTest::qWait(2);
    }
    const qint64 burstUs = clock.nsecsElapsed() / 1000;
    Settle(sender, link);
    const auto received = far.Finish().commands;

    const std::string last = PoseCommand(-50 + 0.5 * 199, c.moveTimeMs).bytes;
    // The wait after a command: its move time, or its bytes' time on the line.
    auto periodAfter = [&](const std::string& command) {
      return std::max<qint64>(1000LL * c.moveTimeMs, WireTimeUs(command.size(), c.baud));
    };
    const qint64 periodUs = periodAfter(last);
    EXPECT_EQ(received, sent);  // whole commands, none lost on the way
    EXPECT_EQ(madeUs.size(), sent.size());  // replaced poses were never converted
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), last);
    EXPECT_EQ(sent.front(), PoseCommand(-50, c.moveTimeMs).bytes);  // the first change at once
    // Never more than the line and the moves allow, and none before its time.
    EXPECT_LE(static_cast<qint64>(sent.size()), burstUs / periodUs + 2) << sent.size();
    ASSERT_EQ(madeUs.size(), sent.size());
    for (std::size_t k = 1; k < madeUs.size(); ++k) {
      EXPECT_GE(madeUs[k] - madeUs[k - 1], periodAfter(sent[k - 1]) - 100) << k;
    }
    // Yet as many as the line carries: the robot follows during the drag, not only at its end.
    EXPECT_GE(static_cast<qint64>(sent.size()), std::max<qint64>(3, burstUs / periodUs / 3)) << sent.size();
  }
}

TEST(LiveSender, WhileHeldNothingGoesOutAndOnReleaseOnlyTheNewestPoseIsMadeAndSent) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  ConsolePlatform platform;
  RobotLink link(platform);
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 115200).failure, OpenFailure::None);
  LiveSender& sender = link.live();
  sender.Hold();
  sender.Hold();  // a playback started inside another one
  int made = 0;
  double pose = 0;
  for (int i = 1; i <= 3; ++i) {
    pose = 10 * i;
    sender.Submit([&] {
      ++made;
      return PoseCommand(pose, 100);
    });
  }
  QTest::qWait(50);
  EXPECT_EQ(peer.ReadFor(20), "");
  EXPECT_TRUE(sender.Waiting());
  sender.Release();  // the inner playback ends; the outer one still owns the link
  QTest::qWait(20);
  EXPECT_EQ(peer.ReadFor(20), "");
  EXPECT_TRUE(sender.Held());
  pose = 35;  // the pose changes once more before the link is free again
  sender.Release();
  EXPECT_FALSE(sender.Held());
  EXPECT_EQ(peer.ReadCommand(1000), PoseCommand(35, 100).bytes);
  EXPECT_EQ(made, 1);

  // The next change waits for that move's 100 ms; Clear forgets it.
  sender.Submit(PoseCommand(40, 100));
  EXPECT_TRUE(sender.Waiting());
  sender.Clear();
  QTest::qWait(150);
  EXPECT_EQ(peer.ReadFor(20), "");
}

TEST(LiveSender, APoseWaitingWhenTheLinkClosesNeverGoesOutLater) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  ConsolePlatform platform;
  RobotLink link(platform);
  const QString device = QString::fromStdString(peer.path());
  ASSERT_EQ(link.Open(device, 9600).failure, OpenFailure::None);
  LiveSender& sender = link.live();
  sender.Submit(PoseCommand(10, 0));
  sender.Submit(PoseCommand(20, 0));  // waits 149 ms for the line
  EXPECT_EQ(peer.ReadCommand(1000), PoseCommand(10, 0).bytes);
  link.Close();
  ASSERT_EQ(link.Open(device, 9600).failure, OpenFailure::None);
  QTest::qWait(300);
  EXPECT_EQ(peer.ReadFor(20), "");
  EXPECT_FALSE(sender.Waiting());
}

}  // namespace
}  // namespace tavrik
