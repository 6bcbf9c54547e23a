/*
 * Drives SerialLink against pseudo-terminals, whose far end the test holds, and against files of
 * other kinds, so no serial hardware is needed. Open reports the outcome as a failure kind with a
 * detail text, and a failed open leaves the link closed and ready for another try. The last test
 * covers a device that disappears while open, when the link closes itself and emits lost.
 */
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

// QSerialPort by itself only buffers a write until the event loop runs or it is flushed, so Write
// has to push the bytes out itself for callers that run no loop.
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
  // ReadAvailable does not wait, so without this the first read could return just part of the
  // text. All 17 bytes are there before it takes 13, which leaves the 4 of ".50\r" for the second
  // read.
  ASSERT_TRUE(test::WaitForUnread(static_cast<int>(link.port().handle()), 17));
  EXPECT_EQ(link.ReadAvailable(13), "CONTROLLER-V2");
  EXPECT_EQ(link.ReadAvailable(13), ".50\r");
}

TEST(SerialLink, APortHeldElsewhereIsInUseAndAMissingOneIsNoDevice) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  // Qt opens serial ports for exclusive access, so a second QSerialPort in this process can play
  // the other program.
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
  // The device is free and present at this point, so the baud rate of 0 is what gets refused.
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
    // Making device nodes needs privileges, and the && chain above stops at the first one that
    // fails. The plain file, the folder and the FIFO are checked either way.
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
  // The current folder belongs to the whole process. Results are therefore collected first and
  // checked after it is restored, so that a failed check cannot leave later tests in a folder that
  // is about to be deleted.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  SerialLink link;
  const OpenFailure opened = link.Open("ssc", 9600).failure;
  const QString openedAs = link.Device();
  link.Close();
  const OpenFailure missing = link.Open("sub/none", 9600).failure;
  // Device still names the path tried after a failed open, which lets a message say where the link
  // looked.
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
    // Destroying the peer closes the far end, which hangs up the terminal. The loop then swaps, by
    // case, whether event handling or a write comes first in each turn. It allows 20 turns, since
    // the loss need not show in the first, and stops once the link has closed.
    peer.reset();
    for (int i = 0; i < 20 && link.IsOpen(); ++i) {
      if (eventsFirst) QCoreApplication::processEvents();
      link.Write("#1 P1500T100 \r");
      if (!eventsFirst) QCoreApplication::processEvents();
    }
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.Write("#1 P1500T100 \r"));
    // One more pass through the event loop gives a second, late lost signal the chance to arrive
    // before the count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(lost.count(), 1) << eventsFirst;
    EXPECT_EQ(lost.front().front().toString(), "input/output error") << eventsFirst;
  }
}

}  // namespace
}  // namespace tavrik
