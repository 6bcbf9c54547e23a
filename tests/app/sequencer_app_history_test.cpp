// Never losing work, on the controller: undo and redo of every store command, the saved point,
// the questions before unsaved work goes, the recovery file, the title and the recent files.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/sequencer_app_fixture.h"
#include "playback/playback_fixtures.h"
#include "sequence/seq_file.h"

namespace tavrik {
namespace {

// Drives the controller through edits, loads, saves, undo and redo, and compares whole stores by
// their encoded file bytes rather than field by field. HistoryTest begins from a two-sequence
// store marked saved; RecoveryTest adds a temporary state folder where one controller's recovery
// file can be found by the next. Answers and dialog paths are queued on the fake platform before
// the command that asks for them, and the results are read from the fake view, the store and the
// files on disk. Because loading and encoding again gives the same bytes, a saved or recovered
// file can be compared directly with a store in memory.
QByteArray Bytes(const SeqStore& store) { return EncodeSeqFile(store); }

// A file that cannot be opened gives an empty array, so a comparison with the bytes of a filled
// store fails as an ordinary test failure.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HistoryTest : public test::SequencerAppTest {
 protected:
  // Two sequences of 3 and 2 steps, the first current.
  SequencerApp& WithTwoSequences() {
    // Started() replaces the controller held in `app`. Calling this again, as the loop over
    // commands does, destroys the previous controller, and references to it must not be used
    // afterwards.
    SequencerApp& a = Started();
    UseStore(test::StoreOf({test::NumberedSequence("Walk", 3), test::NumberedSequence("Trot", 2)}));
    // UseStore fills the store without going through a command, so no undo entry exists yet.
    // Marking it saved here makes this content the saved point that later undos are measured
    // against.
    a.document().setSeqSaved(true);
    return a;
  }
  // The write is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value. An empty result from WriteSeqFile means success.
  QString WriteFile(const QString& name, const SeqStore& store) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(WriteSeqFile(path, store).isEmpty());
    return path;
  }
};

