/*
 * Pins down the sequence file format byte by byte and checks the ways of reading and writing it.
 * The first tests work in memory: a store is encoded, its bytes are checked and decoded, and
 * hand-built bytes provoke each error message. The SeqFileOnDisk tests go through real files in a
 * temporary folder, including folders, pipes and devices that must be refused. CheckSeqFile on the
 * whole bytes serves as the yardstick for the file reader, which has to report the same faults and
 * counts.
 */
#include "sequence/seq_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

#include "sequence/seq_bytes.h"
#include "special_files.h"

namespace tavrik {
namespace {

using test::Bytes;

// Gives bytes as two-digit groups, so 1 and 0 become "01 00", which keeps failure messages
// readable.
std::string Hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  // Taken as unsigned: a plain char of value ff could be negative and would print as ffffffff, cut
  // short by the buffer.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  // Drops the space after the last group; empty input has none to drop.
  if (!out.empty()) out.pop_back();
  return out;
}

// The view only borrows the array's memory and carries its size, so NUL bytes do not end it. The
// array must outlive the view.
std::string_view View(const QByteArray& a) { return {a.constData(), static_cast<std::size_t>(a.size())}; }

// One sequence without steps. Tests that store steps set CurSeq to 1 first, since StoreStep works
// on the current sequence.
SeqStore WalkSlow() {
  SeqStore store;
  AddSeq(store, "Walk", "Slow");
  return store;
}

TEST(SeqFileBytes, EmptyStoreIsTwoZeroBytes) {
  const QByteArray bytes = EncodeSeqFile(SeqStore{});
  EXPECT_EQ(Hex(View(bytes)), "00 00");
  const SeqFileCheck check = CheckSeqFile(View(bytes));
  ASSERT_TRUE(check.ok) << check.error;
  EXPECT_EQ(DecodeSeqFile(View(bytes)).SeqCount, 0);
}

TEST(SeqFileBytes, SequenceBlockHasStepCountFifthAndSpacePaddedTexts) {
  SeqStore store = WalkSlow();
  SeqRecord& seq = store.Seqs[1];
  seq.Spare1 = 1;
  seq.Spare2 = 2;
  seq.Spare3 = 3;
  seq.Spare4 = -1;
  seq.Spare5 = 0x1234;
  const QByteArray bytes = EncodeSeqFile(store);
  // The count takes 2 bytes. A sequence head takes 42: six 16-bit numbers and two texts of 15
  // characters.
  ASSERT_EQ(bytes.size(), 2 + 42);
  // Numbers are stored low byte first, so 0x1234 appears as 34 12 and -1 as ff ff. The 00 00
  // before the last spare is the step count.
  EXPECT_EQ(Hex(View(bytes).substr(0, 14)), "01 00 01 00 02 00 03 00 ff ff 00 00 34 12");
  EXPECT_EQ(View(bytes).substr(14), "Walk           Slow           ");
}

TEST(SeqFileBytes, OneSequenceOfTwoStepsIs222Bytes) {
  SeqStore store = WalkSlow();
  store.CurSeq = 1;
  Pose pose;
  StoreStep(store, true, -1, pose, "");
  pose.CoxaAngle[0] = 12.5f;
  StoreStep(store, true, -1, pose, "up");
  const QByteArray bytes = EncodeSeqFile(store);
  // 2 for the count, 42 for the head and 89 for each step: 2 + 42 + 2 * 89 = 222.
  ASSERT_EQ(bytes.size(), 222);
  // The steps begin after the count and the head, at 2 + 42 = 44. Each holds a 2-byte number, a
  // 15-byte comment and 72 bytes of values.
  const std::string_view first = View(bytes).substr(44, 89);
  EXPECT_EQ(Hex(first.substr(0, 2)), "01 00");
  EXPECT_EQ(first.substr(2, 15), std::string(15, ' '));  // an empty comment is assigned: spaces
  EXPECT_EQ(first.substr(17), std::string(72, '\0'));
  const std::string_view second = View(bytes).substr(44 + 89);
  EXPECT_EQ(Hex(second.substr(0, 2)), "02 00");
  EXPECT_EQ(second.substr(2, 15), "up             ");
  // 12.5 as a 32-bit float is 0x41480000, low byte first. It is the first value of the step, right
  // behind number and comment.
  EXPECT_EQ(Hex(second.substr(17, 4)), "00 00 48 41");
}

TEST(SeqFileBytes, EverythingRoundTripsBitForBit) {
  SeqStore store = WalkSlow();
  AddSeq(store, "Second", "");
  store.Seqs[2].Name = FixedText15();  // never assigned: NULs
  store.Seqs[2].Spare5 = -32768;
  store.Seqs[1].Spare1 = 7;
  store.CurSeq = 1;
  StoreStep(store, true, -1, Pose{}, "caf\xe9");
  StepRecord& step = store.Seqs[1].Steps[1];
  step.Comment = FixedText15();
  // A byte ff followed by NULs is not valid UTF-8, so a conversion to text and back on the way
  // would show up as a difference.
  step.Comment.Bytes()[0] = '\xff';
  // The number is stored as it is and need not match the step's position.
  step.Number = -5;
  // The values from here on are those that arithmetic or a conversion would most easily alter: a
  // signed zero, NaNs, infinities, the smallest denormal and a rounded fraction.
  step.Values[0] = -0.0f;
  step.Values[1] = std::bit_cast<float>(0x7fc01234u);  // a NaN with a payload
  step.Values[2] = std::bit_cast<float>(0xffc00000u);  // a negative NaN
  step.Values[3] = std::numeric_limits<float>::infinity();
  step.Values[4] = -std::numeric_limits<float>::infinity();
  step.Values[5] = std::numeric_limits<float>::denorm_min();
  step.Values[6] = 1.0f / 3.0f;

  const QByteArray bytes = EncodeSeqFile(store);
  const SeqFileCheck check = CheckSeqFile(View(bytes));
  ASSERT_TRUE(check.ok) << check.error;
  EXPECT_EQ(check.seqCount, 2);
  EXPECT_EQ(check.stepCount, 1);
  const SeqStore back = DecodeSeqFile(View(bytes));
  // Comparing the encoded bytes covers NaNs too, which never compare equal as floats.
  EXPECT_EQ(EncodeSeqFile(back), bytes);
  EXPECT_EQ(back.Seqs[2].Name.Raw(), std::string(15, '\0'));
  EXPECT_EQ(back.Seqs[2].Spare5, -32768);
  EXPECT_EQ(back.Seqs[1].Spare1, 7);
  EXPECT_EQ(back.Seqs[1].Steps[1].Number, -5);
  EXPECT_EQ(std::bit_cast<uint32_t>(back.Seqs[1].Steps[1].Values[1]), 0x7fc01234u);
  // Negative zero equals zero in a comparison, so the sign bit is asked for directly.
  EXPECT_TRUE(std::signbit(back.Seqs[1].Steps[1].Values[0]));
  // Every list read from a file has its spare slot, also an empty one.
  EXPECT_EQ(back.Seqs[2].Steps.size(), 1u);
}

TEST(SeqFileCheck, SaysWhatIsWrongAndWhere) {
  // The bytes needed are counted up to the end of the block that is cut off, not to the end of all
  // announced data. With three steps announced, one present and 3 stray bytes, the file has 2 + 42
  // + 89 + 3 = 136 bytes, and step 2 would end at 44 + 2 * 89 = 222.
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "the file is 0 bytes long, at least 2 needed for the sequence count"},
      {"\x01", "the file is 1 byte long, at least 2 needed for the sequence count"},
      {Bytes().I16(-3).b, "the sequence count is -3; it cannot be negative"},
      {Bytes().I16(1).b, "sequence 1: the file ends after 2 bytes, 44 needed"},
      {Bytes().I16(2).Seq(0).Raw("xx").b, "sequence 2: the file ends after 46 bytes, 86 needed"},
      {Bytes().I16(2).Seq(0).Seq(-1).b, "sequence 2: the step count is -1; it cannot be negative"},
      {Bytes().I16(1).Seq(3).Step(1).Raw("abc").b,
       "sequence 1, step 2 of 3: the file ends after 136 bytes, 222 needed"},
      {Bytes().I16(1).Seq(2).b, "sequence 1, step 1 of 2: the file ends after 44 bytes, 133 needed"},
  };
  for (const auto& c : cases) {
    const SeqFileCheck check = CheckSeqFile(c.bytes);
    EXPECT_FALSE(check.ok) << Hex(c.bytes);
    EXPECT_EQ(check.error, c.error);
  }
}

