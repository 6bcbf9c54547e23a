/*
 * Checks two commands that undo each other: feet turns eighteen pose angles into four foot
 * positions with support and margin, and reach turns one foot position into that leg's three
 * angles. Some tests use the built-in robot; the RobotSettings fixture writes a settings file with
 * another body, other lengths and turned joints. Feeding the output of feet into reach shows that
 * both apply those settings alike.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "cli_runner.h"

namespace tavrik {
namespace {

using test::ExpectOneLineFailure;
using test::RunTool;

// Splits at spaces and newlines alike, so the several lines feet prints become one flat list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Lets a test write a pose as one string while the tool still gets each angle as a word of its
// own.
std::vector<std::string> Call(std::vector<std::string> head, const std::string& tail) {
  for (auto& w : Words(tail)) head.push_back(w);
  return head;
}

// A settings file with its own body, leg lengths and turned joints, in a temporary folder.
class RobotSettings : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running without its file. The QFile closes at
  // the end of SetUp, so the text is on disk before the tool reads it.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile file(QString::fromStdString(path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nCoxaLength=1.5\nFemurLength=6\nTibiaLength=5\n"
               "[Robot]\nBodyLength=20\nBodyWidth=10\nSign1=-1\nOffset2=10\nSign6=-1\nOffset6=5\nOffset10=-4\n"
               "Sign13=-1\nOffset13=3\nComX=2\n");
  }
  std::string path() const { return dir_.filePath("Tavrik.ini").toStdString(); }

  // Each test has its own folder, so one that rewrites the file doesn't disturb the others.
  QTemporaryDir dir_;
};

TEST(FeetCommand, PrintsTheFeetTheSupportAndTheMargin) {
  // With all angles at 0 the legs hang straight: 9.8 is the femur's 5.6 plus the tibia's 4.2. The
  // margin is the distance to the nearest edge of the support, 9.7 to the sides against 11.2 to
  // front and back.
  const auto zero = RunTool(Call({"feet"}, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
  EXPECT_EQ(zero.exitCode, 0) << zero.err;
  EXPECT_EQ(zero.out,
            "LF 11.2000 9.7000 -9.8000\nRF 11.2000 -9.7000 -9.8000\nRR -11.2000 -9.7000 -9.8000\n"
            "LR -11.2000 9.7000 -9.8000\nsupport LF RF RR LR\nmargin 9.7000\n");
  // The left front foot lifted: the centre of mass lies on the diagonal of the other three.
  const auto lifted = RunTool(Call({"feet"}, "0 90 90 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
  EXPECT_EQ(lifted.exitCode, 0);
  EXPECT_EQ(lifted.out,
            "LF 16.8000 9.7000 -4.2000\nRF 11.2000 -9.7000 -9.8000\nRR -11.2000 -9.7000 -9.8000\n"
            "LR -11.2000 9.7000 -9.8000\nsupport RF RR LR\nmargin 0.0000\n");
}

TEST_F(RobotSettings, FeetFollowTheSettingsFile) {
  const auto r = RunTool(Call({"feet", "--settings", path()}, "10 30 45 -12 60 20 5 -40 70 15 100 -30 20 0 0 0 0 0"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The design's formulas, worked out independently.
  EXPECT_EQ(r.out,
            "LF 15.6682 4.8141 -5.3448\nRF 20.4700 -5.5744 1.5400\nRR -2.1841 -6.7458 -2.2021\n"
            "LR -17.5715 5.6604 10.0399\nsupport LF\nmargin -14.4913\n");  // one foot: minus its distance
}

// Each foot feet prints, given back to reach with the pose's torso, gives the pose's leg angles
// (each leg below its femur joint with the tibia bent back, joints at their ends included). The
// feet's 4 decimals bound how near: the model itself gives them back to 1e-9.
TEST_F(RobotSettings, ReachOfTheFeetGivesThePoseBack) {
  // Twelve leg angles, three for each leg, then the torso angle, which is angles[12] below.
  const char* poses[] = {
      "0 20 40 0 20 -40 0 20 40 0 20 40 0",
      "-15 -70 30 15 100 -80 -15 45 90 15 -20 60 45",
      "10 0 100 -10 60 -30 5 -40 70 -5 30 35 -30",
  };
  for (const char* pose : poses) {
    const std::vector<std::string> angles = Words(pose);
    // Five zeros fill the pose up to the eighteen angles feet requires; reach doesn't need them.
    const auto feet = RunTool(Call({"feet", "--settings", path()}, std::string(pose) + " 0 0 0 0 0"));
    ASSERT_EQ(feet.exitCode, 0) << feet.err;
    const std::vector<std::string> out = Words(feet.out);
    for (int leg = 0; leg < 4; ++leg) {
      // Each foot takes four words, its name and X, Y, Z, so the leg's part starts at 4 * leg. The
      // support and margin words come after these sixteen and are not used.
      const auto reach = RunTool({"reach", "--settings", path(), "--torso", angles[12], out[4 * leg],
                                  out[4 * leg + 1], out[4 * leg + 2], out[4 * leg + 3]});
      ASSERT_EQ(reach.exitCode, 0) << pose << " " << out[4 * leg] << ": " << reach.err;
      const std::vector<std::string> got = Words(reach.out);
      // Must stop the test on a short answer, as the loop below indexes three words.
      ASSERT_EQ(got.size(), 3u);
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(std::stod(got[j]), std::stod(angles[3 * leg + j]), 5e-3) << pose << " " << out[4 * leg];
      }
    }
  }
}

TEST_F(RobotSettings, ReachSaysWhyItRefuses) {
  const auto straight = RunTool({"reach", "LF", "11.2", "9.7", "-9.8"});
  EXPECT_EQ(straight.exitCode, 0) << straight.err;
  EXPECT_EQ(straight.out, "0.0000 0.0000 0.0000\n");
  // With the torso at 90 the rear foot of the zero pose, (-11.2, -9.7, -9.8), lies at (9.8, -9.7,
  // -11.2): X and Z trade places with one sign turned, and Y stays.
  const auto bent = RunTool({"reach", "--torso", "90", "RR", "9.8", "-9.7", "-11.2"});
  EXPECT_EQ(bent.out, "0.0000 0.0000 0.0000\n");

  ExpectOneLineFailure({"reach", "LF", "40", "9.7", "-9.8"}, 1, "tavrik-seq reach: out of reach");
  QFile file(QString::fromStdString(path()));
  // Truncating drops the fixture's settings, so Offset2 is the only value left that differs from
  // the built-in robot.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("[Robot]\nOffset2=-100\n");  // model femur 41.2 is pose femur 141.2
  // The file object lives until the test ends, so without this the tool could read the file before
  // the text is written out.
  file.close();
  ExpectOneLineFailure({"reach", "--settings", path(), "LF", "17.6552", "9.7", "-7.3737"}, 1,
                       "tavrik-seq reach: LF femur would be 141.2, beyond -70..135");
  // A named file that can't be read is an error, not a reason to go on with the defaults; the same
  // holds for a folder given as the file.
  ExpectOneLineFailure({"reach", "--settings", path() + ".missing", "LF", "1", "2", "3"}, 1, "cannot read");
  ExpectOneLineFailure(Call({"feet", "--settings", dir_.path().toStdString()}, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"),
                       1, "cannot read");
}

TEST(KinematicsCommands, RefuseWrongWordsWithOneLine) {
  // Leg names must be in capitals, and the count in "got 3" includes the leg name. An option at
  // the end of the line is reported as lacking its value.
  const struct {
    std::vector<std::string> words;
    const char* mentions;
  } cases[] = {
      {{"reach", "LX", "1", "2", "3"}, "\"LX\""},
      {{"reach", "lf", "1", "2", "3"}, "\"lf\""},
      {{"reach", "LF", "1", "2"}, "got 3"},
      {{"reach", "LF", "1", "2", "3", "4"}, "got 5"},
      {{"reach", "LF", "1", "nan", "3"}, "Y \"nan\""},
      {{"reach", "--torso", "abc", "LF", "1", "2", "3"}, "--torso \"abc\""},
      {{"reach", "LF", "1", "2", "3", "--torso"}, "--torso needs a value"},
      {{"feet", "1", "2"}, "got 2"},
      {{"feet", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "x"},
       "argument 18"},
      {{"feet", "--settings"}, "--settings needs a value"},
  };
  for (const auto& c : cases) ExpectOneLineFailure(c.words, 2, c.mentions);
  const auto help = RunTool({"--help"});
  EXPECT_NE(help.out.find("feet [--settings FILE] A1 ... A18"), std::string::npos);
  EXPECT_NE(help.out.find("reach [--settings FILE] [--torso B] LEG X Y Z"), std::string::npos);
}

}  // namespace
}  // namespace tavrik
