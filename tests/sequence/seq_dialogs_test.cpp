/*
 * Drives the two sequence dialogs through their widgets and then checks the store, the messages
 * and the saved state. The fAdd tests own a plain SeqStore, and a small SequenceProperties adapter
 * carries the dialog's changes into it. The fImport tests run on a whole main window, so they also
 * see what an import does to its lists and its undo history. Answers and chosen files are scripted
 * on the fake platform before the click that needs them. Sequences, steps and tick marks count
 * from 1, while combo boxes and table rows count from 0.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/form1.h"
#include "fake_platform.h"
#include "form_fixture.h"
#include "playback/playback_panel.h"
#include "sequence/fadd.h"
#include "sequence/fimport.h"
#include "sequence/seq_file.h"
#include "playback/playback_fixtures.h"
#include "spoken.h"
#include "store_setup.h"

namespace tavrik {
namespace {

// The window's changes applied to a plain store, as the controller applies them to its document.
class StoreProperties : public SequenceProperties {
 public:
  explicit StoreProperties(SeqStore& store) : store_(store) {}
  bool AddSequenceNamed(const std::string& name, const std::string& description) override {
    return AddSeq(store_, name, description);
  }
  void RenameSequence(const std::string& name, const std::string& description) override {
    // The count is checked before the current sequence is asked for, so a rename on an empty store
    // does nothing.
    if (SeqRecord* seq = store_.SeqCount > 0 ? CurrentSeq(store_) : nullptr) {
      seq->Description.Assign(description);
      seq->Name.Assign(name);
    }
  }
  void SetSequenceMotion(int position, const SequenceMotion& motion) override {
    // Position 0 is the slot ahead of the first sequence and must not receive a motion; a position
    // without a sequence is ignored too.
    if (SeqAt(store_, position) != nullptr && position > 0) SetMotion(store_.Seqs[position], motion);
  }

 private:
  // Held by reference, so the tests can look at their own store after the dialog has written to
  // it.
  SeqStore& store_;
};

// Each test gets a fresh fixture: an empty store in add mode and a platform with no answers
// scripted.
class fAddTest : public ::testing::Test {
 protected:
  SeqStore store;
  StoreProperties target{store};
  test::FakePlatform platform;
};

TEST_F(fAddTest, AddModeNeedsTextInBothBoxes) {
  fAdd dialog(store, target, platform, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Add");
  EXPECT_EQ(dialog.cmdAction(0)->text(), "Add");
  EXPECT_EQ(dialog.cmdAction(1)->text(), "Cancel");
  QPushButton* add = dialog.cmdAction(0);
  EXPECT_FALSE(add->isEnabled());
  // One filled box is not enough, even though a space counts: the description is still empty.
  dialog.txtName()->setText(" ");
  EXPECT_FALSE(add->isEnabled());
  dialog.txtDesc()->setText(" ");  // spaces count as text
  EXPECT_TRUE(add->isEnabled());
  // The button follows the boxes in both directions, so emptying one disables it again.
  dialog.txtName()->clear();
  EXPECT_FALSE(add->isEnabled());
}

TEST_F(fAddTest, EnterAddsAndTheQuestionForAnotherDefaultsToNo) {
  fAdd dialog(store, target, platform, nullptr);
  // A child widget reports itself visible only while its window is shown, so the hint checks below
  // need this call.
  dialog.show();
  QLabel* hint = dialog.findChild<QLabel*>("lblHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisible());  // says why Add cannot be used yet
  dialog.txtName()->setText("Walk");
  dialog.txtDesc()->setText("forward");
  EXPECT_FALSE(hint->isVisible());
  QTest::keyClick(dialog.txtDesc(), Qt::Key_Return);  // nothing scripted: the user presses Enter again
  ASSERT_EQ(store.SeqCount, 1);
  // With no scripted answer the platform falls back to the safe answer of the question and records
  // it. Here that is No, which closes the dialog after a single add.
  ASSERT_EQ(platform.safeAnswers.size(), 1u);
  EXPECT_EQ(platform.safeAnswers[0], Answer::No);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(fAddTest, AddKeepsTheNameAsTypedAndAsksForAnother) {
  fAdd dialog(store, target, platform, nullptr);
  dialog.show();
  // Used up in order: Yes after Walk keeps the dialog open, No after Trot closes it.
  platform.answers = {Answer::Yes, Answer::No};
  dialog.txtName()->setText("  Walk");
  dialog.txtDesc()->setText("  a comment of twenty ");
  dialog.cmdAction(0)->click();
  ASSERT_EQ(store.SeqCount, 1);
  // Names fill 15 characters and keep their leading spaces: 2 spaces, 4 letters, then 9 spaces of
  // padding.
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "  Walk         ");
  // The description loses its leading spaces before it is cut to 15 characters; cutting first
  // would have left "  a comment of " instead.
  EXPECT_EQ(store.Seqs[1].Description.Raw(), "a comment of tw");
  EXPECT_EQ(store.Seqs[1].StepCount, 0);
  EXPECT_TRUE(dialog.isVisible());  // Yes: the boxes empty for the next one
  EXPECT_TRUE(dialog.txtName()->text().isEmpty());
  EXPECT_TRUE(dialog.txtDesc()->text().isEmpty());
  EXPECT_FALSE(dialog.cmdAction(0)->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), dialog.txtName());  // typing goes on into the name

  dialog.txtName()->setText("Trot");
  dialog.txtDesc()->setText("Fast");
  dialog.cmdAction(0)->click();
  EXPECT_EQ(store.SeqCount, 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(platform.questions, QStringList({"Would you add another sequence?", "Would you add another sequence?"}));
  EXPECT_EQ(platform.askedButtons[0], AskButtons::YesNoQuestion);
}

TEST_F(fAddTest, EditModeShowsTrimmedTextsAndStoresThemTrimmed) {
  AddSeq(store, "  Walk", "Slow");
  // Edit mode works on the current sequence, so both CurSeq and SeqEditMode have to be set before
  // the dialog is built, which is when it fills its boxes.
  store.CurSeq = 1;
  store.SeqEditMode = 1;
  {
    fAdd dialog(store, target, platform, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Edit");
    EXPECT_EQ(dialog.cmdAction(0)->text(), "&Ok");
    // The ampersand only marks the shortcut letter and must not reach a screen reader.
    EXPECT_EQ(test::SpokenName(dialog.cmdAction(0)), "Ok");
    EXPECT_EQ(dialog.txtName()->text(), "Walk");
    EXPECT_EQ(dialog.txtDesc()->text(), "Slow");
    EXPECT_TRUE(dialog.cmdAction(0)->isEnabled());
    // A changed box makes the Cancel below meaningful: without it, a Cancel that stored the boxes
    // would go unnoticed for the description.
    dialog.txtDesc()->setText("Quick");
    dialog.cmdAction(1)->click();  // Cancel keeps both
  }
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "  Walk         ");
  EXPECT_EQ(store.Seqs[1].Description.Raw(), "Slow           ");

  fAdd dialog(store, target, platform, nullptr);
  // Pressing Ok without touching anything still stores the texts as shown, so the two leading
  // spaces of "  Walk" are lost and the padding grows from 9 to 11.
  dialog.cmdAction(0)->click();
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "Walk           ");
  EXPECT_EQ(store.SeqCount, 1);
  // Editing never leads to the question about another sequence; that belongs to adding.
  EXPECT_TRUE(platform.questions.isEmpty());
}

TEST_F(fAddTest, MoveTimeAndMotionAreShownAndStoredWithTheSequence) {
  AddSeq(store, "Walk", "Slow");
  SetMotion(store.Seqs[1], {350, MotionKind::MinimumJerk});
  store.CurSeq = 1;
  store.SeqEditMode = 1;
  {
    fAdd dialog(store, target, platform, nullptr);
    EXPECT_EQ(dialog.txtMoveTime()->value(), 350);
    EXPECT_EQ(dialog.cboMotion()->currentText(), "Minimum jerk");
    dialog.txtMoveTime()->setValue(0);
    // The value 0 is shown as words instead of a number, while value() still returns 0.
    EXPECT_EQ(dialog.txtMoveTime()->text(), "SSC Time");
    // Enum values are used directly as combo indexes, so the entries must stay in the order of
    // MotionKind.
    dialog.cboMotion()->setCurrentIndex(static_cast<int>(MotionKind::Through));
    dialog.cmdAction(0)->click();
  }
  EXPECT_EQ(MotionOf(store.Seqs[1]), (SequenceMotion{0, MotionKind::Through}));
  EXPECT_EQ(store.Seqs[1].Spare3, 0);  // the other spare fields stay as they were

  // The same store now serves a dialog in add mode. Sequence 1 still holds the motion saved above,
  // which the new dialog must not take over as its starting values.
  store.SeqEditMode = 0;
  fAdd dialog(store, target, platform, nullptr);
  EXPECT_EQ(dialog.txtMoveTime()->value(), 0);  // a new sequence starts as before: box time, no easing
  EXPECT_EQ(dialog.cboMotion()->currentIndex(), 0);
  dialog.txtName()->setText("Trot");
  dialog.txtDesc()->setText("Fast");
  dialog.txtMoveTime()->setValue(120);
  dialog.cboMotion()->setCurrentIndex(static_cast<int>(MotionKind::Smooth));
  platform.answers = {Answer::No};
  dialog.cmdAction(0)->click();
  ASSERT_EQ(store.SeqCount, 2);
  EXPECT_EQ(MotionOf(store.Seqs[2]), (SequenceMotion{120, MotionKind::Smooth}));
  // Storing the motion of the added sequence must go to position 2 and leave sequence 1 alone.
  EXPECT_EQ(MotionOf(store.Seqs[1]), (SequenceMotion{0, MotionKind::Through}));
}

TEST_F(fAddTest, EditModeWithoutSequencesStoresNothing) {
  store.SeqEditMode = 1;
  fAdd dialog(store, target, platform, nullptr);
  EXPECT_TRUE(dialog.txtName()->text().isEmpty());
  EXPECT_FALSE(dialog.cmdAction(0)->isEnabled());
  // Both boxes get text so that an empty box cannot be the reason why nothing is stored.
  dialog.txtName()->setText("x");
  dialog.txtDesc()->setText("y");
  dialog.cmdAction(0)->click();
  EXPECT_EQ(store.SeqCount, 0);
  // Not even the unused slot 0 has been created.
  EXPECT_TRUE(store.Seqs.empty());
}

class fImportTest : public test::FormTest {
 protected:
  // Fills the main window's document with Walk (5 steps) and Trot (2 steps), leaving Trot as the
  // store's current sequence.
  void Seed() {
    for (int steps : {5, 2}) {
      test::SetUpStore(form->app().document(), [steps = steps](SeqStore& s) {
        AddSeq(s, steps == 5 ? "Walk" : "Trot", "c");
        // StoreStep writes to the current sequence, so the one just added has to become current
        // first.
        s.CurSeq = s.SeqCount;
        for (int k = 0; k < steps; ++k) StoreStep(s, true, -1, Pose{}, "");
      });
    }
    // The store was changed behind the window's back, so its combo box is refilled by hand.
    form->app().FillSeqCombo();
    // Starting from a saved state lets the tests see whether an import, or a failed one, changes
    // the flag.
    form->app().document().setSeqSaved(true);
  }
};

TEST_F(fImportTest, AnEmptyStoreShowsNothingAndImportAllStaysDisabled) {
  fImport window(form->app(), form.get());
  EXPECT_EQ(window.cbSeq()->count(), 0);
  EXPECT_EQ(window.lvMain()->model()->rowCount(), 0);
  EXPECT_EQ(window.lvMain()->model()->columnCount(), 21);
  EXPECT_FALSE(window.cmdAction(0)->isEnabled());
  EXPECT_EQ(window.cmdAction(0)->text(), "Import All");
  EXPECT_EQ(window.ckChoice()->text(), "Current");
}

TEST_F(fImportTest, ListsSequenceOneAndRemembersTickedRows) {
  Seed();
  form->cbSeq()->setCurrentIndex(1);
  EXPECT_EQ(form->playback().HScroll5->value(), 2);  // the start box names a step Trot has
  // A step the start slider has not seen yet.
  test::SetUpStore(form->app().document(), [](SeqStore& s) { StoreStep(s, true, -1, Pose{}, ""); });
  fImport window(form->app(), form.get());
  // The fill sets the main window's start slider to 1, which its handling turns into the step
  // count of the main window's current sequence (Trot, now 3 steps).
  EXPECT_EQ(form->playback().HScroll5->value(), 3);
  EXPECT_EQ(form->playback().txtStartStep->text(), "3");
  EXPECT_EQ(form->app().store().CurSeq, 2);                // but not its current sequence
  // Combo index 0 stands for sequence 1; the import window starts there although the main window
  // is on Trot.
  EXPECT_EQ(window.ImportSeq(), 1);
  QAbstractItemModel* rows = window.lvMain()->model();
  ASSERT_EQ(rows->rowCount(), 5);
  EXPECT_TRUE(window.cmdAction(0)->isEnabled());
  EXPECT_EQ(rows->data(rows->index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

  for (int row : {1, 3}) ASSERT_TRUE(rows->setData(rows->index(row, 0), Qt::Checked, Qt::CheckStateRole));
  // Marks are indexed by step number, so rows 1 and 3 set entries 2 and 4. Five steps give six
  // entries, the first one unused.
  EXPECT_EQ(window.ImportMarks(), (std::vector<uint8_t>{0, 0, 1, 0, 1, 0}));
  rows->setData(rows->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_EQ(window.ImportMarks(), (std::vector<uint8_t>{0, 0, 1, 0, 0, 0}));

  window.cbSeq()->setCurrentIndex(1);
  EXPECT_EQ(window.ImportSeq(), 2);
  EXPECT_EQ(rows->rowCount(), 3);
  // Choosing another sequence drops the ticks and resizes the marks: 3 steps, 4 entries.
  EXPECT_EQ(window.ImportMarks(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(fImportTest, ImportAllWithNothingTickedCopiesTheSequenceToANewOneAndShowsIt) {
  Seed();
  fImport window(form->app(), form.get());
  window.show();
  window.cbSeq()->setCurrentIndex(1);  // Trot, 2 steps
  // No row is ticked, which means every step, and "Current" is not checked, which means a new
  // sequence.
  window.cmdAction(0)->click();
  EXPECT_FALSE(window.isVisible());
  // A reference, so the checks after Undo and Redo below read the store as it is then.
  const SeqStore& store = form->app().store();
  ASSERT_EQ(store.SeqCount, 3);
  EXPECT_EQ(store.Seqs[3].Name.Trimmed(), "Trot");
  EXPECT_EQ(store.Seqs[3].StepCount, 2);
  EXPECT_EQ(store.CurSeq, 3);
  EXPECT_EQ(form->lvMain()->model()->rowCount(), 2);
  EXPECT_FALSE(form->app().SeqSaved());
  EXPECT_TRUE(form->mnuFile(2)->isEnabled());  // Save As

  // The import is one step of the undo history, back to the saved store.
  form->app().Undo();
  EXPECT_EQ(store.SeqCount, 2);
  // Slot 0 and two sequences: undoing removes the added entry itself, not just its count.
  EXPECT_EQ(store.Seqs.size(), 3u);
  EXPECT_TRUE(form->app().SeqSaved());
  form->app().Redo();
  EXPECT_EQ(store.SeqCount, 3);
  EXPECT_EQ(store.Seqs[3].StepCount, 2);
}

TEST_F(fImportTest, TickedStepsOfAFileGoToTheEndOfTheCurrentSequence) {
  Seed();
  SeqStore other = test::StoreOf({test::NumberedSequence("Hop", 4)});
  const QString file = folder.filePath("hop.seq");
  ASSERT_TRUE(WriteSeqFile(file, other).isEmpty());
  // One list of paths for each time the open dialog is shown.
  platform.openResults = {{file}};
  form->cbSeq()->setCurrentIndex(1);  // Trot is current
  fImport window(form->app(), form.get());
  window.cmdFile()->click();
  EXPECT_EQ(window.lblSource()->text(), "From: hop.seq");
  EXPECT_EQ(window.cbSeq()->count(), 1);
  QAbstractItemModel* rows = window.lvMain()->model();
  ASSERT_EQ(rows->rowCount(), 4);
  for (int row : {1, 3}) ASSERT_TRUE(rows->setData(rows->index(row, 0), Qt::Checked, Qt::CheckStateRole));
  window.ckChoice()->setChecked(true);
  window.cmdAction(0)->click();

  const SeqRecord& trot = form->app().store().Seqs[2];
  // Trot's own 2 steps and the 2 ticked ones. Rows 1 and 3 are Hop's steps 2 and 4, which land in
  // slots 3 and 4.
  ASSERT_EQ(trot.StepCount, 4);
  EXPECT_EQ(trot.Steps[3].Values, other.Seqs[1].Steps[2].Values);
  EXPECT_EQ(trot.Steps[4].Values, other.Seqs[1].Steps[4].Values);
  EXPECT_EQ(trot.Steps[4].Number, 4);  // numbered as an appended step
  EXPECT_EQ(trot.Steps[4].Comment.Trimmed(), "step 4");
  EXPECT_EQ(form->app().store().SeqCount, 2);

  // What Save writes reads back as the same steps.
  const QString saved = folder.filePath("saved.seq");
  ASSERT_TRUE(WriteSeqFile(saved, form->app().store()).isEmpty());
  SeqFileRead back = ReadSeqFile(saved);
  ASSERT_TRUE(back.store);
  EXPECT_EQ(back.store->Seqs[2].Steps[4].Values, other.Seqs[1].Steps[4].Values);
}

TEST_F(fImportTest, ASourceFileThatDoesNotCheckOutGetsTheLoadMessageAndChangesNothing) {
  Seed();
  const QString file = folder.filePath("broken.seq");
  QFile broken(file);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\x02\x00");
  broken.close();
  // The first click picks the broken file; the second gets an empty list, as when the user
  // cancels.
  platform.openResults = {{file}, {}};
  fImport window(form->app(), form.get());
  window.cmdFile()->click();
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_TRUE(platform.errors[0].startsWith("Cannot load broken.seq: ")) << platform.errors[0].toStdString();
  EXPECT_EQ(window.cbSeq()->count(), 2);  // still the program's own sequences
  window.cmdFile()->click();               // cancelled: nothing happens
  EXPECT_EQ(platform.errors.size(), 1);
  EXPECT_EQ(form->app().store().SeqCount, 2);
  EXPECT_TRUE(form->app().SeqSaved());
}

}  // namespace
}  // namespace tavrik