TEST(SeqFileCheck, CountsBytesAfterTheAnnouncedData) {
  const std::string bytes = Bytes().I16(1).Seq(1).Step(1).Raw("tail").b;
  const SeqFileCheck check = CheckSeqFile(bytes);
  ASSERT_TRUE(check.ok) << check.error;
  // 2 + 42 + 89 bytes belong to the announced data. The 4 bytes of "tail" are counted but do not
  // make the file invalid.
  EXPECT_EQ(check.dataBytes, 133);
  EXPECT_EQ(check.ignoredBytes, 4);
}

class SeqFileOnDisk : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  // A failed ASSERT leaves only this helper, not the calling test. The file is closed when f goes
  // out of scope, so it is complete on return.
  static void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray Get(const QString& path) {
    QFile f(path);
    // The marker keeps an unreadable file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  QTemporaryDir dir;
};

TEST_F(SeqFileOnDisk, WriteThenReadGivesTheSameStore) {
  SeqStore store = WalkSlow();
  store.CurSeq = 1;
  Pose pose;
  pose.TailAngle = -0.0f;
  StoreStep(store, true, -1, pose, "one");
  // An empty string means success; otherwise the result is the reason.
  ASSERT_EQ(WriteSeqFile(Path("walk.seq"), store), "");
  const SeqFileRead read = ReadSeqFile(Path("walk.seq"));
  ASSERT_TRUE(read.store) << read.error.toStdString();
  EXPECT_EQ(EncodeSeqFile(*read.store), EncodeSeqFile(store));
  EXPECT_EQ(read.ignoredBytes, 0);
}

