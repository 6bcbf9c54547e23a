// tavrik-seq command and tavrik-seq simulate, run for real.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include "cli_runner.h"
#include "simulator_process.h"

namespace tavrik {
namespace {

using test::RunTool;
using test::Simulator;

// One word for each of the 18 joint angles. Tests that need a single joint moved change a copy, as
// with index 3 below.
const std::vector<std::string> kZeroPose(18, "0");

// Takes head by value, so the caller's list stays as it was and the tail's range cannot be
// invalidated by the insert.
std::vector<std::string> Words(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(CommandTool, PrintsTheGroupMoveWithItsCarriageReturnAsANewline) {
  // Without --time the move ends in T200. Channels 28 and 29 show that angle zero is not 1500
  // everywhere: they stand at 1522 and 1554.
  const auto neutral = RunTool(Words({"command"}, kZeroPose));
  EXPECT_EQ(neutral.exitCode, 0);
  EXPECT_EQ(neutral.out,
            "#28 P1522#29 P1554#30 P1500#4 P1500#6 P1500#9 P1500#25 P1500#27 P1500#26 P1500#8 P1500#7 P1500"
            "#5 P1500#22 P1500#23 P1500#21 P1500#24 P1500T200 \n");
  EXPECT_EQ(neutral.err, "");

  std::vector<std::string> pose = kZeroPose;
  pose[3] = "10";  // RF coxa
  // The word after --time is read as its value even though it starts with a dash, and a negative
  // time goes out unchanged. The fourth pose word moves the seventh channel printed, so the print
  // order is not the order of the arguments.
  const auto timed = RunTool(Words({"command", "--time", "-40"}, pose));
  EXPECT_EQ(timed.exitCode, 0);
  EXPECT_NE(timed.out.find("#9 P1500#25 P1094#27 P1500"), std::string::npos) << timed.out;
  EXPECT_TRUE(timed.out.ends_with("#24 P1500T-40 \n")) << timed.out;
}

// The cases are a time out of range, a time that is not whole, a pose word that is no number (the
// first one is named), a wrong count, and an option that ends the line without its value.
TEST(CommandTool, RejectsBadArgumentsWithOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {Words({"command", "--time", "40000"}, kZeroPose), "\"40000\""},
      {Words({"command", "--time", "2.5"}, kZeroPose), "\"2.5\""},
      {Words({"command"}, std::vector<std::string>(18, "x")), "argument 1"},
      {{"command", "1", "2"}, "got 2"},
      {Words({"command"}, Words(kZeroPose, {"--time"})), "--time needs"},
  };
  for (const auto& c : cases) {
    const auto r = RunTool(c.args);
    // Exit code 2 stands for wrong words. An output that cannot be used gives 1, as with --link
    // further down.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Sends one command and collects what comes back for a moment (bounded).
QByteArray Exchange(QSerialPort& port, const QByteArray& command, int expected) {
  port.write(command);
  // The port only buffers a write, and no event loop runs here, so this wait is what pushes the
  // bytes out.
  port.waitForBytesWritten(1000);
  QByteArray reply;
  QElapsedTimer clock;
  clock.start();
  // Stops at the expected size or after 5 s, so a short reply comes back as it is and fails the
  // caller's comparison. With expected 0 the loop never runs: the command is sent and any reply
  // stays unread.
  while (reply.size() < expected && clock.elapsed() < 5000) {
    if (port.waitForReadyRead(100)) reply += port.readAll();
  }
  return reply;
}

TEST(SimulateTool, AnswersVersionDecodesCommandsAndOutlivesReconnects) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath("ssc");
  Simulator sim({"--link", link, "--version", "unit 2.0"});
  ASSERT_TRUE(sim.device().startsWith("/dev/")) << sim.device().toStdString();
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.device());

  for (int session = 0; session < 2; ++session) {  // the program closes and opens the port again
    // Declared inside the loop, so its destructor closes the port before the next round opens it.
    QSerialPort port(link);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << session;
    // Nine bytes: the eight of "unit 2.0" and the carriage return.
    EXPECT_EQ(Exchange(port, "VER\r", 9), "unit 2.0\r");
    // Takes the line of this VER off the queue. Left there, it would be read in place of the move
    // below.
    EXPECT_TRUE(sim.NextLine().endsWith("ms  VER"));
  }

  QSerialPort port(link);
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  const auto move = RunTool(Words({"command", "--time", "300"}, kZeroPose));
  // The tool prints a newline where the line protocol wants a carriage return, so it is turned
  // back before sending. Two more commands follow: three channels off with spaces between them,
  // which are reported as one range, and two without a space.
  Exchange(port, QByteArray::fromStdString(move.out).replace('\n', '\r') + "#0L #1L #2L\r#4L#5L\r", 0);
  const QString moved = sim.NextLine();
  EXPECT_TRUE(moved.endsWith("ms  move 28=1522 29=1554 30=1500 4=1500 6=1500 9=1500 25=1500 27=1500 26=1500 "
                             "8=1500 7=1500 5=1500 22=1500 23=1500 21=1500 24=1500 in 300 ms"))
      << moved.toStdString();
  EXPECT_TRUE(sim.NextLine().endsWith("ms  off 0-2"));
  EXPECT_TRUE(sim.NextLine().contains("off 4 ! run-together \"L#\""));

  // The port is still open here, so the simulator has to end, and remove its link, while a client
  // is connected.
  EXPECT_EQ(sim.Stop(), 0);
  EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(SimulateTool, ANewTargetBeforeTheMoveEndedSaysWhereTheServoWas) {
  Simulator sim({});
  QSerialPort port(sim.device());
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  // A 1 s move of channel 29 from 1500 to 2500, then at once another target: cut short near 1500;
  // the third comes when the second (no time) is done and says nothing.
  Exchange(port, "#29 P1500T0\r#29 P2500T1000\r#29 P1000T0\r", 0);
  EXPECT_TRUE(sim.NextLine().endsWith("move 29=1500 in 0 ms"));
  EXPECT_TRUE(sim.NextLine().endsWith("move 29=2500 in 1000 ms"));
  // 1000 units in 1000 ms is one per millisecond, so the pattern's 1500 to 1599 allows the third
  // command to come up to about 100 ms after the second.
  const QString cut = sim.NextLine();
  EXPECT_TRUE(QRegularExpression("move 29=1000 in 0 ms  \\(cut short: 29 at 15\\d\\d of 2500\\)$").match(cut).hasMatch())
      << cut.toStdString();
  Exchange(port, "#29 P1200T0\r", 0);
  // The line must end right after the time, which proves that no "cut short" note was added.
  EXPECT_TRUE(sim.NextLine().endsWith("move 29=1200 in 0 ms"));
}

TEST(SimulateTool, PreciseTimesCarryMicroseconds) {
  Simulator sim({"--precise"});
  QSerialPort port(sim.device());
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  // The reply is not checked; 15 only bounds how long to wait for it.
  Exchange(port, "VER\r", 15);
  const QString line = sim.NextLine();
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d{3} ms  VER$").match(line).hasMatch()) << line.toStdString();
}

TEST(SimulateTool, AClientThatNeverReadsCannotStopItAndCtrlCStillEndsIt) {
  Simulator sim({"--version", "tavrik-sim 1.0"});
  QSerialPort port(sim.device());
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  // Far more replies than the line holds (a blocking simulator hung after about 5,400).
  const QByteArray batch = QByteArray("VER\r").repeated(500);
  // 20 batches of 500 commands make the 10000 lines expected below, one for each VER, and 150000
  // bytes of replies that nobody reads.
  int printed = 0;
  for (int k = 0; k < 20; ++k) {
    port.write(batch);
    port.waitForBytesWritten(1000);
    printed += static_cast<int>(sim.PendingLines().size());
  }
  QElapsedTimer clock;
  clock.start();
  // Lines may still be on their way after the last batch. NextLine gives one, with an empty result
  // not counted, and PendingLines adds those that came with it.
  while (printed < 10000 && clock.elapsed() < 10000) {
    if (!sim.NextLine().isEmpty()) ++printed;
    printed += static_cast<int>(sim.PendingLines().size());
  }
  // The exact number matters: a command is still reported when its reply cannot be delivered.
  EXPECT_EQ(printed, 10000);
  // Once the program reads again, it gets its answers.
  port.readAll();
  while (port.waitForReadyRead(100)) port.readAll();
  // The old replies have the same text, so one left in the buffer would pass for this answer. That
  // is why the port was first read until it stayed silent for 100 ms.
  EXPECT_EQ(Exchange(port, "VER\r", 15), "tavrik-sim 1.0\r");
  EXPECT_EQ(sim.Stop(SIGINT), 0);
  const QString errors = sim.Errors();
  // One warning for the whole episode, not one for each reply.
  EXPECT_EQ(errors.count("does not read the replies"), 1) << errors.toStdString();
}

// Output to a file is normally held back in a buffer until that is full, unlike output to a
// terminal. The log therefore shows a line in time only if the simulator flushes it.
TEST(SimulateTool, EachLineReachesAFileAsTheCommandComesIn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString log = dir.filePath("sim.log");
  QProcess sim;
  sim.setStandardOutputFile(log);
  sim.start(TAVRIK_SEQ_TOOL, {"simulate"});
  // Opens the file anew each time to see what was added since, and gives an empty text when it
  // cannot be opened.
  auto text = [&] {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  // Waits until the file holds `lines` lines (bounded).
  auto waitForLines = [&](int lines) {
    QElapsedTimer clock;
    clock.start();
    while (text().count('\n') < lines && clock.elapsed() < 5000) QTest::qWait(20);
    // After a timeout this returns the lines there are, so the caller has to check the count
    // before it uses an index.
    return text().split('\n', Qt::SkipEmptyParts);
  };
  const QStringList first = waitForLines(1);
  ASSERT_EQ(first.size(), 1);
  // The first line the simulator prints is the path of its device and nothing else.
  QSerialPort port(first[0]);
  ASSERT_TRUE(port.open(QIODevice::ReadWrite));
  Exchange(port, "#0L\r", 0);
  const QStringList lines = waitForLines(2);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith("ms  off 0")) << lines[1].toStdString();
  ::kill(static_cast<pid_t>(sim.processId()), SIGINT);
  EXPECT_TRUE(sim.waitForFinished(5000));
}

TEST(SimulateTool, AtAGivenBaudRateACommandArrivesNoSoonerThanTheLineCarriesIt) {
  // Two group moves of 143 bytes handed over at once: 149 ms apart at 9600 baud, 12.4 ms at
  // 115200, at once without a rate.
  const auto move = RunTool(Words({"command", "--time", "10"}, kZeroPose));
  const QByteArray command = QByteArray::fromStdString(move.out).replace('\n', '\r');
  // The limits below hold for this length only: at ten bits a byte, 1430 bits take 148.958 ms at
  // 9600 baud and 12.413 ms at 115200. A longer --time value would shift them.
  ASSERT_EQ(command.size(), 143);
  const struct {
    QStringList args;
    double low;
    double high;
  } cases[] = {{{"--baud", "9600"}, 148.959, 160}, {{"--baud", "115200"}, 12.414, 20}, {{}, 0, 5}};
  for (const auto& c : cases) {
    Simulator sim(QStringList{"--precise"} + c.args);
    QSerialPort port(sim.device());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    Exchange(port, command + command, 0);
    // The first move only starts the clock; the time printed for the second is taken as the gap
    // between them.
    sim.NextLine();
    const QString second = sim.NextLine();
    ASSERT_TRUE(second.contains(" ms  move ")) << second.toStdString();
    // Skipping empty parts keeps leading spaces from yielding an empty first field, which would
    // read as 0.
    const double ms = second.section(' ', 0, 0, QString::SectionSkipEmpty).toDouble();
    EXPECT_GE(ms, c.low) << c.args.join(' ').toStdString();
    EXPECT_LT(ms, c.high) << c.args.join(' ').toStdString();
    // The second waited behind the first, and says so when a rate is given.
    EXPECT_EQ(second.contains(QRegularExpression("  \\(queued 1\\d\\d?\\.\\d ms\\)$")), !c.args.isEmpty())
        << second.toStdString();
  }
}

TEST(SimulateTool, RefusesBadWordsAndNeverReplacesAFile) {
  const auto bad = RunTool({"simulate", "--baud"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("\"--baud\""), std::string::npos) << bad.err;
  // Zero is a number but no rate, and 4294967296 is 2^32, which would wrap to 0 in 32 bits.
  for (const char* rate : {"0", "fast", "4294967296"}) {
    const auto wrong = RunTool({"simulate", "--baud", rate});
    EXPECT_EQ(wrong.exitCode, 2) << rate;
    EXPECT_NE(wrong.err.find("--baud \"" + std::string(rate) + "\" is not"), std::string::npos) << wrong.err;
  }

  QTemporaryDir dir;
  const QString file = dir.filePath("notes.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("keep");
  f.close();
  // A simulator that accepted the path would run on. After 5 s RunTool kills it and returns exit
  // code -1, so the test fails instead of hanging.
  const auto refused = RunTool({"simulate", "--link", file.toStdString()}, 5000);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("not a symbolic link"), std::string::npos) << refused.err;
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "keep");

  // A link that still reaches a device is another simulator's: left alone.
  const QString live = dir.filePath("live");
  // /dev/null is a device that exists without a second simulator having to run.
  ASSERT_TRUE(QFile::link("/dev/null", live));
  const auto taken = RunTool({"simulate", "--link", live.toStdString()}, 5000);
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.err.find("still leads to a device"), std::string::npos) << taken.err;
  EXPECT_EQ(QFileInfo(live).symLinkTarget(), "/dev/null");
}

}  // namespace
}  // namespace tavrik
