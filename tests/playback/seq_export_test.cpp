// Exports of a small store against the expected texts; the C header is compiled and run.

#include "playback/seq_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <limits>

#include "sequence/seq_file.h"
#include "sequence/seq_json.h"
#include "servo/calibration.h"
#include "servo/ssc_commands.h"

namespace tavrik {
namespace {

// Servos that are not listed keep the angle 0 of a fresh Pose.
Pose PoseOf(std::initializer_list<std::pair<int, float>> angles) {
  Pose pose;
  for (const auto& [servo, angle] : angles) pose.at(servo) = angle;
  return pose;
}

// The expected moves come from the program's own pulse calculation, so the script tests check
// which angles are sent and in what order. The literal pulses in the C header test pin the
// calculation itself.
std::string MoveFor(const Pose& pose, int16_t time) {
  return GroupMoveCommand(CalculateAllPWM(pose, DefaultCalibration()), time);
}

class SeqExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    AddSeq(store, "Stand", "");
    // StoreStep works on the current sequence, so CurSeq must name the new sequence before its
    // steps are added.
    store.CurSeq = 1;
    StoreStep(store, true, -1, Pose{}, "");
    AddSeq(store, "Walk, \"slow\"", "caf\xe9");
    store.CurSeq = 2;
    StoreStep(store, true, -1, PoseOf({{FemurIndex(LF), 12.5f}, {kTorso, 0.3f}, {kLEar, 30}}), "up, \"high\"");
    StoreStep(store, true, -1, PoseOf({{FemurIndex(LF), 12.4f}, {CoxaIndex(RF), -0.0f}}), "");
    // A number that differs from the position shows which of the two an output uses: the CSV
    // prints 7, while the error message names step 2 / 2.
    store.Seqs[2].Steps[2].Number = 7;
    store.Seqs[2].Steps[2].Comment = FixedText15();  // never assigned: NULs
    AddSeq(store, "Empty", "");
    // Exports read a file as the command line does.
    ASSERT_EQ(WriteSeqFile(dir.filePath("walk.seq"), store), "");
    store = *ReadSeqFile(dir.filePath("walk.seq")).store;
  }

  std::string Export(ExportFormat format, std::vector<int> sequences, int16_t time = 300) {
    const ExportResult r = ExportSequences(store, {format, std::move(sequences), time, "walk.seq"});
    EXPECT_EQ(r.error, "");
    return r.text;
  }

  QTemporaryDir dir;
  SeqStore store;
};