// Each row runs on a new controller. Undo must bring back the bytes, selection and command states
// captured before the command, and redo the bytes and selection captured after it. The row's name
// is also the exact undo and redo text expected in the view.
TEST_F(HistoryTest, EveryStoreCommandUndoesAndRedoesToTheSameBytes) {
  const SeqStore other = test::StoreOf({test::NumberedSequence("Pace", 5)});
  const struct {
    const char* what;
    // Both are list rows counted from 0, while CurSeq and CurStep count from 1: row 1 here means
    // sequence 2 in the store.
    int seqRow;   // the sequence and step chosen before the command
    int stepRow;
    std::function<void(SequencerApp&, test::FakeView&, test::FakePlatform&)> run;
  } commands[] = {
      {"Add Sequence", 1, 0,
       [](SequencerApp& a, test::FakeView& v, test::FakePlatform&) {
         // The callback plays the user's OK from inside the properties window, so it has to be set
         // before AddSequence opens that window. It stays in the shared view and refers to this
         // row's controller, so a later row that opens the window must set its own.
         v.onProperties = [&a] { a.AddSequenceNamed("Sit", "down"); };
         a.AddSequence();
       }},
      {"Edit Sequence", 0, 0,
       [](SequencerApp& a, test::FakeView& v, test::FakePlatform&) {
         // Hands the existing description back so that the name is what changes. Seqs[1] is the
         // right record because this row chooses sequence row 0.
         v.onProperties = [&a] { a.RenameSequence("Stroll", a.store().Seqs[1].Description.Trimmed()); };
         a.EditSequence();
       }},
      {"Delete Step", 0, 1, [](SequencerApp& a, test::FakeView&, test::FakePlatform&) { a.DeleteStep(); }},
      {"Insert Step", 0, 1,
       [](SequencerApp& a, test::FakeView&, test::FakePlatform&) {
         a.SetSlider(PoseSliderId(FemurIndex(LF)), 40);
         a.InsertStep();
       }},
      {"Edit Step", 1, 1,
       [](SequencerApp& a, test::FakeView&, test::FakePlatform&) {
         // Moves a slider away from the stored step first, so that the edit has a difference to
         // store and the check for changed bytes can hold.
         a.SetSlider(PoseSliderId(TibiaIndex(RR)), -20);
         a.EditStep();
       }},
      {"Add Step", 1, 0,
       [](SequencerApp& a, test::FakeView&, test::FakePlatform&) {
         a.SetText(Text::txtComment, "new");
         a.AddToSequence();
       }},
      {"Delete Sequence", 0, 2, [](SequencerApp& a, test::FakeView&, test::FakePlatform&) { a.DeleteSequence(); }},
      {"Load other.seq", 1, 1,
       [this, &other](SequencerApp& a, test::FakeView&, test::FakePlatform& p) {
         // Queues the path the fake open dialog returns. The store is still at its saved point
         // here, so the load needs no queued answer about unsaved work.
         p.openResults = {{WriteFile("other.seq", other)}};
         a.LoadFile();
       }},
  };
  for (const auto& c : commands) {
    SequencerApp& a = WithTwoSequences();
    a.SequenceChosen(c.seqRow);
    // Makes step stepRow + 1 current: the Delete Sequence row, with stepRow 2, runs with step 3 of
    // the first sequence current.
    a.StepRowClicked(c.stepRow, true);
    const QByteArray before = Bytes(a.store());
    const int16_t seqBefore = a.store().CurSeq, stepBefore = a.store().CurStep;
    const CommandStates commandsBefore = a.commands();
    c.run(a, view, platform);
    const QByteArray after = Bytes(a.store());
    const int16_t seqAfter = a.store().CurSeq, stepAfter = a.store().CurStep;
    // Save and Save As, once usable, stay usable.
    CommandStates commandsExpected = commandsBefore;
    // This has to run before Undo, while a.commands() still holds the states after the command. If
    // Save was off before and on now, it is expected on after the undo; the other commands must
    // return to their earlier state.
    for (Command kept : {Command::FileSave, Command::FileSaveAs}) {
      commandsExpected.Set(kept, commandsBefore[kept] || a.commands()[kept]);
    }
    // Asserted because a command that changed nothing would let the undo comparisons below pass
    // without proving anything.
    ASSERT_NE(after, before) << c.what;
    EXPECT_EQ(view.undoText, c.what);

    a.Undo();
    EXPECT_EQ(Bytes(a.store()), before) << c.what;
    EXPECT_EQ(a.store().CurSeq, seqBefore) << c.what;
    EXPECT_EQ(a.store().CurStep, stepBefore) << c.what;
    EXPECT_EQ(view.currentStep, stepBefore) << c.what;
    EXPECT_EQ(view.sequenceIndex, seqBefore - 1) << c.what;
    EXPECT_EQ(view.sequenceNames, a.SequenceNames()) << c.what;
    EXPECT_EQ(view.commands, commandsExpected) << c.what;
    // Back at the saved point, also when a load is undone: the store is again what was saved.
    EXPECT_TRUE(a.SeqSaved()) << c.what;
    EXPECT_EQ(view.redoText, c.what);

    a.Redo();
    EXPECT_EQ(Bytes(a.store()), after) << c.what;
    EXPECT_EQ(a.store().CurSeq, seqAfter) << c.what;
    EXPECT_EQ(a.store().CurStep, stepAfter) << c.what;
    EXPECT_TRUE(view.redoText.isEmpty()) << c.what;
  }
}

