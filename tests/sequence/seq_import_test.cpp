// Importing from real files and from the store itself; saved results compared byte for byte with
// bytes built by hand.

#include "sequence/seq_import.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "sequence/seq_bytes.h"
#include "sequence/seq_file.h"

namespace tavrik {
namespace {

using test::Bytes;

class SeqImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works without its files.
    ASSERT_TRUE(dir.isValid());
    // The source file: "Wave" with three steps numbered 10, 20, 30 and spares 7..11, then "Bow".
    Put("moves.seq", Bytes()
                         .I16(2)
                         .Seq(3, "Wave", "hello", {7, 8, 9, 10, 11})
                         .Step(10, "lift", 10)
                         .Step(20, "sway", 20)
                         .Step(30, "drop", 30)
                         .Seq(1, "Bow", "")
                         .Step(1, "down", 40)
                         .b);
    Put("walk.seq", Bytes().I16(1).Seq(2, "Walk", "").Step(1, "a", 1).Step(2, "b", 2).b);
  }
  // Writes one file into the test's own folder, replacing an earlier one of that name.
  void Put(const char* name, const std::string& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the bytes contain NULs, at which a plain string
    // write would stop.
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // Reads through the same function the import uses. A failure is recorded, and an empty store is
  // returned so that the test can go on without touching a missing one.
  SeqStore Load(const char* name) {
    ImportSource source = ReadImportSource(dir.filePath(name));
    EXPECT_EQ(source.error, "");
    return source.store ? *source.store : SeqStore{};
  }
  // What Save writes for the store.
  std::string Saved(const SeqStore& store) {
    // Each call overwrites saved.seq, so the result reflects the store at the time of the call.
    EXPECT_EQ(WriteSeqFile(dir.filePath("saved.seq"), store), "");
    QFile f(dir.filePath("saved.seq"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }

  QTemporaryDir dir;
};

TEST_F(SeqImportTest, TickedStepsFromAFileGoToTheEndOfTheCurrentSequenceRenumbered) {
  SeqStore store = Load("walk.seq");
  store.CurSeq = 1;
  store.CurStep = 2;
  const SeqStore source = Load("moves.seq");
  // The request names source sequence 1, the marks with entry 0 unused, and the current sequence
  // as target. Steps 1 and 3 are ticked.
  const ImportResult r = ImportSteps(store, source, {1, {0, 1, 0, 1}, true});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.seq, 1);
  EXPECT_EQ(r.first, 3);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(store.CurSeq, 1);
  // The current step stays where it was instead of moving to the imported ones.
  EXPECT_EQ(store.CurStep, 2);
  // Comments and values come from the source, but the numbers 10 and 30 become 3 and 4, continuing
  // Walk's two steps.
  EXPECT_EQ(Saved(store), Bytes()
                              .I16(1)
                              .Seq(4, "Walk", "")
                              .Step(1, "a", 1)
                              .Step(2, "b", 2)
                              .Step(3, "lift", 10)
                              .Step(4, "drop", 30)
                              .b);
}

TEST_F(SeqImportTest, WithoutCurrentTheStepsFormANewSequenceWithTheSourcesTexts) {
  SeqStore store = Load("walk.seq");
  const SeqStore source = Load("moves.seq");
  // None ticked: every step.
  ImportResult r = ImportSteps(store, source, {1, {0, 0, 0, 0}, false});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.seq, 2);
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.count, 3);
  // A second import from the same source makes another sequence named Wave; equal names are not
  // merged. Entry 2 of the marks selects "sway", which becomes step 1 there.
  r = ImportSteps(store, source, {1, {0, 0, 1, 0}, false});
  EXPECT_EQ(r.seq, 3);
  // New sequences take over the source's description and spare fields as well, and number their
  // steps from 1.
  EXPECT_EQ(Saved(store), Bytes()
                              .I16(3)
                              .Seq(2, "Walk", "")
                              .Step(1, "a", 1)
                              .Step(2, "b", 2)
                              .Seq(3, "Wave", "hello", {7, 8, 9, 10, 11})
                              .Step(1, "lift", 10)
                              .Step(2, "sway", 20)
                              .Step(3, "drop", 30)
                              .Seq(1, "Wave", "hello", {7, 8, 9, 10, 11})
                              .Step(1, "sway", 20)
                              .b);
}

