// The undo history's bookkeeping and what one entry keeps of the store.

#include "app/edit_history.h"

#include <cmath>
#include <gtest/gtest.h>

#include "playback/playback_fixtures.h"
#include "sequence/seq_file.h"
#include "app/recent_files.h"

namespace tavrik {
namespace {

// An entry with a text and an empty change, enough where only the order, the count and the clean
// point matter.
HistoryEntry Named(const QString& what) { return HistoryEntry{what, {}, {}, {}}; }

TEST(EditHistory, UndoRedoAndTheCleanPoint) {
  EditHistory h;
  EXPECT_TRUE(h.IsClean());
  EXPECT_EQ(h.Undo(), nullptr);
  h.Push(Named("Add Step"));
  h.Push(Named("Delete Step"));
  EXPECT_FALSE(h.IsClean());
  // Marked with both entries applied, so one Undo leaves the clean point and one Redo comes back
  // to it.
  h.MarkClean();
  EXPECT_EQ(h.UndoText(), "Delete Step");
  ASSERT_NE(h.Undo(), nullptr);
  EXPECT_EQ(h.RedoText(), "Delete Step");
  EXPECT_FALSE(h.IsClean());
  h.Redo();
  EXPECT_TRUE(h.IsClean());
  EXPECT_EQ(h.Redo(), nullptr);

  // A new entry after an undo drops the redo entries and with them the clean point.
  h.Undo();
  h.Push(Named("Edit Step"));
  EXPECT_TRUE(h.RedoText().isEmpty());
  // "Add Step" and "Edit Step" are left; "Delete Step" was waiting for a redo and went with the
  // push.
  EXPECT_EQ(h.size(), 2u);
  while (h.Undo() != nullptr) EXPECT_FALSE(h.IsClean());
  while (h.Redo() != nullptr) EXPECT_FALSE(h.IsClean());
}

TEST(EditHistory, OldEntriesGoPastTheLimitAndTakeTheCleanPointAlong) {
  // Saved before the first entry: once it is dropped no undo reaches the saved state.
  EditHistory h;
  h.Push(Named("first"));
  // One push more than fits: "first" and kMaxEntries numbered ones. "first" is dropped, and "0"
  // becomes the oldest entry, the last one Undo reaches.
  for (std::size_t i = 0; i < EditHistory::kMaxEntries; ++i) h.Push(Named(QString::number(i)));
  EXPECT_EQ(h.size(), EditHistory::kMaxEntries);
  int undone = 0;
  while (h.Undo() != nullptr) {
    ++undone;
    EXPECT_FALSE(h.IsClean());
  }
  EXPECT_EQ(undone, static_cast<int>(EditHistory::kMaxEntries));
  EXPECT_EQ(h.RedoText(), "0");  // "first" is gone

  // Saved after it: the oldest state left is the saved one.
  EditHistory g;
  g.Push(Named("first"));
  g.MarkClean();
  for (std::size_t i = 0; i < EditHistory::kMaxEntries; ++i) g.Push(Named(QString::number(i)));
  while (g.Undo() != nullptr) {
  }
  EXPECT_TRUE(g.IsClean());
}

TEST(EditHistory, OneHugeEntryStaysAndPushesTheOthersOut) {
  EditHistory h;
  h.Push(Named("small"));
  HistoryEntry huge = Named("huge");
  SeqRecord seq = test::NumberedSequence("Big", 30000);
  // The division rounds down, so one copy more takes the steps alone past kMaxBytes: with a limit
  // of 10 and 4 per sequence, 10 / 4 + 1 = 3 copies make 12.
  const std::size_t copies = EditHistory::kMaxBytes / (seq.Steps.size() * sizeof(StepRecord)) + 1;
  huge.change.after.assign(copies, seq);
  h.Push(std::move(huge));
  // The byte limit drops older entries but not the newest, even when that one is over the limit by
  // itself, so the last edit can still be undone.
  EXPECT_EQ(h.size(), 1u);
  EXPECT_EQ(h.UndoText(), "huge");
}

TEST(StoreChange, KeepsOnlyTheSequencesThatDifferAndPutsThemBack) {
  std::vector<SeqRecord> seqs;
  for (int i = 0; i < 50; ++i) seqs.push_back(test::NumberedSequence("S" + std::to_string(i), 200));
  SeqStore store;
  store.Seqs = seqs;
  // Slot 0 is not counted: the 50 records are slot 0 and the sequences 1 to 49.
  store.SeqCount = 49;
  const QByteArray original = EncodeSeqFile(store);

  // Deleting sequence 30 keeps that one alone and not those behind it. An inserted step counts 0
  // steps before and 1 after, a deleted one the reverse.
  const struct {
    const char* what;
    void (*edit)(SeqStore&);
    std::size_t before, after;  // sequences kept
    std::size_t stepsBefore, stepsAfter;  // steps kept when a single sequence changed
  } cases[] = {
      {"one step changed", [](SeqStore& s) { s.Seqs[20].Steps[7].Values[3] = 1.5f; }, 1, 1, 1, 1},
      {"a step inserted", [](SeqStore& s) { s.CurSeq = 20; InsertStep(s, 100); }, 1, 1, 0, 1},
      {"a step deleted and a name changed",
       [](SeqStore& s) {
         s.CurSeq = 3;
         DeleteStep(s, 50);
         s.Seqs[3].Name = FixedText15::From("Other");
       },
       1, 1, 1, 0},
      {"a middle sequence deleted", [](SeqStore& s) { s.CurSeq = 30; DeleteSeq(s, 30); }, 1, 0, 0, 0},
      {"a sequence added", [](SeqStore& s) { AddSeq(s, "New", ""); }, 0, 1, 0, 0},
      {"-0 is not 0", [](SeqStore& s) { s.Seqs[5].Steps[1].Values[0] = -0.0f; }, 1, 1, 1, 1},
      {"nothing", [](SeqStore&) {}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SeqStore edited = store;
    c.edit(edited);
    const QByteArray after = EncodeSeqFile(edited);
    StoreChange change = DiffSlots(store.Seqs, 0, store.Seqs.size(), store.SeqCount, edited);
    EXPECT_EQ(change.before.size(), c.before) << c.what;
    EXPECT_EQ(change.after.size(), c.after) << c.what;
    EXPECT_EQ(change.stepsBefore.size(), c.stepsBefore) << c.what;
    EXPECT_EQ(change.stepsAfter.size(), c.stepsAfter) << c.what;
    // Room for two sequences of about 200 steps, one before and one after, and 1024 bytes more. A
    // change that kept the 50 sequences of the store would break this.
    EXPECT_LT(ChangeBytes(change), 2 * 210 * sizeof(StepRecord) + 1024) << c.what;
    SeqStore replay = edited;
    // With true the change is taken back, with false it is made again. One store goes through
    // both, so the redo starts from what the undo left.
    ApplyChange(replay, change, true);
    EXPECT_EQ(EncodeSeqFile(replay), original) << c.what;
    ApplyChange(replay, change, false);
    EXPECT_EQ(EncodeSeqFile(replay), after) << c.what;

    // Told which sequence the command works on, the change is the same.
    if (c.before == 1 && c.after == 1) {
      const std::size_t slot = static_cast<std::size_t>(change.first);
      // The first argument holds only the old sequence of this slot and the second says where it
      // sits; the size and count are still those of the whole old store.
      const StoreChange one = DiffSlots({store.Seqs[slot]}, slot, store.Seqs.size(), store.SeqCount, edited);
      EXPECT_EQ(one.first, change.first) << c.what;
      EXPECT_EQ(one.stepFirst, change.stepFirst) << c.what;
      EXPECT_EQ(one.stepsAfter.size(), change.stepsAfter.size()) << c.what;
    }
  }

  // A NaN stored in a step equals itself: an edit elsewhere does not keep its sequence.
  SeqStore withNan = store;
  // NaN == NaN is false, so a plain float comparison would keep sequence 2 besides the renamed 40
  // and give 2 below.
  withNan.Seqs[2].Steps[1].Values[0] = std::nanf("");
  SeqStore edited = withNan;
  edited.Seqs[40].Name = FixedText15::From("Renamed");
  EXPECT_EQ(DiffSlots(withNan.Seqs, 0, withNan.Seqs.size(), withNan.SeqCount, edited).before.size(), 1u);
}

TEST(RecentFiles, NewestFirstOnceAndAtMostEight) {
  QStringList list;
  // Nine names for eight places: /f1 falls off the end and /f2 is the last one left.
  for (int i = 1; i <= 9; ++i) list = WithRecentFile(list, QString("/f%1.seq").arg(i));
  EXPECT_EQ(list.size(), kRecentFileCount);
  EXPECT_EQ(list.front(), "/f9.seq");
  EXPECT_EQ(list.back(), "/f2.seq");
  // Already listed, so it moves to the front and the list does not grow.
  list = WithRecentFile(list, "/f5.seq");
  EXPECT_EQ(list.size(), kRecentFileCount);
  EXPECT_EQ(list.front(), "/f5.seq");
  EXPECT_EQ(list.count("/f5.seq"), 1);
}

}  // namespace
}  // namespace tavrik
