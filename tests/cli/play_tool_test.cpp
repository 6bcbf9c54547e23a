// tavrik-seq play, run for real against pseudo-terminals, and compared byte for byte with what the
// main window sends for the same file and range.

#include <gtest/gtest.h>

#include <signal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSerialPort>
#include <QTemporaryDir>
#include <algorithm>

#include "app/form1.h"
#include "cli_runner.h"
#include "fake_platform.h"
#include "playback/playback_panel.h"
#include "pty_peer.h"
#include "special_files.h"
#include "sequence/seq_file.h"
#include "sequence/sequence_motion.h"
#include "servo/calibration.h"
#include "servo/serial_link.h"
#include "servo/serial_panel.h"
#include "servo/ssc_commands.h"

namespace tavrik {
namespace {

using test::PtyPeer;
using test::RunTool;

constexpr int kMoveTime = 5;

// Everything that arrives until `count` commands are complete, or until the time is up.
std::string ReadCommands(PtyPeer& peer, std::size_t count, int timeoutMs = 5000) {
  std::string got;
  QElapsedTimer clock;
  clock.start();
  while (static_cast<std::size_t>(std::count(got.begin(), got.end(), '\r')) < count &&
         clock.elapsed() < timeoutMs) {
    got += peer.ReadCommand(50);
  }
  return got;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

Pose PoseOf(std::initializer_list<std::pair<int, float>> angles) {
  Pose pose;
  for (const auto& [servo, angle] : angles) pose.at(servo) = angle;
  return pose;
}

std::string MoveFor(const Pose& pose) {
  return GroupMoveCommand(CalculateAllPWM(pose, DefaultCalibration()), kMoveTime);
}

class PlayToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SeqStore store;
    AddSeq(store, "Stand", "");
    store.CurSeq = 1;
    StoreStep(store, true, -1, Pose{}, "");
    StoreStep(store, true, -1, Pose{}, "");
    // Halves and fractions: a slider that moves takes the rounded value into its variable, one
    // that stays keeps the stored value there, and the command is built from the variables.
    AddSeq(store, "Walk", "");
    store.CurSeq = 2;
    StoreStep(store, true, -1,
              PoseOf({{FemurIndex(LF), 12.5f}, {kTorso, 0.3f}, {kLEar, 30}, {kREar, -30}}), "up");
    StoreStep(store, true, -1, PoseOf({{FemurIndex(LF), 12.4f}, {CoxaIndex(RF), 13.5f}}), "hold");
    StoreStep(store, true, -1, PoseOf({{FemurIndex(LF), -2.5f}, {kTail, 7.25f}, {kXHead, 0.4f}}), "down");
    StoreStep(store, true, -1, Pose{}, "rest");
    AddSeq(store, "Empty", "");
    ASSERT_EQ(WriteSeqFile(dir.filePath("walk.seq"), store), "");
  }

  std::string File() const { return dir.filePath("walk.seq").toStdString(); }