// Whether an undo entry appears depends on a change to the store, not on the command having run.
// The saved mark is stricter: confirming unchanged names records no entry, yet leaves the store
// unsaved.
TEST_F(HistoryTest, ACommandThatChangedNothingLeavesNothingToUndo) {
  SequencerApp& a = WithTwoSequences();
  const QByteArray before = Bytes(a.store());
  a.EditSequence();  // the properties window cancelled
  // Makes "Trot" the current sequence, so the callback below, which reads Seqs[2], confirms the
  // names it already has.
  a.SequenceChosen(1);
  a.StepRowChosen(0);
  view.onProperties = [&a] { a.RenameSequence("Trot", a.store().Seqs[2].Description.Trimmed()); };
  a.EditSequence();  // OK on the names as they were
  EXPECT_EQ(Bytes(a.store()), before);
  EXPECT_EQ(view.undoText, "");
  EXPECT_EQ(a.document().history().size(), 0u);
  EXPECT_FALSE(a.SeqSaved());  // the program's rule: an edit command marks the store unsaved

  a.DeleteStep();  // a real change is one entry, named after the command
  EXPECT_EQ(view.undoText, "Delete Step");
  EXPECT_EQ(a.document().history().size(), 1u);
}

// The saved mark belongs to a point in the history. Undo and redo turn it on when they arrive at
// that point and off when they leave it, and saving moves the point to the present state.
TEST_F(HistoryTest, UndoingBackToTheSavedPointMakesTheStoreSavedAgain) {
  SequencerApp& a = WithTwoSequences();
  a.AddToSequence();
  EXPECT_FALSE(a.SeqSaved());
  EXPECT_TRUE(view.modified);
  a.Undo();
  EXPECT_TRUE(a.SeqSaved());
  EXPECT_FALSE(view.modified);
  a.Redo();
  EXPECT_FALSE(a.SeqSaved());

  // Saved after the edit: undoing leaves the file behind, redoing comes back to it.
  platform.saveResults = {folder.filePath("walk.seq")};
  // The saved point moves from before the added step to after it. The same Undo that gave a saved
  // store above now gives an unsaved one, and Redo gives a saved one.
  a.SaveAs();
  ASSERT_TRUE(a.SeqSaved());
  EXPECT_EQ(view.title, "walk.seq - Tavrik Sequencer v1.0");
  a.Undo();
  EXPECT_FALSE(a.SeqSaved());
  a.Redo();
  EXPECT_TRUE(a.SeqSaved());

  // A new edit after an undo drops the saved point from reach.
  a.Undo();
  a.DeleteStep();
  a.Undo();
  // The file holds the added step and the store no longer does, so no undo from here may report it
  // as saved.
  EXPECT_FALSE(a.SeqSaved());
  EXPECT_EQ(view.title, "walk.seq - Tavrik Sequencer v1.0");  // undo never renames the file
  EXPECT_TRUE(view.modified);
}

// Only Yes lets the load through. The load then counts as one history entry that covers the store,
// its saved mark and its file name, so a single Undo brings the unsaved work back under its old
// title.
TEST_F(HistoryTest, ALoadAsksBeforeReplacingUnsavedWorkAndIsOneUndoableStep) {
  SequencerApp& a = WithTwoSequences();
  const QString other = WriteFile("other.seq", test::StoreOf({test::NumberedSequence("Pace", 5)}));
  a.AddToSequence();
  const QByteArray unsaved = Bytes(a.store());
  // Each queued answer serves one question. With none queued, as in the call after this loop, the
  // question gets its default answer, which is Cancel here.
  for (Answer answer : {Answer::No, Answer::Cancel}) {
    platform.answers = {answer};
    a.OpenFile(other);
    EXPECT_EQ(Bytes(a.store()), unsaved);
  }
  a.OpenFile(other);  // Enter
  EXPECT_EQ(Bytes(a.store()), unsaved);
  // Builds a list of three equal strings: two questions from the loop and one from the call
  // answered with Enter.
  EXPECT_EQ(platform.questions, QStringList(3, "not saved, load anyway!"));
  EXPECT_EQ(platform.safeAnswers.back(), Answer::Cancel);

  platform.answers = {Answer::Yes};
  a.OpenFile(other);
  EXPECT_EQ(Bytes(a.store()), FileBytes(other));
  EXPECT_TRUE(a.SeqSaved());
  EXPECT_EQ(view.title, "other.seq - Tavrik Sequencer v1.0");
  EXPECT_FALSE(view.modified);
  EXPECT_EQ(view.undoText, "Load other.seq");

  a.Undo();
  EXPECT_EQ(Bytes(a.store()), unsaved);
  EXPECT_FALSE(a.SeqSaved());
  // The work had no file before the load, so undoing the load takes the name out of the title
  // again. Undoing an ordinary edit leaves the name alone.
  EXPECT_EQ(view.title, "Tavrik Sequencer v1.0");
  EXPECT_TRUE(view.modified);
}

