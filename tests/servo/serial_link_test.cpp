#include "servo/serial_link.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "pty_peer.h"

namespace tavrik {
namespace {

using test::PtyPeer;

TEST(SerialLink, WritesReachTheDeviceBeforeTheCallReturns) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  SerialLink link;
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::None);
  EXPECT_TRUE(link.IsOpen());
  EXPECT_TRUE(link.Write("#5 P600T200 \r"));
  // No event loop has run: the bytes are with the system already.
  EXPECT_EQ(peer.ReadCommand(), "#5 P600T200 \r");
}

TEST(SerialLink, ReadsWhatHasArrivedCutToTheLimitAndKeepsTheRest) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  SerialLink link;
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 115200).failure, OpenFailure::None);
  EXPECT_EQ(link.ReadAvailable(13), "");  // nothing yet, and no waiting for it
  peer.Write("CONTROLLER-V2.50\r");
  ASSERT_TRUE(test::WaitForUnread(static_cast<int>(link.port().handle()), 17));
  EXPECT_EQ(link.ReadAvailable(13), "CONTROLLER-V2");
  EXPECT_EQ(link.ReadAvailable(13), ".50\r");
}

TEST(SerialLink, APortHeldElsewhereIsInUseAndAMissingOneIsNoDevice) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  QSerialPort holder(QString::fromStdString(peer.path()));
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
  SerialLink link;
  EXPECT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::InUse);
  EXPECT_FALSE(link.IsOpen());
  holder.close();
  EXPECT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::None);
  link.Close();

  EXPECT_EQ(link.Open("/dev/tavrik-no-such-port", 9600).failure, OpenFailure::NoDevice);
  EXPECT_EQ(link.Open("", 9600).failure, OpenFailure::NoDevice);
  EXPECT_EQ(link.Open(QString::fromStdString(peer.path()), 0).failure, OpenFailure::BadSettings);
  EXPECT_FALSE(link.Write("VER\r"));  // closed: quietly nothing
}

TEST(SerialLink, AVanishedDeviceClosesTheLinkAndIsReportedOnce) {
  auto peer = std::make_unique<PtyPeer>();
  ASSERT_TRUE(peer->ok());
  SerialLink link;
  QSignalSpy lost(&link, &SerialLink::lost);
  ASSERT_EQ(link.Open(QString::fromStdString(peer->path()), 9600).failure, OpenFailure::None);
  peer.reset();
  for (int i = 0; i < 20 && link.IsOpen(); ++i) {
    QCoreApplication::processEvents();  // the event loop may notice first
    link.Write("#1 P1500T100 \r");
  }
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(link.Write("#1 P1500T100 \r"));
  QCoreApplication::processEvents();
  EXPECT_EQ(lost.count(), 1);
}

}  // namespace
}  // namespace tavrik