  // What the main window sends for sequence 2, steps from..to, looping `passes` times, through
  // its own link on a pseudo-terminal mapped to COM9; `settings` are more lines of its Tavrik.ini.
  // `commands`: how many to wait for after the version query (0: one per step played).
  std::string DesktopSends(int16_t from, int16_t to, int passes, bool reverse = false, const std::string& settings = "",
                           std::size_t commands = 0) {
    PtyPeer peer;
    QTemporaryDir folder;
    QFile ini(folder.filePath("Tavrik.ini"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Ports]\nCOM9=" + peer.path() + "\n" + settings).c_str());
    ini.close();
    test::FakePlatform platform;
    platform.programFolder = folder.path();
    platform.openResults.push_back({dir.filePath("walk.seq")});
    Form1 form(platform);
    form.show();
    form.mnuFile(0)->trigger();  // "Load..."
    form.cbSeq()->setCurrentIndex(1);
    form.serial().txtssctime->setText(QString::number(kMoveTime));
    form.serial().txtCom->setText("9");
    form.cmdAction(static_cast<int>(Command::Connect))->click();
    EXPECT_TRUE(form.app().link().IsOpen());
    form.app().document().SetCurStep(from);
    form.playback().HScroll8->setValue(to);
    form.playback().ckExec->setChecked(true);
    form.playback().ckLoop->setChecked(passes > 1);
    form.playback().ckReverse->setChecked(reverse);
    form.playback().txtLoop->setText(QString::number(passes));
    form.cmdAction(static_cast<int>(Command::Play))->click();
    return ReadCommands(peer, 1 + (commands > 0 ? commands : static_cast<std::size_t>(passes * (to - from + 1))));
  }

  QTemporaryDir dir;
};

TEST_F(PlayToolTest, SendsByteForByteWhatTheMainWindowSendsForTheSameRange) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  const auto run = RunTool({"play", File(), "--port", peer.path(), "--seq", "2", "--time", "5", "--loop", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string tool = ReadCommands(peer, 8);
  EXPECT_EQ(DesktopSends(1, 4, 2), "VER\r" + tool);  // the main window asks the version on Connect

  const auto commands = Split(tool, '\r');
  ASSERT_EQ(commands.size(), 8u);
  EXPECT_EQ(commands[0] + '\r', MoveFor(PoseOf({{FemurIndex(LF), 12}, {kTorso, 0.3f}, {kLEar, 30}, {kREar, -30}})));
  EXPECT_EQ(commands[1] + '\r', MoveFor(PoseOf({{FemurIndex(LF), 12.4f}, {CoxaIndex(RF), 14}})));
  EXPECT_EQ(commands[2] + '\r', MoveFor(PoseOf({{FemurIndex(LF), -2}, {kTail, 7}, {kXHead, 0.4f}})));
  EXPECT_EQ(std::vector(commands.begin() + 4, commands.end()), std::vector(commands.begin(), commands.begin() + 4));

  // One line per step sent: the time, the step and the command as sent.
  const auto lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 8u) << run.out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_NE(lines[k].find(" ms  step " + std::to_string(k % 4 + 1) + " / 4  "), std::string::npos) << lines[k];
    EXPECT_TRUE(lines[k].ends_with(commands[k])) << lines[k];
  }

  // A part of the range, once.
  PtyPeer part;
  const auto once = RunTool({"play", File(), "--port", part.path(), "--seq", "2", "--time", "5", "--from", "2",
                             "--to", "3"});
  EXPECT_EQ(once.exitCode, 0) << once.err;
  EXPECT_EQ(DesktopSends(2, 3, 1), "VER\r" + ReadCommands(part, 2));
}

TEST_F(PlayToolTest, AnEasedSequenceSendsTheSameSubMovesFromTheMainWindowAndFromPlay) {
  SeqFileRead read = ReadSeqFile(dir.filePath("walk.seq"));
  ASSERT_TRUE(read.store);
  SetMotion(read.store->Seqs[2], {100, MotionKind::Smooth});
  ASSERT_EQ(WriteSeqFile(dir.filePath("walk.seq"), *read.store), "");
  const std::string desktop = DesktopSends(1, 4, 1, false, "", 20);  // 4 steps of 5 sub-moves
  const std::string reply = desktop.substr(0, desktop.find('\r') + 1);
  ASSERT_EQ(reply, "VER\r");
  PtyPeer peer;
  ASSERT_EQ(RunTool({"play", File(), "--port", peer.path(), "--seq", "2"}).exitCode, 0);
  const std::string played = ReadCommands(peer, 20);
  EXPECT_EQ(std::count(played.begin(), played.end(), '\r'), 20);
  EXPECT_EQ(desktop.substr(reply.size()), played);
}

TEST_F(PlayToolTest, ReverseSendsWhatTheMainWindowSendsWithReverseTicked) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  const auto run = RunTool({"play", File(), "--port", peer.path(), "--seq", "2", "--time", "5", "--from", "2",
                            "--to", "4", "--loop", "2", "--reverse"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string tool = ReadCommands(peer, 6);
  EXPECT_EQ(DesktopSends(2, 4, 2, true), "VER\r" + tool);
  const auto lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 6u) << run.out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_NE(lines[k].find(" ms  step " + std::to_string(4 - k % 3) + " / 4  "), std::string::npos) << lines[k];
  }
  // Backwards the sliders meet the steps in another order: step 2 after step 3 keeps its stored
  // 12.4 on the LF femur, whose slider stays at 12; step 4 comes first from the sliders at 0.
  const auto commands = Split(tool, '\r');
  EXPECT_EQ(commands[0] + '\r', MoveFor(Pose{}));
  EXPECT_EQ(commands[1] + '\r', MoveFor(PoseOf({{FemurIndex(LF), -2}, {kTail, 7}, {kXHead, 0.4f}})));
  EXPECT_EQ(commands[2] + '\r', MoveFor(PoseOf({{FemurIndex(LF), 12}, {CoxaIndex(RF), 14}})));
}

