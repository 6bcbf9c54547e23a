// tavrik-seq play with a sequence's own move time and motion kind, against a pseudo-terminal and
// the real clock.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "cli_runner.h"
#include "pty_peer.h"
#include "sequence/seq_file.h"
#include "sequence/sequence_motion.h"
#include "servo/calibration.h"
#include "servo/ssc_commands.h"
#include "servo/ssc_decode.h"

namespace tavrik {
namespace {

using test::PtyPeer;

struct Arrival {
  qint64 atUs;
  std::string command;  // without its CR
};

// Every command until `count` came or the time is up, each with when its CR arrived.
std::vector<Arrival> Arrivals(PtyPeer& peer, std::size_t count, int timeoutMs = 5000) {
  std::vector<Arrival> got;
  std::string pending;
  QElapsedTimer clock;
  clock.start();
  while (got.size() < count && clock.elapsed() < timeoutMs) {
    pending += peer.ReadCommand(50);
    for (std::size_t end; (end = pending.find('\r')) != std::string::npos; pending.erase(0, end + 1)) {
      got.push_back({clock.nsecsElapsed() / 1000, pending.substr(0, end)});
    }
  }
  return got;
}

class PlayMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SeqStore store;
    AddSeq(store, "Swing", "");
    store.CurSeq = 1;
    SetMotion(store.Seqs[1], {400, MotionKind::Smooth});
    StoreStep(store, true, -1, Pose{}, "rest");
    Pose up;
    up.FemurAngle[LF] = 90;
    StoreStep(store, true, -1, up, "up");
    ASSERT_EQ(WriteSeqFile(dir.filePath("swing.seq"), store), "");
  }

  std::vector<Arrival> Play(PtyPeer& peer, const QStringList& more, std::size_t count) {
    tool.start(TAVRIK_SEQ_TOOL, QStringList{"play", dir.filePath("swing.seq"), "--port",
                                            QString::fromStdString(peer.path())} + more);
    std::vector<Arrival> got = Arrivals(peer, count);
    EXPECT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return got;
  }

  QTemporaryDir dir;
  QProcess tool;
};

TEST_F(PlayMotionTest, ASmoothSequenceGoesAsTwentyMillisecondSubMovesAtItsOwnPace) {
  PtyPeer peer;
  // Two steps of 400 ms: into the rest pose (where the robot already is), then a 90-degree swing.
  const std::vector<Arrival> got = Play(peer, {}, 40);
  ASSERT_EQ(got.size(), 40u);
  EXPECT_EQ(std::count(got[0].command.begin(), got[0].command.end(), '#'), 16);
  const int femurChannel = kServos[FemurIndex(LF)].channel;
  int lastPulse = 1500;
  std::vector<qint64> periods;
  for (std::size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(got[k].command);
    const DecodedCommand decoded = DecodeCommand(got[k].command);
    EXPECT_TRUE(decoded.warnings.empty());
    EXPECT_EQ(decoded.moveTime, 20);
    if (k > 0) periods.push_back(got[k].atUs - got[k - 1].atUs);
    if (k > 0) {
      EXPECT_EQ(decoded.moves.size(), 1u);  // only what changed (or one servo kept)
    }
    for (const ChannelPulse& move : decoded.moves) {
      if (move.channel == femurChannel) lastPulse = static_cast<int>(move.pulse);
    }
  }
  Pose up;
  up.FemurAngle[LF] = 90;
  EXPECT_EQ(lastPulse, CalculateAllPWM(up, DefaultCalibration()).pwm[FemurIndex(LF)]);
  std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
  // About 20 ms apart: never early; late by what a loaded machine's sleeps add (measured in the
  // README, not here), yet clearly sub-moves and not one move per step.
  EXPECT_GE(periods[periods.size() / 2], 19'000);
  EXPECT_LT(periods[periods.size() / 2], 40'000);
  // 39 periods between the first and the last command, none cut short (seen from here a command
  // may come a little late, never early); how close the whole play keeps to its move times is
  // measured in the README, not here.
  EXPECT_GE(got.back().atUs - got.front().atUs, 780'000 - 5'000);
}

TEST_F(PlayMotionTest, MotionNoneOverridesTheFileAndSendsOneGroupMovePerStep) {
  PtyPeer peer;
  const std::vector<Arrival> got = Play(peer, {"--motion", "none"}, 2);
  ASSERT_EQ(got.size(), 2u);
  Pose up;
  up.FemurAngle[LF] = 90;
  EXPECT_EQ(got[1].command + '\r', GroupMoveCommand(CalculateAllPWM(up, DefaultCalibration()), 400));
  EXPECT_GE(got[1].atUs - got[0].atUs, 390'000);
}

TEST_F(PlayMotionTest, TheExportedScriptHoldsTheSubMovesPlaySendsAndTheHeaderTheSequencesTime) {
  PtyPeer peer;
  const std::string file = dir.filePath("swing.seq").toStdString();
  ASSERT_EQ(test::RunTool({"play", file, "--port", peer.path()}).exitCode, 0);
  std::string sent;
  for (const Arrival& a : Arrivals(peer, 40)) sent += a.command + '\r';
  const auto script = test::RunTool({"export", file, "--format", "ssc"});
  ASSERT_EQ(script.exitCode, 0) << script.err;
  std::string withoutLf = script.out;
  std::erase(withoutLf, '\n');
  EXPECT_EQ(withoutLf, sent);
  EXPECT_EQ(std::count(script.out.begin(), script.out.end(), '\n'), 40);

  // The C header keeps one move per step, with the time the sequence plays it in.
  const auto header = test::RunTool({"export", file, "--format", "c"});
  ASSERT_EQ(header.exitCode, 0) << header.err;
  EXPECT_NE(header.out.find("}, 400},  /* step 2 */"), std::string::npos) << header.out;
}

}  // namespace
}  // namespace tavrik