TEST_F(SeqExportTest, CsvHasOneRowPerStepWithQuotedTextsAndExactValues) {
  // The sequence without steps adds no row, the NUL comment comes out as an empty text, and a
  // quote inside a text is doubled. Values stay exact: 12.4 is not widened to the longer digits of
  // its double, and -0 keeps its sign.
  EXPECT_EQ(Export(ExportFormat::Csv, AllSequences(store)),
            "sequence,step,comment,LF coxa,LF femur,LF tibia,RF coxa,RF femur,RF tibia,RR coxa,RR femur,RR tibia,"
            "LR coxa,LR femur,LR tibia,Torso,Tail,X Head,Y Head,L Ear,R Ear\r\n"
            "\"Stand\",1,\"\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "\"Walk, \"\"slow\"\"\",1,\"up, \"\"high\"\"\",0,12.5,0,0,0,0,0,0,0,0,0,0,0.3,0,0,0,30,0\r\n"
            "\"Walk, \"\"slow\"\"\",7,\"\",0,12.4,0,-0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
  // Latin-1 texts come out as UTF-8.
  store.Seqs[1].Name = FixedText15::From("caf\xe9");
  EXPECT_TRUE(Export(ExportFormat::Csv, {1}).find("\r\n\"caf\xc3\xa9\",1,") != std::string::npos);
}

TEST_F(SeqExportTest, JsonIsTheDumpOfTheChosenSequences) {
  const std::string json = Export(ExportFormat::Json, {2});
  std::string error;
  const auto back = ParseSeqJson(json, error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->SeqCount, 1);
  // A sequence takes 42 bytes plus 89 for each step. Skipping the first 2 bytes and the 42 + 89 of
  // sequence 1 reaches sequence 2, whose two steps make 42 + 178 = 220 bytes.
  EXPECT_EQ(EncodeSeqFile(*back).mid(2), EncodeSeqFile(store).mid(2 + 42 + 89, 42 + 2 * 89));
  std::ostringstream all;
  WriteSeqJson(all, store);
  EXPECT_EQ(Export(ExportFormat::Json, AllSequences(store)), all.str());
  EXPECT_EQ(Export(ExportFormat::Json, {}), "{\"sequences\":[]}\n");
}

// In step 1 of sequence 2 the femur's 12.5 moves its slider from 0 to 12, so 12 is sent, while the
// torso's 0.3 leaves its slider at 0 and goes out as it is. In step 2 the femur slider already
// stands at 12, so 12.4 is sent unchanged. Sequence 3 has no steps and adds no line, and the order
// is the requested one, not the store's.
TEST_F(SeqExportTest, ScriptHoldsTheMovesPlaybackSendsOneLineEachWithCrLf) {
  // Each sequence starts from the sliders at 0; a slider that moves sends its whole degrees.
  EXPECT_EQ(Export(ExportFormat::Script, {2, 3, 1}, 300),
            MoveFor(PoseOf({{FemurIndex(LF), 12}, {kTorso, 0.3f}, {kLEar, 30}}), 300) + "\n" +
                MoveFor(PoseOf({{FemurIndex(LF), 12.4f}}), 300) + "\n" + MoveFor(Pose{}, 300) + "\n");
  // The move itself ends in a carriage return, so the line feed after it completes the CrLf.
  EXPECT_TRUE(MoveFor(Pose{}, 300).ends_with("T300 \r"));
  EXPECT_EQ(Export(ExportFormat::Script, {3}), "");
}

TEST_F(SeqExportTest, AValueTheSlidersCannotTakeExportsNothingAndSaysWhere) {
  store.Seqs[2].Steps[2].Values[FemurIndex(LF)] = 200;
  for (ExportFormat format : {ExportFormat::Script, ExportFormat::CHeader}) {
    const ExportResult r = ExportSequences(store, {format, {1, 2}, 200, "walk.seq"});
    // Sequence 1 and the first step of sequence 2 are valid, yet a refusal returns no partial
    // text.
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.error, "sequence 2 \"Walk, \"slow\"\", step 2 / 2: LF femur 200 is outside -70..135; the playback "
                       "stops there");
  }
  // The table and the document carry any value.
  EXPECT_EQ(ExportSequences(store, {ExportFormat::Csv, {2}, 200, ""}).error, "");
  // No current sequence, or one deleted meanwhile: nothing, whatever the format.
  for (int missing : {0, 4, -1}) {
    // Sequence numbers run from 1 to 3 here, so 0, 4 and -1 are refused, and the valid 1 listed
    // first is not exported either.
    const ExportResult r = ExportSequences(store, {ExportFormat::Json, {1, missing}, 200, ""});
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.error, QString("there is no sequence %1 (the store holds 3)").arg(missing));
  }
}

TEST_F(SeqExportTest, TheCHeaderCompilesAndHoldsThePulsesOfTheScript) {
  const QString cc = QStandardPaths::findExecutable("cc");
  if (cc.isEmpty()) GTEST_SKIP() << "no C compiler";
  ASSERT_EQ(WriteExport(dir.filePath("motion.h"), store, {ExportFormat::CHeader, {2, 3}, 250, "walk.seq"}), "");
  const std::string header = Export(ExportFormat::CHeader, {2, 3}, 250);
  EXPECT_TRUE(header.starts_with("/* Motion exported by Tavrik Sequencer from walk.seq:\n"
                                 "   sequence 2 \"Walk, \"slow\"\", 2 steps\n"
                                 "   sequence 3 \"Empty\", 0 steps\n"))
      << header;
  // A program for the robot's microcontroller would loop over the steps like this one.
  QFile main(dir.filePath("main.c"));
  ASSERT_TRUE(main.open(QIODevice::WriteOnly));
  // Entries with a negative channel are skipped. The exit code carries the step count of the empty
  // sequence 3, so 0 means both a normal end and a count of 0.
  main.write(R"(#include <stdio.h>
#include "motion.h"
int main(void) {
  unsigned s, c;
  for (s = 0; s < TAVRIK_SEQ2_STEPS; ++s) {
    for (c = 0; c < TAVRIK_SERVO_COUNT; ++c) {
      if (tavrik_channels[c] >= 0) printf("#%d P%u", tavrik_channels[c], (unsigned)tavrik_seq2[s].pulse[c]);
    }
    printf("T%d\n", tavrik_seq2[s].time_ms);
  }
  return TAVRIK_SEQ3_STEPS;
}
)");
  main.close();
  QProcess compile;
  compile.setWorkingDirectory(dir.path());
  // With -pedantic and -Werror a zero-length array would fail to compile, so the header must
  // express the empty sequence 3 without one.
  compile.start(cc, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "main.c", "-o", "motion"});
  ASSERT_TRUE(compile.waitForFinished(60000));
  ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
  QProcess run;
  run.start(dir.filePath("motion"), QStringList());
  ASSERT_TRUE(run.waitForFinished(10000));
  EXPECT_EQ(run.exitCode(), 0);
  // The same pulses per channel as the script's moves, channel by channel in ascending order.
  EXPECT_EQ(run.readAllStandardOutput().toStdString(),
            "#4 P1500#5 P1500#6 P1500#7 P1500#8 P1500#9 P1500#21 P1500#22 P1500#23 P1507#24 P1500#25 P1500"
            "#26 P1500#27 P1500#28 P1522#29 P1630#30 P1500T250\n"
            "#4 P1500#5 P1500#6 P1500#7 P1500#8 P1500#9 P1500#21 P1500#22 P1500#23 P1500#24 P1500#25 P1500"
            "#26 P1500#27 P1500#28 P1522#29 P1633#30 P1500T250\n");
  // The femur's 12 and 12.4 give 1630 and 1633 on channel 29; the script must hold the same pulse
  // for the first step.
  const std::string script = Export(ExportFormat::Script, {2}, 250);
  EXPECT_NE(script.find("#29 P1630"), std::string::npos);
  EXPECT_NE(script.find("#23 P1507"), std::string::npos);
}

