
/*
 * Drives the main window through its buttons, menus and list rows, then checks the sequence store,
 * the list model, the enabled commands and the saved flag. Seed or a loaded file fills the store
 * and the sequence combo and makes sequence 1 current, so later clicks start from a known place.
 * Replies must be ready before the click that needs them: WhenModal queues an action for a dialog,
 * while answers and paths go onto `platform`, whose recorded requests, questions and errors are
 * read afterwards. Store positions start at 1 and list rows at 0, so row 2 is step 3.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sys/stat.h>

#include "app/form1.h"
#include "form_fixture.h"
#include "playback/playback_panel.h"
#include "sequence/fadd.h"
#include "sequence/sequence_motion.h"
#include "sequence/seq_file.h"
#include "sequence/step_list_model.h"
#include "store_setup.h"

namespace tavrik {
namespace {

// Shared helpers for tests on a live form. They read the store and the model through the form at
// each call, so a check after a click sees the current state and not a copy taken earlier.
class SequencePanelTest : public test::FormTest {
 protected:
  const SeqStore& store() { return form->app().store(); }
  QAbstractItemModel& rows() { return *form->lvMain()->model(); }

  // Sequences with the given names (comment "c") and step counts, shown as after a refill.
  void Seed(const std::vector<std::pair<const char*, int>>& seqs) {
    for (const auto& [name, steps] : seqs) {
      // Each new sequence is made current before its steps are stored, since StoreStep appends to
      // the current one. The step count is captured by value under its own name, as is the name,
      // because both come from a structured binding.
      test::SetUpStore(form->app().document(), [&, name = name, steps = steps](SeqStore& s) {
        AddSeq(s, name, "c");
        s.CurSeq = s.SeqCount;
        for (int k = 0; k < steps; ++k) StoreStep(s, true, -1, Pose{}, "");
      });
    }
    // Filling the combo also selects its first entry, so CurSeq returns from the last seeded
    // sequence to 1. Without this call the list and sliders would still show the state before
    // seeding.
    form->app().FillSeqCombo();
  }

  // Gives the stored step numbers in list order; 0 stands for the current sequence. The loop
  // starts at 1 because slot 0 of Steps is a spare that no row shows. Numbers may repeat or have
  // gaps, as inserting and deleting do not renumber.
  std::vector<int> Numbers(int seq = 0) {
    const SeqRecord& s = store().Seqs[static_cast<std::size_t>(seq ? seq : store().CurSeq)];
    std::vector<int> numbers;
    for (int k = 1; k <= s.StepCount; ++k) numbers.push_back(s.Steps[static_cast<std::size_t>(k)].Number);
    return numbers;
  }

  // Columns 0 to 2 hold the sequence's comment, its name and the step number; value j follows in
  // column 3 + j, so value 17 is in column 20.
  QString Cell(int row, int column) { return rows().data(rows().index(row, column)).toString(); }

  void ClickRow(int row) {
    QTreeView* list = form->lvMain();
    const QRect rect = list->visualRect(rows().index(row, 2));
    // The click goes to the viewport because an item view receives its mouse events there, and
    // visualRect gives viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Runs `act` once the next modal window is up (the dialog runs inside the click).
  void WhenModal(std::function<void(QWidget*)> act) {
    // A dialog blocks the click that opens it, so the action must be queued first. The zero timer
    // fires in the dialog's own event loop. `act` is copied since this function has returned by
    // then, and it has to close the window or the click does not return. With no modal window up,
    // `act` is skipped.
    QTimer::singleShot(0, [act] {
      if (QWidget* w = QApplication::activeModalWidget()) act(w);
    });
  }

};

TEST_F(SequencePanelTest, AddToSeqThreeTimesNumbersTheStepsAndListsTheSequenceTexts) {
  Seed({{"Walk", 0}});
  form->app().pose().CoxaAngle[0] = 12.5f;
  form->app().pose().REarAngle = -7.25f;
  form->txtComment()->setText("  first  ");
  // The comment box is emptied by the first click, so the typed text reaches step 1 only, while
  // all three steps take the same unchanged pose.
  for (int i = 0; i < 3; ++i) form->cmdAction(static_cast<int>(Command::AddToSeq))->click();

  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
  // Surrounding blanks are dropped and the text is padded to its fixed 15 characters: "first" plus
  // ten spaces.
  EXPECT_EQ(store().Seqs[1].Steps[1].Comment.Raw(), "first          ");
  EXPECT_EQ(store().Seqs[1].Steps[3].Values, store().Seqs[1].Steps[1].Values);
  ASSERT_EQ(rows().rowCount(), 3);
  EXPECT_EQ(Cell(2, 0), "c              ");  // the sequence's comment, not the step's
  EXPECT_EQ(Cell(2, 1), "Walk           ");
  EXPECT_EQ(Cell(2, 2), "3");
  EXPECT_EQ(Cell(0, 3), "12.5");
  EXPECT_EQ(Cell(0, 20), "-7.25");
  EXPECT_EQ(Cell(0, 4), "0");
  // The end slider follows the number of steps, here 3.
  EXPECT_EQ(form->playback().HScroll8->value(), 3);
  EXPECT_TRUE(form->txtComment()->text().isEmpty());
  EXPECT_FALSE(form->app().SeqSaved());
  EXPECT_TRUE(form->mnuFile(2)->isEnabled());
  // Seeding bypasses the buttons, so it is the adding of a step that has to leave every command
  // and each step menu entry enabled.
  for (int i = 0; i < Form1::kCommandCount; ++i) EXPECT_TRUE(form->cmdAction(i)->isEnabled()) << i;
  for (QAction* entry : form->mnuPP()->actions()) EXPECT_TRUE(entry->isEnabled());
}

TEST(StepListCellText, ShowsAStoredTextUpToItsFirstNul) {
  SeqRecord seq;
  const StepRecord step;
  EXPECT_EQ(StepListCellText(seq, step, 0, "."), "");  // never assigned: 15 NULs
  // Assigning pads with spaces, whereas a text never assigned holds NULs; that is why one shows
  // its padding and the other shows nothing.
  seq.Name.Assign("Walk");
  EXPECT_EQ(StepListCellText(seq, step, 1, "."), "Walk           ");
  // The NUL replaces the "l" at index 2, so the cell stops after "Wa" although "k" and the padding
  // are still stored behind it.
  seq.Name.Bytes()[2] = '\0';
  EXPECT_EQ(StepListCellText(seq, step, 1, "."), "Wa");
  EXPECT_EQ(seq.Name.Raw().size(), 15u);  // what is stored stays
}

TEST_F(SequencePanelTest, ValuesShowTheUsersDecimalSeparator) {
  // The default locale belongs to the whole process, so it is set back at the end; otherwise later
  // tests in the same run would expect "12.5" and read "12,5".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Seed({{"Walk", 0}});
  form->app().pose().TorsoAngle = 12.5f;
  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  // The torso angle is value 12, hence column 15.
  EXPECT_EQ(Cell(0, 15), "12,5");
  QLocale::setDefault(QLocale::c());
}

TEST_F(SequencePanelTest, ClickingARowMakesItCurrentAndSetsTheStepRange) {
  Seed({{"Walk", 3}});
  // Disabled by hand so that the later check shows the click enabling the command, not merely
  // leaving it enabled.
  form->cmdAction(static_cast<int>(Command::EditSeq))->setEnabled(false);
  ClickRow(2);
  EXPECT_EQ(store().CurStep, 3);
  // One click sets both ends of the playback range to the clicked step, so the range covers just
  // step 3 until it is widened.
  EXPECT_EQ(form->app().StartStep(), 3);
  EXPECT_EQ(form->app().EndStep(), 3);
  PlaybackPanel& playback = form->playback();
  EXPECT_EQ(playback.txtStartStep->text(), "3");
  for (QWidget* w : {static_cast<QWidget*>(playback.HScroll5), static_cast<QWidget*>(playback.HScroll8),
                     static_cast<QWidget*>(playback.txtStartStep), static_cast<QWidget*>(playback.txtEndStep)}) {
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(form->cmdAction(i)->isEnabled()) << i;
  EXPECT_EQ(playback.HScroll8->value(), 3);  // the end slider keeps its position
  // Selecting a row is no edit, so the saved flag stays set.
  EXPECT_TRUE(form->app().SeqSaved());
}

TEST_F(SequencePanelTest, InsertPutsThePoseBeforeTheClickedRow) {
  Seed({{"Walk", 3}});
  // Row 1 is step 2, so the new pose goes to position 2 and the old steps 2 and 3 move to
  // positions 3 and 4.
  ClickRow(1);
  form->app().pose().TailAngle = 40;
  form->cmdAction(static_cast<int>(Command::InsertStep))->click();
  // The inserted step carries number 1, and the older ones keep 1, 2 and 3. Code that needs a
  // unique position must therefore use the index, not the number.
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 1, 2, 3}));
  // Value 13 is the tail: 40 marks the inserted step, and the 0 behind it shows that the old step
  // 2 was shifted, not overwritten.
  EXPECT_EQ(store().Seqs[1].Steps[2].Values[13], 40.0f);
  EXPECT_EQ(store().Seqs[1].Steps[3].Values[13], 0.0f);
  EXPECT_EQ(rows().rowCount(), 4);
  EXPECT_FALSE(form->app().SeqSaved());
}

TEST_F(SequencePanelTest, EditOverwritesOnlyTheCurrentStep) {
  Seed({{"Walk", 3}});
  ClickRow(2);
  form->app().pose().XHeadAngle = 9;
  form->txtComment()->setText("new comment");
  // The pose and the comment are both replaced, but the number stays 3. Step 2 is checked as well
  // to catch a write that is off by one.
  form->cmdAction(static_cast<int>(Command::EditStep))->click();
  const SeqRecord& seq = store().Seqs[1];
  EXPECT_EQ(seq.Steps[3].Values[14], 9.0f);
  EXPECT_EQ(seq.Steps[3].Comment.Trimmed(), "new comment");
  EXPECT_EQ(seq.Steps[3].Number, 3);
  EXPECT_EQ(seq.Steps[2].Values[14], 0.0f);
  // The head angle is value 14, so it shows in column 17.
  EXPECT_EQ(Cell(2, 17), "9");
}

TEST_F(SequencePanelTest, DeletingRowOneLeavesCurStepZeroSoEditFillsTheSpareSlot) {
  Seed({{"Walk", 3}});
  ClickRow(0);
  form->cmdAction(static_cast<int>(Command::DeleteStep))->click();
  // The remaining steps keep numbers 2 and 3 although they now stand at positions 1 and 2.
  EXPECT_EQ(Numbers(), (std::vector<int>{2, 3}));
  // Deleting lowers the current position by one, from 1 to 0, and 0 points at the spare slot
  // rather than at a step.
  EXPECT_EQ(store().CurStep, 0);
  EXPECT_TRUE(form->cmdAction(static_cast<int>(Command::DeleteStep))->isEnabled());  // the refresh enables it again

  form->app().pose().LEarAngle = 33;
  form->cmdAction(static_cast<int>(Command::EditStep))->click();
  // The edit lands in slot 0, outside the listed steps. The ear angle is value 16, shown in column
  // 19, and row 0 still reads 0 there, so no visible step was touched.
  EXPECT_EQ(store().Seqs[1].Steps[0].Values[16], 33.0f);
  EXPECT_EQ(Numbers(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Cell(0, 19), "0");
}

TEST_F(SequencePanelTest, DeleteInASequenceWithoutStepsStillLowersCurStep) {
  Seed({{"Walk", 0}});
  // The position is set directly because there is no row to click. The delete removes nothing, yet
  // it takes the position from 2 to 1 and marks the sequences as unsaved.
  form->app().document().SetCurStep(2);
  form->cmdAction(static_cast<int>(Command::DeleteStep))->click();
  EXPECT_EQ(store().Seqs[1].StepCount, 0);
  EXPECT_EQ(store().CurStep, 1);
  EXPECT_FALSE(form->app().SeqSaved());
  // Delete again and again never wraps the position around.
  form->app().document().SetCurStep(-32768);
  // -32768 is the lowest 16-bit value; one less would wrap to 32767, a position far past the end,
  // so the delete has to stop there.
  form->cmdAction(static_cast<int>(Command::DeleteStep))->click();
  EXPECT_EQ(store().CurStep, -32768);
}

TEST_F(SequencePanelTest, DeleteAfterSwitchingSequenceUsesTheOldPosition) {
  Seed({{"Long", 5}, {"Short", 2}});
  ClickRow(3);  // CurStep 4 of sequence 1
  // Choosing another sequence changes CurSeq but leaves CurStep at 4, which lies past the two
  // steps of "Short".
  form->cbSeq()->setCurrentIndex(1);
  EXPECT_EQ(store().CurSeq, 2);
  EXPECT_EQ(store().CurStep, 4);
  form->cmdAction(static_cast<int>(Command::DeleteStep))->click();
  EXPECT_EQ(Numbers(2), (std::vector<int>{1}));  // past its end: its last step goes
}

TEST_F(SequencePanelTest, DuplicateNamesAppearOnceAndEntriesMatchByPosition) {
  // The spy counts signals from the start slider, which shows that filling from an empty store
  // does not move it; comparing values alone would miss a move there and back.
  QSignalSpy startMoves(form->playback().HScroll5, &QScrollBar::valueChanged);
  form->app().FillSeqCombo();  // empty store: empty list, start slider untouched
  EXPECT_EQ(form->cbSeq()->count(), 0);
  EXPECT_EQ(startMoves.count(), 0);

  // "Walk" and "Walk " are the same name once padding is disregarded, so three sequences give two
  // entries.
  Seed({{"Walk", 1}, {"Walk ", 2}, {"Trot", 3}});
  ASSERT_EQ(form->cbSeq()->count(), 2);
  EXPECT_EQ(form->cbSeq()->itemText(0), "Walk");
  EXPECT_EQ(form->cbSeq()->itemText(1), "Trot");
  EXPECT_EQ(form->playback().HScroll5->value(), 1);
  EXPECT_EQ(store().CurSeq, 1);
  // Entry index 1 selects sequence 2 by position, whatever the entry's text says. The two rows
  // listed are the steps of the second "Walk"; "Trot" has three. Matching by name here would
  // change which sequence later commands act on.
  form->cbSeq()->setCurrentIndex(1);  // "Trot" makes the second Walk current
  EXPECT_EQ(store().CurSeq, 2);
  EXPECT_EQ(rows().rowCount(), 2);
}

TEST_F(SequencePanelTest, AddSeqCancelledStillRefillsAndClearsSeqSaved) {
  Seed({{"Walk", 1}, {"Trot", 2}});
  // Sequence 2 is made current first, so that the return to sequence 1 after the cancelled dialog
  // proves the combo was refilled.
  form->cbSeq()->setCurrentIndex(1);
  ASSERT_EQ(store().CurSeq, 2);
  bool sawDialog = false;
  WhenModal([&](QWidget* w) {
    // Leaving `sawDialog` false for any other window makes the test fail if the wrong one opens.
    // Button 1 cancels the dialog and button 0 accepts it.
    auto* dialog = qobject_cast<fAdd*>(w);
    if (dialog == nullptr) return;
    sawDialog = dialog->windowTitle() == "Add" && dialog->parentWidget() == form.get();
    dialog->cmdAction(1)->click();
  });
  form->cmdAction(static_cast<int>(Command::AddSeq))->click();
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(store().SeqCount, 2);
  EXPECT_EQ(store().CurSeq, 1);
  EXPECT_EQ(rows().rowCount(), 1);
  // Nothing was added, yet the saved flag is cleared: the command does so however the dialog ends.
  EXPECT_FALSE(form->app().SeqSaved());
}

TEST_F(SequencePanelTest, AddSeqThroughTheDialogEnablesTheSequenceCommands) {
  // Accepting a sequence leads to the question whether to add another. The No must be queued
  // beforehand, since the question comes up while the click is still running.
  platform.answers = {Answer::No};
  WhenModal([](QWidget* w) {
    auto* dialog = qobject_cast<fAdd*>(w);
    if (dialog == nullptr) return;
    dialog->txtName()->setText("Walk");
    dialog->txtDesc()->setText("Slow");
    dialog->cmdAction(0)->click();
  });
  form->mnuPP2()->actions()[0]->trigger();  // "Add Sequence" runs "Add Seq"
  ASSERT_EQ(store().SeqCount, 1);
  EXPECT_EQ(form->cbSeq()->currentText(), "Walk");
  EXPECT_EQ(store().CurSeq, 1);
  // The form began without any sequence, so these buttons being enabled is the result of adding
  // the first one.
  EXPECT_TRUE(form->cmdAction(static_cast<int>(Command::AddToSeq))->isEnabled());
  EXPECT_TRUE(form->cmdAction(static_cast<int>(Command::DeleteSeq))->isEnabled());
  EXPECT_EQ(platform.questions, QStringList{"Would you add another sequence?"});
}

TEST_F(SequencePanelTest, EditSequenceFromTheMenuOpensTheDialogInEditMode) {
  Seed({{"Walk", 1}});
  WhenModal([](QWidget* w) {
    auto* dialog = qobject_cast<fAdd*>(w);
    if (dialog == nullptr) return;
    dialog->txtName()->setText("  Run  ");
    dialog->cmdAction(0)->click();
  });
  // A disabled action ignores trigger(), and Seed fills the store without enabling this entry.
  form->mnuPP2()->actions()[1]->setEnabled(true);  // as a Load or an added sequence leaves it
  form->mnuPP2()->actions()[1]->trigger();
  EXPECT_EQ(store().SeqEditMode, 1);
  // The edited name is trimmed and padded like any stored text, while the combo shows it without
  // the padding.
  EXPECT_EQ(store().Seqs[1].Name.Raw(), "Run            ");
  EXPECT_EQ(form->cbSeq()->itemText(0), "Run");
  EXPECT_FALSE(form->app().SeqSaved());
}

TEST_F(SequencePanelTest, TheMotionSetInTheEditDialogIsOneUndoableEditWithTheName) {
  Seed({{"Walk", 1}});
  WhenModal([](QWidget* w) {
    auto* dialog = qobject_cast<fAdd*>(w);
    if (dialog == nullptr) return;
    // Name, time and motion kind are set in one dialog and accepted together, so they must reach
    // the document as one edit. Were they stored separately, the single Undo below would bring
    // back just the last of them.
    dialog->txtName()->setText("Glide");
    dialog->txtMoveTime()->setValue(450);
    dialog->cboMotion()->setCurrentIndex(static_cast<int>(MotionKind::Smooth));
    dialog->cmdAction(0)->click();
  });
  form->mnuPP2()->actions()[1]->setEnabled(true);
  form->mnuPP2()->actions()[1]->trigger();
  EXPECT_EQ(MotionOf(store().Seqs[1]), (SequenceMotion{450, MotionKind::Smooth}));
  EXPECT_EQ(store().Seqs[1].Name.Trimmed(), "Glide");
  form->app().Undo();  // name and motion come back together
  // Undo gives the default motion again because the seeded sequence never had one set.
  EXPECT_EQ(MotionOf(store().Seqs[1]), SequenceMotion{});
  EXPECT_EQ(store().Seqs[1].Name.Trimmed(), "Walk");
}

TEST_F(SequencePanelTest, DeleteSeqRefillsAndTheLastOneDisablesTheSequenceCommands) {
  Seed({{"A", 1}, {"B", 2}, {"C", 3}});
  form->cbSeq()->setCurrentIndex(1);
  form->app().document().SetCurStep(2);
  // "B" at position 2 goes and "C" moves up into its place. The refill then selects sequence 1,
  // and the step position is reset from 2 to 0, so it can't refer to a step of the deleted
  // sequence.
  form->cmdAction(static_cast<int>(Command::DeleteSeq))->click();
  EXPECT_EQ(store().SeqCount, 2);
  EXPECT_EQ(store().Seqs[2].Name.Trimmed(), "C");
  EXPECT_EQ(store().CurSeq, 1);
  EXPECT_EQ(store().CurStep, 0);
  EXPECT_EQ(form->cbSeq()->count(), 2);

  // Each delete leaves sequence 1 current while one remains, so repeated clicks empty the store
  // without choosing again.
  form->cmdAction(static_cast<int>(Command::DeleteSeq))->click();
  form->cmdAction(static_cast<int>(Command::DeleteSeq))->click();
  EXPECT_EQ(store().SeqCount, 0);
  EXPECT_EQ(store().CurSeq, 0);
  EXPECT_EQ(form->cbSeq()->count(), 0);
  EXPECT_EQ(rows().rowCount(), 0);
  EXPECT_FALSE(form->cmdAction(static_cast<int>(Command::DeleteSeq))->isEnabled());
  EXPECT_FALSE(form->cmdAction(static_cast<int>(Command::AddToSeq))->isEnabled());
  EXPECT_FALSE(form->mnuPP2()->actions()[1]->isEnabled());
  EXPECT_FALSE(form->mnuPP2()->actions()[2]->isEnabled());

  // The remaining commands find no sequence and change nothing.
  for (int command : {static_cast<int>(Command::DeleteSeq), static_cast<int>(Command::DeleteStep), static_cast<int>(Command::InsertStep), static_cast<int>(Command::EditStep),
                      static_cast<int>(Command::AddToSeq)}) {
    // The handler is called directly because click() does nothing on a disabled button; its own
    // check for a missing sequence would otherwise go untested.
    form->cmdAction_Click(command);
  }
  EXPECT_EQ(store().SeqCount, 0);
}

TEST_F(SequencePanelTest, RightClickOpensTheStepMenuOverARowAndTheSequenceMenuBeside) {
  Seed({{"Walk", 3}});
  // Starting from step 1 makes the change to step 3 by the right click visible. The pose and
  // comment are captured after this click, so the comparison covers the right click alone.
  ClickRow(0);
  QTreeView* list = form->lvMain();
  const auto pose = form->app().pose().Values();
  const QString comment = form->txtComment()->text();
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(rows().index(2, 0)).center());
  EXPECT_TRUE(form->mnuPP()->isVisible());
  EXPECT_FALSE(form->mnuPP2()->isVisible());
  EXPECT_TRUE(list->selectionModel()->isRowSelected(2, {}));
  // The row under the mouse is the current step the menu acts on; it is not played.
  EXPECT_EQ(store().CurStep, 3);
  EXPECT_EQ(form->playback().txtStartStep->text(), "3");
  EXPECT_EQ(form->app().pose().Values(), pose);
  EXPECT_EQ(form->txtComment()->text(), comment);
  // Delete acts on the row under the mouse, since the right click already made it current.
  form->mnuPP()->actions()[3]->trigger();  // "Delete"
  EXPECT_EQ(store().Seqs[1].StepCount, 2);
  EXPECT_EQ(store().Seqs[1].Steps[2].Number, 2);  // step 3 went, step 2 stayed
  form->mnuPP()->hide();

  const QPoint below = list->visualRect(rows().index(2, 0)).bottomLeft() + QPoint(5, 30);
  ASSERT_FALSE(list->indexAt(below).isValid());
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, below);
  EXPECT_TRUE(form->mnuPP2()->isVisible());
  form->mnuPP2()->hide();

  // As in the edit test, the entry has to be enabled by hand before trigger() has an effect.
  form->mnuPP2()->actions()[2]->setEnabled(true);  // as a Load or an added sequence leaves it
  form->mnuPP2()->actions()[2]->trigger();          // "Delete Sequence"
  EXPECT_EQ(store().SeqCount, 0);
}

// ---- File menu ---------------------------------------------------------------------------------

class FileMenuTest : public SequencePanelTest {
 protected:
  // File names are resolved inside the test's own folder, so tests can use short names without
  // touching other files.
  QString Path(const QString& name) const { return folder.filePath(name); }
  void Put(const QString& name, const QByteArray& bytes) {
    QFile f(Path(name));
    // A failed ASSERT in a helper leaves the helper only; the test itself would go on without the
    // file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Get(const QString& name) {
    QFile f(Path(name));
    // A file that can't be opened reads as empty, so comparing with encoded sequences, which hold
    // at least a count, fails as it should.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray TwoSequences() {
    SeqStore s;
    AddSeq(s, "Walk", "Slow");
    AddSeq(s, "Trot", "Fast");
    // Both steps go to "Walk" and "Trot" stays empty. The encoded size is 2 + 42 + 2 * 89 + 42 =
    // 264 bytes: the count, then each header followed by its steps.
    s.CurSeq = 1;
    StoreStep(s, true, -1, Pose{}, "a");
    StoreStep(s, true, -1, Pose{}, "b");
    return EncodeSeqFile(s);
  }
  void Load(const QString& name) {
    // The path must be queued before the trigger, as the dialog takes it while it runs; with
    // nothing queued the dialog counts as cancelled.
    platform.openResults.push_back({Path(name)});
    form->mnuFile(0)->trigger();
  }
  // The file last chosen, as a load that failed leaves it.
  void RememberLastFile(const QString& name) {
    // Opening a file that does not exist fails but keeps its name as the last one. The error is
    // cleared so that a test sees its own messages only.
    form->app().OpenFile(name);
    platform.errors.clear();
  }
};

TEST_F(FileMenuTest, LoadReplacesTheStoreAndListsSequenceOne) {
  Put("walk.seq", TwoSequences());
  Seed({{"Old", 4}});
  // Marking the store as unsaved is what brings up the question. With no answer queued the
  // question is refused, and the old sequence stays.
  form->app().document().setSeqSaved(false);
  RememberLastFile("last.seq");
  Load("walk.seq");  // Enter on the question: nothing is replaced
  EXPECT_EQ(platform.questions, QStringList{"not saved, load anyway!"});
  EXPECT_EQ(store().SeqCount, 1);
  platform.answers = {Answer::Yes};
  // The recorded requests are dropped and the last name is set again, so the checks below concern
  // the second load alone.
  platform.openRequests.clear();
  RememberLastFile("last.seq");
  Load("walk.seq");

  ASSERT_EQ(platform.openRequests.size(), 1u);
  const FileDialogRequest& r = platform.openRequests[0];
  EXPECT_EQ(r.title, "Load Seq File...");
  EXPECT_EQ(r.fileName, "last.seq");
  EXPECT_EQ(r.initialFolder, folder.path());
  EXPECT_EQ(r.nameFilters, QStringList{"Sequence File(*.seq)"});
  EXPECT_TRUE(r.fileMustExist);
  EXPECT_TRUE(r.defaultSuffix.isEmpty());

  EXPECT_EQ(form->app().LastFileName(), Path("walk.seq"));
  EXPECT_EQ(store().SeqCount, 2);
  EXPECT_EQ(store().CurSeq, 1);
  EXPECT_EQ(form->cbSeq()->count(), 2);
  EXPECT_EQ(rows().rowCount(), 2);
  EXPECT_TRUE(form->app().SeqSaved());  // the store is the file's now
  EXPECT_TRUE(form->mnuFile(1)->isEnabled());
  EXPECT_TRUE(form->mnuFile(2)->isEnabled());
  EXPECT_TRUE(form->cmdAction(static_cast<int>(Command::DeleteSeq))->isEnabled());
  EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(FileMenuTest, AFileFromTheCommandLineLoadsWithoutADialog) {
  Put("walk.seq", TwoSequences());
  // This is the same loading path as the menu's once a name is known: it sets the last name, fills
  // the list and enables Save, only without asking for a file.
  form->app().OpenFile(Path("walk.seq"));
  EXPECT_TRUE(platform.openRequests.empty());
  EXPECT_EQ(form->app().LastFileName(), Path("walk.seq"));
  EXPECT_EQ(store().SeqCount, 2);
  EXPECT_EQ(rows().rowCount(), 2);
  EXPECT_TRUE(form->mnuFile(1)->isEnabled());
  form->app().OpenFile(Path("missing.seq"));
  // The message gives the bare file name although a full path was passed, and the two loaded
  // sequences stay.
  EXPECT_EQ(platform.errors, QStringList{"Cannot load missing.seq: the file does not exist"});
  EXPECT_EQ(store().SeqCount, 2);
}

TEST_F(FileMenuTest, DialogsOpenInTheFolderLastUsed) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("walks"));
  Put("walks/walk.seq", TwoSequences());
  Load("walks/walk.seq");
  platform.openRequests.clear();
  // Cancelling empties the last file name, so the folder has to be remembered apart from it for
  // the next dialog to open there.
  form->mnuFile(0)->trigger();  // cancelled
  ASSERT_EQ(platform.openRequests.size(), 1u);
  EXPECT_EQ(platform.openRequests[0].initialFolder, Path("walks"));
  form->mnuFile(2)->trigger();  // Save As, cancelled: the folder of the file in use
  ASSERT_EQ(platform.saveRequests.size(), 1u);
  EXPECT_EQ(platform.saveRequests[0].initialFolder, Path("walks"));
}

TEST_F(FileMenuTest, CancelledLoadEmptiesLastFileNameOnly) {
  Seed({{"Keep", 1}});
  RememberLastFile("last.seq");
  form->mnuFile(0)->trigger();
  EXPECT_EQ(form->app().LastFileName(), "");
  EXPECT_EQ(store().SeqCount, 1);
  EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(FileMenuTest, ABadFileGivesOneMessageAndChangesNothing) {
  const QByteArray good = TwoSequences();
  // One byte short of 264, so the data ends inside the header of the second, empty sequence. The
  // first could be read completely, yet it must not replace anything.
  Put("cut.seq", good.left(good.size() - 1));
  Put("one.seq", QByteArray("\x01", 1));
  // Two bytes of 0xff are -1 as a signed 16-bit count.
  Put("negative.seq", QByteArray("\xff\xff", 2));
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.seq"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.seq")).constData(), 0600), 0);  // no writer: reading would wait
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"fifo.seq", "Cannot load fifo.seq: it is not a regular file"},
      {"cut.seq", "Cannot load cut.seq: sequence 2: the file ends after 263 bytes, 264 needed"},
      {"one.seq", "Cannot load one.seq: the file is 1 byte long, at least 2 needed for the sequence count"},
      {"negative.seq", "Cannot load negative.seq: the sequence count is -1; it cannot be negative"},
      {"folder.seq", "Cannot load folder.seq: it is a folder"},
      {"missing.seq", "Cannot load missing.seq: the file does not exist"},
  };
  Seed({{"Keep", 3}});
  // The store counts as unsaved and no Yes is queued, so a bad file has to be reported without
  // depending on the answer to the question.
  form->app().document().setSeqSaved(false);
  const QByteArray before = EncodeSeqFile(store());
  for (const auto& c : cases) {
    platform.errors.clear();
    Load(c.name);
    EXPECT_EQ(platform.errors, QStringList{c.message});
    // Comparing the encoded bytes covers all that a file would hold, more than the counts could
    // show.
    EXPECT_EQ(EncodeSeqFile(store()), before) << c.name;
    EXPECT_FALSE(form->app().SeqSaved());
    EXPECT_EQ(rows().rowCount(), 3);
  }
}

TEST_F(FileMenuTest, BytesAfterTheDataAreIgnoredAndReported) {
  Put("tail.seq", TwoSequences() + "xyz");
  Load("tail.seq");
  // Extra bytes do not make a load fail: the sequences are taken, and the user is told how many
  // bytes were left out.
  EXPECT_EQ(store().SeqCount, 2);
  EXPECT_EQ(platform.errors, QStringList{"tail.seq loaded; 3 bytes after the sequence data were ignored."});
}

TEST_F(FileMenuTest, SaveAfterALoadWritesThatFileAndSaveAsMovesOn) {
  Put("walk.seq", TwoSequences());
  Load("walk.seq");
  // A change is needed first; the saved flag turning true again then shows that Save did its work.
  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  ASSERT_FALSE(form->app().SeqSaved());
  form->mnuFile(1)->trigger();  // the file the title names, without a dialog
  EXPECT_TRUE(platform.saveRequests.empty());
  EXPECT_TRUE(form->app().SeqSaved());
  EXPECT_EQ(Get("walk.seq"), EncodeSeqFile(store()));

  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  platform.saveResults = {Path("copy.seq")};
  form->mnuFile(2)->trigger();
  ASSERT_EQ(platform.saveRequests.size(), 1u);
  EXPECT_EQ(platform.saveRequests[0].title, "Save As...");
  EXPECT_TRUE(platform.saveRequests[0].overwritePrompt);
  EXPECT_EQ(platform.saveRequests[0].initialFolder, folder.path());
  EXPECT_TRUE(form->app().SeqSaved());
  EXPECT_EQ(Get("copy.seq"), EncodeSeqFile(store()));
  // A successful Save As makes its target the document's file, which is why the next Save goes to
  // copy.seq and not back to walk.seq.
  EXPECT_EQ(form->app().document().fileName(), Path("copy.seq"));

  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  form->mnuFile(1)->trigger();  // now "Save" writes without a dialog
  EXPECT_EQ(platform.saveRequests.size(), 1u);
  EXPECT_TRUE(form->app().SeqSaved());
  EXPECT_EQ(Get("copy.seq"), EncodeSeqFile(store()));
}

TEST_F(FileMenuTest, SaveAsEnablesSaveAndCancelWritesNothing) {
  Seed({{"Walk", 1}});
  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  form->mnuFile(2)->trigger();  // cancelled
  EXPECT_FALSE(form->app().SeqSaved());
  EXPECT_TRUE(form->mnuFile(1)->isEnabled());  // Save with no name is Save As
  EXPECT_EQ(form->app().document().fileName(), "");

  platform.saveResults = {Path("walk.seq")};
  form->mnuFile(2)->trigger();
  EXPECT_TRUE(form->app().SeqSaved());
  EXPECT_TRUE(form->mnuFile(1)->isEnabled());
  // A name typed without an extension gets the filter's, or Load's filter would hide the file.
  EXPECT_EQ(platform.saveRequests.back().defaultSuffix, "seq");
  // One seeded step and one added step: 2 bytes for the count, 42 for the sequence header and 89
  // for each step, 222 in all.
  EXPECT_EQ(Get("walk.seq").size(), 2 + 42 + 2 * 89);
}

// Root ignores permissions, so the failed saves use a missing folder and a target that is a folder.
TEST_F(FileMenuTest, AFailedSaveShowsOneMessageAndKeepsEverything) {
  Seed({{"Walk", 1}});
  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  ASSERT_TRUE(QDir(folder.path()).mkdir("walk.seq"));
  // Each save takes the next path from the list, so the first fails on its folder and the second
  // on its target.
  platform.saveResults = {Path("gone/walk.seq"), Path("walk.seq")};
  form->mnuFile(2)->trigger();
  form->mnuFile(2)->trigger();
  ASSERT_EQ(platform.errors.size(), 2);
  EXPECT_EQ(platform.errors[0],
            "Cannot save walk.seq: the folder " + QDir::toNativeSeparators(Path("gone")) + " does not exist");
  EXPECT_EQ(platform.errors[1], "Cannot save walk.seq: it is a folder");
  EXPECT_FALSE(form->app().SeqSaved());
  EXPECT_TRUE(form->mnuFile(1)->isEnabled());  // Save with no name is Save As
  // A missing folder is reported and not created.
  EXPECT_FALSE(QFile::exists(Path("gone")));

  // The next dialog starts from the last good name, not from a place where saving failed.
  platform.saveResults = {Path("good.seq"), Path("gone/again.seq")};
  form->mnuFile(2)->trigger();
  form->mnuFile(2)->trigger();
  form->mnuFile(2)->trigger();  // cancelled
  // Two failures, one good save, one more failure and a cancelled dialog make five requests.
  // Entries 3 and 4 are the dialogs opened after the good save and after the failure that followed
  // it.
  ASSERT_EQ(platform.saveRequests.size(), 5u);
  EXPECT_EQ(platform.saveRequests[3].fileName, Path("good.seq"));
  EXPECT_EQ(platform.saveRequests[4].fileName, Path("good.seq"));
}

}  // namespace
}  // namespace tavrik
