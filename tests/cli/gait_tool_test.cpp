/*
 * Runs the gait command, which writes a file holding one walking sequence, and checks the printed
 * summary as well as the file read back with ReadSeqFile. Refused calls exit with 2 when a word is
 * missing or can't be understood, and with 1 when the values are readable but no gait can be made
 * from them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "sequence/seq_file.h"

namespace tavrik {
namespace {

using test::ExpectOneLineFailure;
using test::RunTool;

TEST(GaitTool, WritesOneSequenceOfTheCycle) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // No sample count is passed, so 16 and 20 are what each type uses by itself. Creep also reports
  // its smallest margin.
  const struct {
    const char* type;
    int steps;
    const char* printed;
  } cases[] = {{"trot", 16, "trot: 16 steps\n"}, {"creep", 20, "creep: 20 steps, smallest margin 1.47351\n"}};
  for (const auto& c : cases) {
    const std::string file = dir.filePath(QString(c.type) + ".seq").toStdString();
    const auto r = RunTool({"gait", "--type", c.type, "--name", "walk", "-o", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.printed);
    const SeqFileRead read = ReadSeqFile(QString::fromStdString(file));
    ASSERT_TRUE(read.store) << read.error.toStdString();
    ASSERT_EQ(read.store->SeqCount, 1);
    // Sequences and steps count from 1, so Steps[3] is the third step and carries "trot 3/16" or
    // "creep 3/20".
    const SeqRecord& seq = read.store->Seqs[1];
    EXPECT_EQ(seq.Name.Trimmed(), "walk");
    ASSERT_EQ(seq.StepCount, c.steps);
    EXPECT_EQ(seq.Steps[3].Comment.Trimmed(), std::string(c.type) + " 3/" + std::to_string(c.steps));
  }
}

TEST(GaitTool, TurnsAndSaysSoInTheDescription) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath("turn.seq").toStdString();
  const auto r = RunTool({"gait", "--type", "trot", "--turn", "-20", "-o", file});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "trot: 16 steps\n");
  const SeqFileRead read = ReadSeqFile(QString::fromStdString(file));
  ASSERT_TRUE(read.store) << read.error.toStdString();
  // T-20 is the turn passed above; the other numbers are the tool's defaults, as the call sets
  // nothing else.
  EXPECT_EQ(read.store->Seqs[1].Description.Trimmed(), "S3 T-20 H1.5 Z8");
}

TEST(GaitTool, RefusesWithOneLineAndLeavesNoFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath("walk.seq").toStdString();
  // The creep above has a smallest margin of 1.47351, so asking for 5 must fail, and the message
  // names the sample where it does.
  ExpectOneLineFailure({"gait", "--type", "creep", "--margin", "5", "-o", file}, 1, "sample 4: margin 1.47 < 5");
  ExpectOneLineFailure({"gait", "--type", "trot", "--height", "11", "-o", file}, 1, "sample 1: LF out of reach");
  ExpectOneLineFailure({"gait", "--type", "walk", "-o", file}, 2, "--type must be creep or trot");
  ExpectOneLineFailure({"gait", "--type", "trot", "--lift", "high", "-o", file}, 2, "--lift needs a number");
  ExpectOneLineFailure({"gait", "--type", "trot", "--turn", "left", "-o", file}, 2, "--turn needs a number, not \"left\"");
  // 40 lies within -90..90 and fails only when the leg angles are worked out; 100 is refused for
  // its range.
  ExpectOneLineFailure({"gait", "--type", "trot", "--turn", "40", "-o", file}, 1, "sample 1: RF coxa would be -15.6");
  ExpectOneLineFailure({"gait", "--type", "trot", "--turn", "100", "-o", file}, 1, "turn must be -90..90");
  ExpectOneLineFailure({"gait", "--type", "trot"}, 2, "-o FILE.seq is missing");
  ExpectOneLineFailure({"gait", "--type", "trot", "--samples", "x", "-o", file}, 2, "--samples needs a whole number");
  // The calls that name an output share this path, so one check at the end covers them.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

}  // namespace
}  // namespace tavrik