// With no current step the key does nothing and the count stays 3. With row 2 chosen it deletes
// step 3 through the ordinary Delete Step command, so one Undo restores it.
TEST_F(HistoryTest, TheDeleteKeyDeletesOnlyAListedCurrentStep) {
  SequencerApp& a = WithTwoSequences();
  a.DeleteKey();  // no step chosen yet
  EXPECT_EQ(a.store().Seqs[1].StepCount, 3);
  a.StepRowChosen(2);
  a.DeleteKey();
  EXPECT_EQ(a.store().Seqs[1].StepCount, 2);
  EXPECT_EQ(view.undoText, "Delete Step");
  a.Undo();
  EXPECT_EQ(a.store().Seqs[1].StepCount, 3);
}

TEST_F(HistoryTest, TheFileOnTheCommandLineIsLoadedAtStart) {
  const QString walk = WriteFile("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 2)}));
  SequencerApp& a = Started();
  // The path is opened after start-up and the recovery claim. A freshly started store counts as
  // saved, so no question comes up.
  a.OpenFile(walk);
  EXPECT_EQ(Bytes(a.store()), FileBytes(walk));
  EXPECT_EQ(view.sequenceNames, QStringList{"Walk"});
  EXPECT_EQ(view.title, "walk.seq - Tavrik Sequencer v1.0");
  EXPECT_TRUE(platform.questions.isEmpty());
}

// The newest file comes first and a reopened file moves to the front instead of being listed
// twice: opening walk, saving copy and opening walk again gives walk, copy. The entry for
// gone.seq, which is never created, stays in the list but is marked as not present.
TEST_F(HistoryTest, RecentFilesSurviveARestartBesideKeysTheProgramDoesNotOwn) {
  Started("[Ports]\nCOM1=/dev/ttyS9\n[Recent Files]\nFile1=" + folder.filePath("gone.seq").toUtf8() + "\n");
  const QString walk = WriteFile("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 2)}));
  app->OpenFile(walk);
  platform.saveResults = {folder.filePath("copy.seq")};
  app->SaveAs();
  app->OpenFile(walk);
  const QStringList expected = {walk, folder.filePath("copy.seq"), folder.filePath("gone.seq")};
  EXPECT_EQ(view.recentFiles, expected);
  EXPECT_EQ(view.recentPresent, QList<bool>({true, true, false}));
  app->WindowClosing();
  app.reset();

  // Clears what the first run showed, so the list checked below must have come from the second
  // controller.
  view = test::FakeView();
  // Called without settings text, so the file written by the first run is read as it stands.
  Started();
  EXPECT_EQ(app->RecentFiles(), expected);
  EXPECT_EQ(view.recentFiles, expected);
  EXPECT_TRUE(FileBytes(folder.filePath("Tavrik.ini")).contains("COM1=/dev/ttyS9"));
}

// --- Recovery ------------------------------------------------------------------------------------

class RecoveryTest : public HistoryTest {
 protected:
  // The state folder has to be set before any controller starts, since Started() also claims
  // recoveries.
  void SetUp() override {
    HistoryTest::SetUp();
    ASSERT_TRUE(state.isValid());
    platform.stateFolder = state.path();
  }
  // `state` belongs to this class and `app` to a base class, so without the reset the folder would
  // be destroyed while the controller still exists.
  void TearDown() override { app.reset(); }  // its lock goes before the folder does
  // Counts the stores alone; the ".name" files that can lie beside them do not match the pattern.
  QStringList RecoveryFiles() const { return QDir(state.path()).entryList({"recovery-*.seq"}, QDir::Files); }

  QTemporaryDir state;
};

// A recovery file lasts as long as there is unsaved work to protect. Saving, undoing back to the
// saved point and a confirmed quit each have to remove it.
TEST_F(RecoveryTest, UnsavedWorkIsWrittenAndSavingOrQuittingRemovesIt) {
  SequencerApp& a = WithTwoSequences();
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  a.AddToSequence();
  // Writes at once, so the checks do not depend on when the document would write by itself.
  a.document().WriteRecoveryNow();
  ASSERT_EQ(RecoveryFiles().size(), 1);
  EXPECT_EQ(FileBytes(a.document().recovery().path()), Bytes(a.store()));

  platform.saveResults = {folder.filePath("walk.seq")};
  a.SaveAs();
  EXPECT_TRUE(RecoveryFiles().isEmpty());

  a.StepRowChosen(0);
  a.DeleteStep();
  a.document().WriteRecoveryNow();
  EXPECT_EQ(RecoveryFiles().size(), 1);
  a.Undo();  // back at the saved point: nothing to recover
  EXPECT_TRUE(RecoveryFiles().isEmpty());

  a.DeleteStep();
  a.document().WriteRecoveryNow();
  platform.answers = {Answer::Yes};
  ASSERT_TRUE(a.QueryClose());  // the user gave the work up
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

// A forked child edits a store, writes its recovery file and kills itself. The parent then starts
// a controller on the same folders and must get the child's work back.
TEST_F(RecoveryTest, AKilledProgramsWorkLoadsBackByteIdentical) {
  SeqStore expected = test::StoreOf({test::NumberedSequence("Walk", 3), test::NumberedSequence("Trot", 2)});
  expected.CurSeq = 1;
  // Repeats on a plain store what the child does through the controller, where a click on row 1
  // makes step 2 of "Walk" current before the delete.
  DeleteStep(expected, 2);
  // Forked before the parent has a controller of its own. The child gets copies of the fakes but
  // shares the folders on disk, so the files are all that passes between the two.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SequencerApp& a = WithTwoSequences();
    a.StepRowClicked(1, true);
    a.DeleteStep();
    a.document().WriteRecoveryNow();
    // SIGKILL cannot be caught, so no closing code or destructor runs. The child neither removes
    // the shared temporary folders nor carries on into the parent's part of the test.
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(RecoveryFiles().size(), 1);
  ASSERT_EQ(FileBytes(state.filePath(RecoveryFiles().front())), Bytes(expected));

  SequencerApp& a = Started();  // Enter on the question: recover
  ASSERT_EQ(platform.questions.size(), 1);
  EXPECT_TRUE(platform.questions.front().startsWith("Recover unsaved sequences of a new file from "))
      << platform.questions.front().toStdString();
  EXPECT_EQ(platform.safeAnswers.front(), Answer::Yes);
  EXPECT_EQ(Bytes(a.store()), Bytes(expected));
  EXPECT_FALSE(a.SeqSaved());
  EXPECT_TRUE(view.modified);
  EXPECT_EQ(view.sequenceNames, QStringList({"Walk", "Trot"}));
  // The recovered store is the starting point of the new history, so there is no entry to undo.
  EXPECT_TRUE(view.undoText.isEmpty());
  EXPECT_EQ(RecoveryFiles().size(), 1);  // kept until saved
}

// Lays out the leftovers by hand: a store in recovery-N.seq and, beside it, the path of its file
// in recovery-N.name, left empty for work that had no file.
TEST_F(RecoveryTest, EveryRecoveryLeftIsOfferedByItsFileAndComesBackUnderThatName) {
  // Two programs died: one working on walk.seq, one on a new file.
  const QString walk = folder.filePath("walk.seq");
  ASSERT_TRUE(WriteSeqFile(walk, test::StoreOf({test::NumberedSequence("Walk", 1)})).isEmpty());
  // The slot number is also the step count, so 3 or 5 steps in the loaded store tells which
  // recovery was taken.
  for (const auto& [slot, name] : {std::pair{3, walk}, std::pair{5, QString()}}) {
    const QString base = state.filePath(QStringLiteral("recovery-%1").arg(slot));
    ASSERT_TRUE(WriteSeqFile(base + ".seq", test::StoreOf({test::NumberedSequence("Left", slot)})).isEmpty());
    QFile named(base + ".name");
    ASSERT_TRUE(named.open(QIODevice::WriteOnly));
    named.write(name.toUtf8());
  }
  // Answers go by position, and the test does not rely on which recovery is offered first. The
  // checks below work out from the second question what the Yes applied to.
  platform.answers = {Answer::No, Answer::Yes};
  SequencerApp& a = Started();
  ASSERT_EQ(platform.questions.size(), 2);
  QStringList offered;
  // Keeps the part up to " from ", which names the file; the rest of the question is not checked
  // here.
  for (const QString& q : platform.questions) offered << q.section(" from ", 0, 0);
  offered.sort();
  EXPECT_EQ(offered, QStringList({"Recover unsaved sequences of a new file", "Recover unsaved sequences of walk.seq"}));
  // The second offered was taken: under its file's name, still unsaved.
  const bool tookWalk = platform.questions[1].contains("walk.seq");
  EXPECT_EQ(a.document().fileName(), tookWalk ? walk : QString());
  EXPECT_EQ(a.store().Seqs[1].StepCount, tookWalk ? 3 : 5);
  EXPECT_FALSE(a.SeqSaved());
  EXPECT_TRUE(view.modified);
}

TEST_F(RecoveryTest, ADeclinedRecoveryIsRemovedAndTheStoreStaysEmpty) {
  // There is no ".name" file beside this one, and the recovery must still be offered.
  ASSERT_TRUE(WriteSeqFile(state.filePath("recovery-3.seq"), test::StoreOf({test::NumberedSequence("Walk", 1)})).isEmpty());
  platform.answers = {Answer::No};
  SequencerApp& a = Started();
  EXPECT_EQ(platform.questions.size(), 1);
  EXPECT_EQ(a.store().SeqCount, 0);
  EXPECT_TRUE(a.SeqSaved());
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

// Two controllers share one state folder while both are alive. The second must neither offer nor
// overwrite the first's recovery, must work on a path of its own, and on closing may remove no
// file but its own.
TEST_F(RecoveryTest, ASecondInstanceNeverTakesTheFirstsLiveRecovery) {
  SequencerApp& first = WithTwoSequences();
  first.AddToSequence();
  first.document().WriteRecoveryNow();
  const QByteArray firstBytes = FileBytes(first.document().recovery().path());

  test::FakeView secondView;
  // The fixture holds one controller, so the second goes through the start-up calls by hand. It is
  // declared after its view so that it is destroyed before the view it points to.
  SequencerApp second(platform);
  second.SetView(&secondView);
  second.Start();
  second.ClaimRecovery();
  EXPECT_TRUE(platform.questions.isEmpty());
  EXPECT_EQ(second.store().SeqCount, 0);
  ASSERT_TRUE(second.document().recovery().active());
  EXPECT_NE(second.document().recovery().path(), first.document().recovery().path());

  secondView.onProperties = [&second] { second.AddSequenceNamed("Other", ""); };
  second.AddSequence();
  second.document().WriteRecoveryNow();
  EXPECT_EQ(RecoveryFiles().size(), 2);
  EXPECT_EQ(FileBytes(first.document().recovery().path()), firstBytes);

  second.WindowClosing();
  EXPECT_EQ(RecoveryFiles().size(), 1);
  EXPECT_EQ(FileBytes(first.document().recovery().path()), firstBytes);
}

}  // namespace
}  // namespace tavrik