// Reading one sequence keeps its steps and only the heads of the others, without their steps.
TEST_F(SeqFileOnDisk, ReadingOneSequenceKeepsOnlyItsSteps) {
  SeqStore store = WalkSlow();
  AddSeq(store, "Trot", "fast");
  for (const int s : {1, 2}) {
    store.CurSeq = static_cast<int16_t>(s);
    // Sequence 1 gets 3 steps and sequence 2 gets 6, so the counts below tell them apart.
    for (int k = 0; k < 3 * s; ++k) StoreStep(store, true, -1, Pose{}, "step");
  }
  ASSERT_EQ(WriteSeqFile(Path("walk.seq"), store), "");
  const SeqFileRead read = ReadOneSequence(Path("walk.seq"), 2);
  ASSERT_TRUE(read.store) << read.error.toStdString();
  EXPECT_EQ(read.store->SeqCount, 2);
  EXPECT_EQ(read.store->Seqs[1].Name.Trimmed(), store.Seqs[1].Name.Trimmed());
  // The head's count is set to 0 to agree with the step list that was not kept.
  EXPECT_EQ(read.store->Seqs[1].StepCount, 0);
  EXPECT_FALSE(read.store->Seqs[1].HasStepList());
  EXPECT_EQ(read.store->Seqs[2].StepCount, 6);
  // Six steps and the unused slot 0.
  ASSERT_EQ(read.store->Seqs[2].Steps.size(), 7u);
  // The total still covers the whole file, 3 + 6, although only six steps are kept.
  EXPECT_EQ(read.stepCount, 9);
  // The missing byte belongs to the last step of sequence 2, so sequence 1 is complete in the file
  // and its reading must fail all the same.
  Put(Path("cut.seq"), EncodeSeqFile(store).chopped(1));
  EXPECT_FALSE(ReadOneSequence(Path("cut.seq"), 1).store);  // a fault after it counts too
}

TEST_F(SeqFileOnDisk, WritingOverALongerFileLeavesOnlyTheNewContent) {
  // Much longer than the 2 bytes written next, so any leftover of the old content would show in
  // the size.
  Put(Path("walk.seq"), QByteArray(5000, 'x'));
  ASSERT_EQ(WriteSeqFile(Path("walk.seq"), SeqStore{}), "");
  EXPECT_EQ(Get(Path("walk.seq")), QByteArray(2, '\0'));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"walk.seq"});  // no temporary left
}