TEST_F(SeqExportTest, WritingReplacesAFileOnlyWhenTheExportIsComplete) {
  const QString target = dir.filePath("walk.csv");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents that are longer than nothing");
  old.close();
  store.Seqs[2].Steps[1].Values[kTorso] = 90;  // beyond the torso's 45
  // The refusal must leave the old contents in place, although the target was named and exists.
  EXPECT_NE(WriteExport(target, store, {ExportFormat::Script, {2}, 200, ""}), "");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old contents that are longer than nothing");
  old.close();
  EXPECT_EQ(WriteExport(target, store, {ExportFormat::Csv, {1}, 200, ""}), "");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll().toStdString(), Export(ExportFormat::Csv, {1}));
  // The two files are walk.seq from SetUp and walk.csv.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
  EXPECT_EQ(WriteExport(dir.filePath("no/such/folder/walk.csv"), store, {ExportFormat::Csv, {1}, 200, ""}).left(10),
            "the folder");
}

// A file is written a sequence at a time, never as one text in memory: the bytes are the text.
TEST_F(SeqExportTest, AFileWrittenASequenceAtATimeHoldsTheWholeText) {
  for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json, ExportFormat::Script, ExportFormat::CHeader}) {
    for (const std::vector<int>& sequences : {std::vector<int>{1, 2, 3}, std::vector<int>{2}, std::vector<int>{3, 1}}) {
      // Each round writes over the file of the one before, so bytes left from a longer export,
      // such as {1, 2, 3} before {2}, would show up in the comparison.
      const QString target = dir.filePath("out");
      ASSERT_EQ(WriteExport(target, store, {format, sequences, 250, "walk.seq"}), "");
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll().toStdString(), Export(format, sequences, 250)) << static_cast<int>(format);
    }
  }
}

TEST(ExportFormats, CommandNamesDialogFilterAndFileNamesAgree) {
  const struct {
    const char* name;
    ExportFormat format;
    const char* fileName;
  } cases[] = {{"csv", ExportFormat::Csv, "walk.csv"},
               {"json", ExportFormat::Json, "/tmp/a.b/walk.JSON"},
               {"ssc", ExportFormat::Script, "walk.seq.txt"},
               {"c", ExportFormat::CHeader, "motion.h"}};
  // Only the last suffix counts, in upper or lower case: walk.seq.txt is a script, and the dot in
  // the folder a.b plays no part.
  for (const auto& c : cases) {
    EXPECT_EQ(ExportFormatNamed(c.name), c.format);
    EXPECT_EQ(ExportFormatOfFileName(c.fileName), c.format) << c.fileName;
  }
  EXPECT_EQ(ExportDialogFilter(), "CSV table (*.csv)|*.csv|JSON (*.json)|*.json|Controller script (*.txt)|*.txt|"
                                  "C header (*.h)|*.h");
  // Command names, unlike file suffixes, must match in case, and "h" is the suffix of the C
  // header, whose command name is "c".
  EXPECT_FALSE(ExportFormatNamed("CSV"));
  EXPECT_FALSE(ExportFormatNamed("h"));
  for (const char* name : {"walk.seq", "walk", "walk.csv.bak", "a.hpp"}) EXPECT_FALSE(ExportFormatOfFileName(name)) << name;
}

}  // namespace
}  // namespace tavrik
