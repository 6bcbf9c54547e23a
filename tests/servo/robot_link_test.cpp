// The one clock of the wire: whoever sent last, the next command waits for its move and its bytes.

#include "servo/robot_link.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "common/console_platform.h"
#include "fake_platform.h"
#include "pty_peer.h"
#include "servo/wire_pace.h"

namespace tavrik {
namespace {

using test::PtyPeer;

TEST(WirePace, BytesTakeTenBitsEachAndQueueBehindTheOnesBefore) {
  const struct {
    std::size_t bytes;
    qint64 baud;
    qint64 us;
  } cases[] = {
      {143, 115200, 12414},  // a group move of 18 servos: 12.4 ms
      {143, 9600, 148959},   // and 149 ms at 9600
      {96, 9600, 100000},
      {1, 1, 10'000'000},
      {0, 9600, 0},
      {143, 0, 0},  // rate unknown: no wait
  };
  for (const auto& c : cases) EXPECT_EQ(WireTimeUs(c.bytes, c.baud), c.us) << c.bytes << " at " << c.baud;

  WireLine line;
  EXPECT_FALSE(line.FreeAtUs());
  EXPECT_EQ(line.Carry(1000, 96, 9600), 101000);
  EXPECT_EQ(line.Carry(51000, 96, 9600), 201000);  // handed over early: waits for the line
  EXPECT_EQ(line.Carry(500000, 96, 9600), 600000);  // an idle line carries at once
  line.Reset();
  EXPECT_EQ(line.Carry(0, 96, 9600), 100000);
}

TEST(WireClock, TheNextCommandWaitsForTheLaterOfTheMoveAndTheBytes) {
  const struct {
    const char* what;
    std::size_t bytes;
    qint64 baud;
    int moveTimeMs;
    qint64 readyAtUs;  // handed over at 1000 us, left at 3000 us
  } cases[] = {
      {"the move outlasts the bytes", 96, 9600, 300, 303000},
      {"the bytes outlast the move", 96, 9600, 20, 101000},
      {"nothing on a line: the move alone", 0, 9600, 200, 203000},
      {"no move: the bytes alone", 96, 9600, 0, 101000},
      {"a negative move never waits", 0, 9600, -5, 3000},
  };
  for (const auto& c : cases) {
    WireClock clock;
    EXPECT_FALSE(clock.ReadyAtUs());
    clock.Left(1000, 3000, c.bytes, c.baud, c.moveTimeMs);
    EXPECT_EQ(clock.ReadyAtUs(), c.readyAtUs) << c.what;
    clock.Reset();
    EXPECT_FALSE(clock.ReadyAtUs()) << c.what;
  }
}

TEST(RobotLink, NoCommandLeavesBeforeThePreviousBytesCrossedAndItsMoveEnded) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  ConsolePlatform platform;
  RobotLink link(platform);
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::None);
  EXPECT_EQ(link.BusyForUs(), 0);
  const std::string command = std::string(95, 'x') + '\r';  // 100 ms at 9600
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(link.Send(command));
  const qint64 busy = link.BusyForUs();
  EXPECT_GT(busy, 80'000);
  EXPECT_LE(busy, 100'000);
  // A pseudo-terminal takes the second command at once; the link holds it for the line.
  ASSERT_TRUE(link.Send(command, 300));
  EXPECT_GE(clock.nsecsElapsed(), 100'000'000);
  EXPECT_GT(link.BusyForUs(), 250'000);  // the move time outlasts the bytes
  EXPECT_LE(link.BusyForUs(), 300'000);
  // The switch-off (or anything else) waits for that move.
  ASSERT_TRUE(link.Send("#0L\r"));
  EXPECT_GE(clock.nsecsElapsed(), 400'000'000);
  EXPECT_EQ(peer.ReadFor(200), command + command + "#0L\r");
  // A new connection starts idle.
  link.Close();
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::None);
  EXPECT_EQ(link.BusyForUs(), 0);
}

TEST(RobotLink, AClosedLinkSendsNothingYetKeepsThePaceOfTheMoves) {
  test::FakePlatform platform;
  RobotLink link(platform);
  std::vector<int> given;
  QObject::connect(&link, &RobotLink::sending, [&](const QByteArray&, int moveTimeMs) { given.push_back(moveTimeMs); });
  EXPECT_FALSE(link.Send("#5 P600T200 \r", 200));
  EXPECT_FALSE(link.Send("#5 P700T200 \r", 200));
  EXPECT_EQ(platform.now, 200);  // the second waited for the first move, on the platform's clock
  EXPECT_EQ(link.BusyForUs(), 200'000);
  EXPECT_EQ(given, std::vector<int>({200, 200}));
  EXPECT_EQ(link.QueryVersion(), "");
}

}  // namespace
}  // namespace tavrik