TEST_F(PlayToolTest, ExportedScriptListsByteForByteWhatPlaySends) {
  for (const char* seq : {"1", "2"}) {
    PtyPeer peer;
    const auto play = RunTool({"play", File(), "--port", peer.path(), "--seq", seq, "--time", "5"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const std::size_t steps = std::string(seq) == "1" ? 2 : 4;
    const std::string sent = ReadCommands(peer, steps);
    const auto exported = RunTool({"export", File(), "--format", "ssc", "--seq", seq, "--time", "5"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    // One command a line, CR LF: without the LFs it is the bytes on the wire.
    std::string withoutLf = exported.out;
    std::erase(withoutLf, '\n');
    EXPECT_EQ(withoutLf, sent) << seq;
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), static_cast<long>(steps));
    EXPECT_EQ(exported.out.find('\n'), exported.out.find('\r') + 1);
  }
}

// A builder's calibration in the settings file: the tool reading that file sends the desktop
// program's bytes, the sliders' new limits included (LF femur's 12.5 stops at 12).
TEST_F(PlayToolTest, WithTheSameSettingsFilePlayAndExportSendWhatTheMainWindowSends) {
  const std::string calibration =
      "[Calibration]\nLFFemurPwmZero=1600\nLFFemurAngleMax=12\nRFCoxaPwmMax=2000\nTailPwmMin=700\n";
  const QString settings = dir.filePath("robot.ini");
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(calibration.c_str());
  file.close();

  PtyPeer peer;
  const auto run =
      RunTool({"play", File(), "--port", peer.path(), "--seq", "2", "--time", "5", "--settings", settings.toStdString()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string tool = ReadCommands(peer, 4);
  EXPECT_EQ(DesktopSends(1, 4, 1, false, calibration), "VER\r" + tool);
  EXPECT_NE(tool.find("#29 P2413"), std::string::npos) << tool;  // 12 is the new top: PWMMax
  EXPECT_NE(tool.find("#29 P1600"), std::string::npos) << tool;  // the new zero

  const auto exported = RunTool(
      {"export", File(), "--format", "ssc", "--seq", "2", "--time", "5", "--settings", settings.toStdString()});
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  std::string withoutLf = exported.out;
  std::erase(withoutLf, '\n');
  EXPECT_EQ(withoutLf, tool);

  test::ExpectOneLineFailure({"play", File(), "--port", peer.path(), "--settings", dir.filePath("none.ini").toStdString()},
                             1, "cannot read the settings file");
  test::ExpectOneLineFailure({"export", File(), "--format", "ssc", "--settings"}, 2, "--settings needs a value");
}

TEST_F(PlayToolTest, AnInterruptFinishesTheStepThenSwitchesOffAndExitsZero) {
  for (int signal : {SIGINT, SIGTERM}) {
    PtyPeer peer;
    QProcess tool;
    tool.start(TAVRIK_SEQ_TOOL, {"play", QString::fromStdString(File()), "--port", QString::fromStdString(peer.path()),
                                 "--seq", "2", "--time", "5", "--loop", "0"});
    std::string got = ReadCommands(peer, 6);
    ASSERT_GE(std::count(got.begin(), got.end(), '\r'), 6) << signal;
    ::kill(static_cast<pid_t>(tool.processId()), signal);
    ASSERT_TRUE(tool.waitForFinished(5000)) << signal;
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(tool.exitCode(), 0) << signal;
    got += peer.ReadFor(200);

    // Whole commands only, every one a group move of a step, the switch-off last.
    ASSERT_TRUE(got.ends_with(SwitchOffCommand())) << signal;
    const auto commands = Split(got.substr(0, got.size() - SwitchOffCommand().size()), '\r');
    for (const std::string& c : commands) EXPECT_TRUE(c.starts_with("#28 P") && c.ends_with("T5 ")) << c;
    const auto lines = Split(tool.readAllStandardOutput().toStdString(), '\n');
    ASSERT_EQ(lines.size(), commands.size() + 1) << signal;
    EXPECT_NE(lines.back().find(" ms  off  #0L #1L "), std::string::npos) << lines.back();
    EXPECT_EQ(tool.readAllStandardError(), "") << signal;
  }
}

TEST_F(PlayToolTest, ASignalDuringAMoveSendsNoFurtherMoveAndTheSwitchOffComesWhenTheMoveEnds) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    PtyPeer peer;
    QProcess tool;
    tool.start(TAVRIK_SEQ_TOOL, {"play", QString::fromStdString(File()), "--port", QString::fromStdString(peer.path()),
                                 "--seq", "2", "--time", "1000", "--loop", "0"});
    const std::string first = ReadCommands(peer, 1);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    ASSERT_TRUE(first.ends_with("T1000 \r")) << signal;
    ::usleep(300'000);
    ::kill(static_cast<pid_t>(tool.processId()), signal);
    const std::string next = ReadCommands(peer, 1, 3000);
    const qint64 arrived = sinceFirst.elapsed();
    EXPECT_EQ(next, SwitchOffCommand()) << signal;
    EXPECT_GE(arrived, 950) << signal;  // the move in progress had its time (the first may be seen late)
    EXPECT_LT(arrived, 1400) << signal;
    ASSERT_TRUE(tool.waitForFinished(5000)) << signal;
    EXPECT_EQ(tool.exitCode(), 0) << signal;
    EXPECT_EQ(peer.ReadFor(100), "") << signal;
  }
}

TEST_F(PlayToolTest, AtNineThousandSixHundredBaudNoCommandLeavesBeforeTheLineCarriedThePreviousOne) {
  // Four group moves of 143 bytes with a move time of 10 ms: the line needs 149 ms for each.
  PtyPeer peer;
  QProcess tool;
  tool.start(TAVRIK_SEQ_TOOL, {"play", QString::fromStdString(File()), "--port", QString::fromStdString(peer.path()),
                               "--seq", "2", "--time", "10", "--baud", "9600"});
  std::vector<qint64> arrivals;
  std::size_t lengths = 0;
  QElapsedTimer clock;
  clock.start();
  while (arrivals.size() < 4 && clock.elapsed() < 5000) {
    const std::string command = ReadCommands(peer, 1, 1000);
    if (command.empty()) continue;
    arrivals.push_back(clock.nsecsElapsed() / 1000);
    lengths = command.size();
  }
  ASSERT_EQ(arrivals.size(), 4u);
  ASSERT_EQ(lengths, 143u);
  ASSERT_TRUE(tool.waitForFinished(5000));
  EXPECT_EQ(tool.exitCode(), 0);
  // Unpaced, they would leave 10 ms apart. Counted from the second command: the first write of a
  // process can take a while to hand its bytes over (seen with the sanitizers), which shortens
  // the first gap as seen here without any command leaving early. Two witnesses, this reader and
  // the tool's own print (whole ms): a command left early only if both say so.
  const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  const auto printedUs = [&lines](int k) { return lines[k].section(" ms", 0, 0).trimmed().toLongLong() * 1000; };
  for (int k = 2; k < 4; ++k) {
    const qint64 printed = printedUs(k) - printedUs(1);
    const qint64 seen = arrivals[static_cast<std::size_t>(k)] - arrivals[1];
    EXPECT_GE(std::max(printed + 1000, seen), (k - 1) * 148'959 - 2000) << lines[k].toStdString();
  }
  EXPECT_GE(std::max(printedUs(1) + 1000, arrivals[1] - arrivals[0]), 100'000);
}

TEST_F(PlayToolTest, RefusesBadWordsFilesRangesAndPortsWithOneLine) {
  PtyPeer held;
  QSerialPort holder(QString::fromStdString(held.path()));
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
  QFile bad(dir.filePath("bad.seq"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\x05\x00\x01", 3);
  bad.close();
  const std::string file = File();
  const std::string nowhere = dir.filePath("no-such-tty").toStdString();
  const std::string null = dir.filePath("null").toStdString();
  ASSERT_TRUE(test::MakeCharDevice(dir.filePath("null"), 1, 3));  // /dev/null's numbers
  const struct {
    std::vector<std::string> words;
    int exitCode;
    std::string mentions;
  } cases[] = {
      {{"play"}, 2, "a file is needed"},
      {{"play", file}, 2, "--port DEVICE is needed"},
      {{"play", file, "--port"}, 2, "--port needs a value"},
      {{"play", file, "--port", nowhere, "--time", "abc"}, 2, "--time \"abc\""},
      {{"play", file, "--port", nowhere, "--loop", "-1"}, 2, "--loop \"-1\""},
      {{"play", file, "--port", nowhere, "--from", "0"}, 2, "--from \"0\""},
      {{"play", file, "--port", nowhere, "--speed", "2"}, 2, "unknown option \"--speed\""},
      {{"play", file, file, "--port", nowhere}, 2, "one file only"},
      // The file and the range are checked before the port is opened.
      {{"play", dir.filePath("missing.seq").toStdString(), "--port", nowhere}, 1, "missing.seq: "},
      {{"play", dir.filePath("bad.seq").toStdString(), "--port", nowhere}, 1, "bad.seq: "},
      {{"play", file, "--port", nowhere, "--seq", "4"}, 1, "there is no sequence 4 (the file holds 3)"},
      {{"play", file, "--port", nowhere, "--seq", "3"}, 1, "sequence 3 (\"Empty\") has no steps"},
      {{"play", file, "--port", nowhere, "--seq", "2", "--to", "5"}, 1, "step 5 is beyond the 4 steps"},
      {{"play", file, "--port", nowhere, "--seq", "2", "--from", "4", "--to", "2"}, 1, "--from 4 comes after --to 2"},
      {{"play", file, "--port", nowhere}, 1, ": cannot open " + nowhere + ": no such file"},
      {{"play", file, "--port", "no-such-tty"}, 1, "cannot open " + QDir::currentPath().toStdString() + "/no-such-tty:"},
      {{"play", file, "--port", file}, 1, ": " + file + " is not a serial device (a regular file)"},
      {{"play", file, "--port", dir.path().toStdString()}, 1, " is not a serial device (a folder)"},
      {{"play", file, "--port", null}, 1, ": " + null + " is not a serial device (a character device that is no terminal)"},
      {{"play", file, "--port", held.path()}, 1, "in use by another program"},
  };
  for (const auto& c : cases) test::ExpectOneLineFailure(c.words, c.exitCode, c.mentions);
  EXPECT_EQ(held.ReadFor(50), "");
}

TEST_F(PlayToolTest, AValueOutsideItsSliderStopsThePlaybackThereWithOneLine) {
  SeqStore store;
  AddSeq(store, "Reach", "");
  store.CurSeq = 1;
  StoreStep(store, true, -1, Pose{}, "");
  StoreStep(store, true, -1, PoseOf({{FemurIndex(LF), 200}}), "");
  StoreStep(store, true, -1, Pose{}, "");
  ASSERT_EQ(WriteSeqFile(dir.filePath("reach.seq"), store), "");
  PtyPeer peer;
  const auto r = RunTool({"play", dir.filePath("reach.seq").toStdString(), "--port", peer.path(), "--time", "5"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "tavrik-seq play: step 2 / 3: LF femur 200 is outside -70..135; the playback stops there\n");
  EXPECT_EQ(ReadCommands(peer, 1), MoveFor(Pose{}));
  EXPECT_EQ(peer.ReadFor(50), "");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST_F(PlayToolTest, ADeviceThatVanishesEndsThePlayWithOneLine) {
  PtyPeer peer;
  QProcess tool;
  tool.start(TAVRIK_SEQ_TOOL, {"play", QString::fromStdString(File()), "--port", QString::fromStdString(peer.path()),
                               "--seq", "2", "--time", "5", "--loop", "0"});
  ReadCommands(peer, 2);
  peer.Vanish();
  ASSERT_TRUE(tool.waitForFinished(5000));
  EXPECT_EQ(tool.exitCode(), 1);
  const std::string err = tool.readAllStandardError().toStdString();
  EXPECT_NE(err.find("tavrik-seq play: " + peer.path() + " stopped working (input/output error)"), std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace tavrik