TEST_F(SeqFileOnDisk, ReadingBadFilesGivesOneReasonAndNoStore) {
  Put(Path("one.seq"), QByteArray("\x01", 1));
  Put(Path("negative.seq"), QByteArray::fromStdString(Bytes().I16(1).Seq(-2).b));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.seq"));
  ASSERT_EQ(::mkfifo(Path("fifo.seq").toLocal8Bit().constData(), 0600), 0);  // no writer: opening would wait
  const struct {
    QString path;
    const char* reason;
  } cases[] = {
      {Path("one.seq"), "the file is 1 byte long, at least 2 needed for the sequence count"},
      {Path("negative.seq"), "sequence 1: the step count is -2; it cannot be negative"},
      {Path("folder.seq"), "it is a folder"},
      {Path("missing.seq"), "the file does not exist"},
      {Path("fifo.seq"), "it is not a regular file"},
      {Path("zero.seq"), "it is not a regular file"},
  };
  // A device that yields endless zeros would otherwise pass as an empty store, as its first two
  // bytes read as a count of 0.
  const bool device = test::MakeCharDevice(Path("zero.seq"), 1, 5);  // /dev/zero's numbers
  for (const auto& c : cases) {
    if (c.path == Path("zero.seq") && !device) continue;  // no right to make device nodes
    // Counting must refuse the same files for the same reasons as decoding.
    for (const SeqFileReading how : {SeqFileReading::Decode, SeqFileReading::CountsOnly}) {
      const SeqFileRead read = ReadSeqFile(c.path, how);
      EXPECT_FALSE(read.store) << c.path.toStdString();
      EXPECT_EQ(read.error.toStdString(), c.reason);
    }
  }
}

// The file reader checks as it goes and seeks over steps when only counting: it must find what the
// check of the whole bytes finds, also in files of several buffers.
TEST_F(SeqFileOnDisk, ReadingAFileFindsWhatTheCheckOfItsBytesFinds) {
  SeqStore big;
  AddSeq(big, "Big", "");
  AddSeq(big, "Small", "");
  big.CurSeq = 1;
  Pose pose;
  for (int k = 0; k < 20000; ++k) {  // 1.8 MB: the reader's buffer is refilled
    // Each step gets its own value and comment, so a step read from the wrong offset after a
    // refill is noticed.
    pose.TailAngle = static_cast<float>(k);
    StoreStep(big, true, -1, pose, std::to_string(k));
  }
  big.CurSeq = 2;
  StoreStep(big, true, -1, pose, "last");
  const std::string whole = EncodeSeqFile(big).toStdString();
  // The cuts fall at the last byte, 7 bytes into step 15001 of the first sequence, and 41 bytes
  // into the second head, which is one byte short of its 42.
  const std::string cases[] = {
      whole,
      whole + "tail",
      whole.substr(0, whole.size() - 1),
      whole.substr(0, 44 + 89 * 15000 + 7),
      whole.substr(0, 44 + 89 * 20000 + 41),
      Bytes().I16(2).Seq(0).Seq(-1).b,
      Bytes().I16(1).Seq(3).Step(1).Raw("abc").b,
      "",
  };
  for (const std::string& bytes : cases) {
    Put(Path("f.seq"), QByteArray::fromStdString(bytes));
    const SeqFileCheck check = CheckSeqFile(bytes);
    for (const SeqFileReading how : {SeqFileReading::Decode, SeqFileReading::CountsOnly}) {
      const SeqFileRead read = ReadSeqFile(Path("f.seq"), how);
      EXPECT_EQ(read.error.toStdString(), check.error) << bytes.size();
      // A failed reading reports zero for its counts, not what it had found up to the fault.
      EXPECT_EQ(read.ignoredBytes, check.ok ? check.ignoredBytes : 0);
      EXPECT_EQ(read.stepCount, check.ok ? check.stepCount : 0);
      EXPECT_EQ(read.store.has_value(), check.ok && how == SeqFileReading::Decode);
      if (read.store) {
        // Of the cases, just the whole file and the one with a tail decode, and both must give
        // back the store without the tail.
        EXPECT_EQ(EncodeSeqFile(*read.store).toStdString(), whole);
      }
    }
  }
}

// Tests run as root, which ignores file permissions, so the failures here are ones root meets
// too: a folder that does not exist and a target that is a folder.
TEST_F(SeqFileOnDisk, AFailedWriteReportsTheReasonAndLeavesFilesAlone) {
  const QString missing = Path("gone/walk.seq");
  EXPECT_EQ(WriteSeqFile(missing, WalkSlow()), "the folder " + QDir::toNativeSeparators(Path("gone")) + " does not exist");
  // The missing folder is not created on the way.
  EXPECT_FALSE(QFile::exists(missing));

  ASSERT_TRUE(QDir(dir.path()).mkdir("walk.seq"));
  // A file inside shows whether the write tried to replace the folder.
  Put(Path("walk.seq/inside"), "keep");
  EXPECT_EQ(WriteSeqFile(Path("walk.seq"), WalkSlow()), "it is a folder");
  EXPECT_EQ(Get(Path("walk.seq/inside")), "keep");
}

}  // namespace
}  // namespace tavrik