TEST_F(SeqImportTest, StepsCanBeCopiedWithinTheStore) {
  SeqStore store = Load("moves.seq");
  store.CurSeq = 1;
  // Wave's steps appended to Wave itself, then Bow's one step to Wave; the steps there keep their
  // numbers.
  EXPECT_EQ(ImportSteps(store, store, {1, {}, true}).count, 3);
  // Wave now has 6 steps, so Bow's single step becomes the seventh.
  EXPECT_EQ(ImportSteps(store, store, {2, {0, 1}, true}).first, 7);
  // The third import reads from a separate copy and adds a new sequence holding all 7 steps of
  // Wave.
  const SeqStore copy = store;
  EXPECT_EQ(ImportSteps(store, copy, {1, {}, false}).seq, 3);
  // Only the sequence count and Wave's own block are compared: 2 + 42 + 7 * 89 = 667 bytes.
  EXPECT_EQ(Saved(store).substr(0, 2 + 42 + 7 * 89), Bytes()
                                                          .I16(3)
                                                          .Seq(7, "Wave", "hello", {7, 8, 9, 10, 11})
                                                          .Step(10, "lift", 10)
                                                          .Step(20, "sway", 20)
                                                          .Step(30, "drop", 30)
                                                          .Step(4, "lift", 10)
                                                          .Step(5, "sway", 20)
                                                          .Step(6, "drop", 30)
                                                          .Step(7, "down", 40)
                                                          .b);
  EXPECT_EQ(store.Seqs[3].StepCount, 7);
  EXPECT_EQ(store.Seqs[3].Steps.size(), 8u);
  // A sequence made by the properties dialog gets its step list with the first import.
  AddSeq(store, "New", "");
  store.CurSeq = 4;
  // Makes sure the case is really the one meant: a sequence that has no step list yet, not even
  // slot 0.
  ASSERT_FALSE(store.Seqs[4].HasStepList());
  EXPECT_EQ(ImportSteps(store, store, {2, {}, true}).first, 1);
  // Slot 0 and Bow's one step.
  EXPECT_EQ(store.Seqs[4].Steps.size(), 2u);
  EXPECT_EQ(store.Seqs[4].Steps[0].Comment, FixedText15());  // the spare slot stays zero
}

TEST_F(SeqImportTest, AnImportThatDoesNotFitChangesNothingAndSaysWhy) {
  SeqStore full = Load("walk.seq");
  full.CurSeq = 1;
  // The sequence is filled directly instead of by storing steps: 32767 entries are slot 0 and
  // 32766 steps, so StepCount is set to match.
  full.Seqs[1].Steps.resize(32767);
  full.Seqs[1].StepCount = 32766;
  const SeqStore source = Load("moves.seq");
  SeqStore many;
  // Filled to the limit of a 16-bit count. CurSeq is not set here, which the last case relies on.
  for (int i = 0; i < 32767; ++i) AddSeq(many, "S", "");
  const struct {
    SeqStore* target;
    ImportRequest request;
    const char* error;
  } cases[] = {
      {&full, {1, {0, 1, 1, 0}, true},
       "Nothing was imported: sequence \"Walk\" holds 32766 steps; 2 more would exceed the 32767 steps a sequence can "
       "hold."},
      {&many, {2, {}, false}, "Nothing was imported: the store holds 32767 sequences, as many as it can hold."},
      {&full, {3, {}, false}, "Nothing was imported: there is no sequence 3 to import from."},
      {&many, {1, {}, true}, "Nothing was imported: there is no current sequence to add the steps to."},
  };
  for (const auto& c : cases) {
    // The encoded bytes stand for the whole saved content, so even a partly done import would be
    // noticed.
    const QByteArray before = EncodeSeqFile(*c.target);
    const ImportResult r = ImportSteps(*c.target, source, c.request);
    EXPECT_EQ(r.error.toStdString(), c.error);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(EncodeSeqFile(*c.target), before) << c.error;
  }
  // One step still fits.
  EXPECT_EQ(ImportSteps(full, source, {1, {0, 0, 1}, true}).error, "");
  EXPECT_EQ(full.Seqs[1].StepCount, 32767);
  // The last step also carries the highest number a signed 16-bit field can hold.
  EXPECT_EQ(full.Seqs[1].Steps[32767].Number, 32767);
}

TEST_F(SeqImportTest, ABadSourceFileGetsTheLoadMessageAndNoStore) {
  // The head announces 2 steps but only one follows: 2 + 42 + 89 = 133 bytes instead of 222.
  Put("bad.seq", Bytes().I16(1).Seq(2, "Walk", "").Step(1, "a", 1).b);
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"bad.seq", "Cannot load bad.seq: sequence 1, step 2 of 2: the file ends after 133 bytes, 222 needed"},
      {"missing.seq", "Cannot load missing.seq: the file does not exist"},
  };
  for (const auto& c : cases) {
    // The full path goes in, while the message names just the file.
    const ImportSource source = ReadImportSource(dir.filePath(c.file));
    EXPECT_FALSE(source.store);
    EXPECT_EQ(source.error.toStdString(), c.error);
  }
}

}  // namespace
}  // namespace tavrik
