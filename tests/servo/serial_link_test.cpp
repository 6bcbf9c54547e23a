#include "servo/serial_link.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "pty_peer.h"
#include "special_files.h"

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

TEST(SerialLink, NoWriteLeavesBeforeThePreviousBytesCrossedAndTheMoveTimeIsKept) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  SerialLink link;
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::None);
  EXPECT_EQ(link.BusyForUs(), 0);
  const std::string command = std::string(95, 'x') + '\r';  // 100 ms at 9600
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(link.Write(command));
  const qint64 busy = link.BusyForUs();
  EXPECT_GT(busy, 80'000);
  EXPECT_LE(busy, 100'000);
  // A pseudo-terminal takes the second command at once; the link holds it for the line.
  ASSERT_TRUE(link.Write(command, 300));
  EXPECT_GE(clock.nsecsElapsed(), 100'000'000);
  EXPECT_GT(link.BusyForUs(), 250'000);  // the move time outlasts the bytes
  EXPECT_LE(link.BusyForUs(), 300'000);
  EXPECT_EQ(peer.ReadFor(200), command + command);
  // A new link starts idle.
  link.Close();
  ASSERT_EQ(link.Open(QString::fromStdString(peer.path()), 9600).failure, OpenFailure::None);
  EXPECT_EQ(link.BusyForUs(), 0);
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

TEST(SerialLink, PathsThatAreNoSerialDeviceAreRefusedAsSuch) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("plain"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(test::MakeFifo(dir.filePath("fifo")));
  // Device nodes of their own, with the numbers of /dev/null, /dev/zero and /dev/ptmx.
  const bool devices = test::MakeCharDevice(dir.filePath("null"), 1, 3) &&
                       test::MakeCharDevice(dir.filePath("zero"), 1, 5) &&
                       test::MakeCharDevice(dir.filePath("ptmx"), 5, 2);
  const struct {
    QString path;
    const char* kind;
  } cases[] = {
      {dir.filePath("plain"), "a regular file"},
      {dir.path(), "a folder"},
      {dir.filePath("fifo"), "a FIFO"},
      {dir.filePath("null"), "a character device that is no terminal"},
      {dir.filePath("zero"), "a character device that is no terminal"},
      {dir.filePath("ptmx"), "a pseudo-terminal multiplexer"},
  };
  SerialLink link;
  for (const auto& c : cases) {
    if (!devices && test::FileType(c.path) == 0) continue;  // no right to make device nodes
    const SerialLink::OpenResult result = link.Open(c.path, 115200);
    EXPECT_EQ(result.failure, OpenFailure::NotSerial) << c.path.toStdString();
    EXPECT_EQ(result.detail, c.kind) << c.path.toStdString();
    EXPECT_FALSE(link.IsOpen());
  }
}

TEST(SerialLink, ARelativePathIsTakenFromTheCurrentFolderAndNamedInFull) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::link(QString::fromStdString(peer.path()), dir.filePath("ssc")));
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  SerialLink link;
  const OpenFailure opened = link.Open("ssc", 9600).failure;
  const QString openedAs = link.Device();
  link.Close();
  const OpenFailure missing = link.Open("sub/none", 9600).failure;
  const QString missingAs = link.Device();
  QDir::setCurrent(before);

  EXPECT_EQ(opened, OpenFailure::None);
  EXPECT_EQ(openedAs, dir.filePath("ssc"));
  EXPECT_EQ(missing, OpenFailure::NoDevice);
  EXPECT_EQ(missingAs, dir.filePath("sub/none"));
}

// Whether the event loop (as in the desktop program) or a write (as in the tool) notices first,
// the link closes, says so once, and gives the same reason.
TEST(SerialLink, AVanishedDeviceClosesTheLinkAndIsReportedOnceWithOneReason) {
  for (const bool eventsFirst : {true, false}) {
    auto peer = std::make_unique<PtyPeer>();
    ASSERT_TRUE(peer->ok());
    SerialLink link;
    QSignalSpy lost(&link, &SerialLink::lost);
    ASSERT_EQ(link.Open(QString::fromStdString(peer->path()), 9600).failure, OpenFailure::None);
    peer.reset();
    for (int i = 0; i < 20 && link.IsOpen(); ++i) {
      if (eventsFirst) QCoreApplication::processEvents();
      link.Write("#1 P1500T100 \r");
      if (!eventsFirst) QCoreApplication::processEvents();
    }
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.Write("#1 P1500T100 \r"));
    QCoreApplication::processEvents();
    ASSERT_EQ(lost.count(), 1) << eventsFirst;
    EXPECT_EQ(lost.front().front().toString(), "input/output error") << eventsFirst;
  }
}

}  // namespace
}  // namespace tavrik
