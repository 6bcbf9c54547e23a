// The step list's many-step commands on the real window: selecting with clicks and keys, the Edit
// menu's clipboard entries through the system clipboard, moving by key and by drag, mirroring,
// the offset window.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "app/form1.h"
#include "form_fixture.h"
#include "playback/playback_fixtures.h"
#include "sequence/offset_joints_dialog.h"
#include "sequence/seq_file.h"
#include "sequence/step_clipboard.h"
#include "sequence/step_list_model.h"

namespace tavrik {
namespace {

class Form1StepsTest : public test::FormTest {
 protected:
  // The file holds "Walk" with four steps, whose LF femur angles are 1 to 4 so that a step can be
  // told by its value, and "Trot" with one. Shortcuts need the active window, hence the activation
  // and the wait for it before keys are sent.
  void SetUp() override {
    test::FormTest::SetUp();
    const QString path = folder.filePath("walk.seq");
    ASSERT_TRUE(WriteSeqFile(path, test::StoreOf({test::NumberedSequence("Walk", 4), test::NumberedSequence("Trot", 1)})).isEmpty());
    form->app().OpenFile(path);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    list = form->lvMain();
    list->setFocus();
  }
  // Mouse events go to the viewport, since that is the widget in which the view draws its rows.
  // The row counts from 0.
  void Click(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(list->model()->index(row, 2)).center());
  }
  // Gives steps numbered from 1 and sorts them, because the order of selectedRows() need not be
  // that of the list.
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) rows.push_back(index.row() + 1);
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // Steps are stored from index 1, so the loop runs from 1 up to and including StepCount.
  std::vector<float> LfFemurs() const {
    std::vector<float> values;
    const SeqRecord& seq = *CurrentSeq(form->app().store());
    for (int p = 1; p <= seq.StepCount; ++p) values.push_back(seq.Steps[p].Values[FemurIndex(LF)]);
    return values;
  }
  QAction* Action(const char* name) const { return form->findChild<QAction*>(name); }

  QTreeView* list = nullptr;
};

TEST_F(Form1StepsTest, FourStepsBecomeAMirroredCycleFromTheKeyboard) {
  Click(0);
  Click(3, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
  QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(list->model()->rowCount(), 8);
  EXPECT_EQ(Selected(), (std::vector<int>{5, 6, 7, 8}));
  // The copies come after the selected four, so step 6 is the mirror of step 2 and has its LF
  // femur angle, 2, on the RF side.
  EXPECT_EQ(CurrentSeq(form->app().store())->Steps[6].Values[FemurIndex(RF)], 2.0f);
  EXPECT_EQ(form->mnuUndo()->text(), "&Undo Mirror 4 Steps");
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(list->model()->rowCount(), 4);
}

TEST_F(Form1StepsTest, AShiftClickSelectsWithoutApplyingAndAPlainClickStillApplies) {
  Click(1);
  EXPECT_EQ(form->app().store().CurStep, 2);
  EXPECT_EQ(form->app().pose().FemurAngle[LF], 2.0f);
  Click(3, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));
  // A Ctrl-click moves the current step to 4 while the pose keeps the 2 of the plain click: the
  // current row and the applied pose are separate things.
  EXPECT_EQ(form->app().store().CurStep, 4);
  EXPECT_EQ(form->app().pose().FemurAngle[LF], 2.0f) << "not applied";
  Click(2);
  EXPECT_EQ(Selected(), (std::vector<int>{3}));
  EXPECT_EQ(form->app().pose().FemurAngle[LF], 3.0f);
}

TEST_F(Form1StepsTest, CopyPutsBothFormsOnTheClipboardAndPasteInsertsAfterTheCurrentRow) {
  Click(0);
  Click(1, Qt::ShiftModifier);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(StepsFromBytes(data->data(kStepsMimeType)).size(), 2u);
  EXPECT_TRUE(data->text().startsWith("Description\tName\tStep\t"));

  // Makes step 4 current, so the two copied steps land behind the end as 5 and 6 and become the
  // selection.
  Click(3);
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(LfFemurs(), (std::vector<float>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(Selected(), (std::vector<int>{5, 6}));

  // Text from elsewhere, with comma decimals.
  QGuiApplication::clipboard()->setText("1\t2,5\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\tfrom a sheet\n");
  // Index 1 is "Trot" with its one step. The row goes in after it as step 2, where the second
  // field, "2,5", becomes the LF femur's 2.5.
  form->app().SequenceChosen(1);
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(CurrentSeq(form->app().store())->StepCount, 2);
  EXPECT_EQ(CurrentSeq(form->app().store())->Steps[2].Values[FemurIndex(LF)], 2.5f);

  Click(0);
  QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(CurrentSeq(form->app().store())->StepCount, 1);
  EXPECT_EQ(form->mnuUndo()->text(), "&Undo Cut 1 Step");
  EXPECT_EQ(StepsFromBytes(QGuiApplication::clipboard()->mimeData()->data(kStepsMimeType)).size(), 1u);
}

TEST_F(Form1StepsTest, AltArrowsAndDraggingMoveTheSelectedRows) {
  Click(0);
  Click(1, Qt::ShiftModifier);
  // With steps 1 and 2 selected, moving down takes them past step 3 as a block, and the selection
  // goes along to rows 2 and 3.
  QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(LfFemurs(), (std::vector<float>{3, 1, 2, 4}));
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
  QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(LfFemurs(), (std::vector<float>{1, 2, 3, 4}));

  // What the view hands the model when rows 1 and 2 are dropped below the last one.
  QAbstractItemModel* model = list->model();
  // The second row is passed twice, by its columns 0 and 3, as a view may pass several cells of a
  // row. It has to count once, hence "Move 2 Steps" below.
  std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0), model->index(1, 0), model->index(1, 3)}));
  // Row 4 lies below the last one. False is returned though the move takes place: after an
  // accepted move Qt's view removes the dragged rows itself, which would take out steps already
  // moved. The comparison below keeps events running until the new order shows.
  EXPECT_FALSE(model->dropMimeData(dragged.get(), Qt::MoveAction, 4, 0, {}));
  QTRY_COMPARE(LfFemurs(), (std::vector<float>{3, 4, 1, 2}));
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
  EXPECT_EQ(form->mnuUndo()->text(), "&Undo Move 2 Steps");
}

TEST_F(Form1StepsTest, TheOffsetWindowAddsToTheChosenJoints) {
  Click(0);
  Click(2, Qt::ShiftModifier);
  bool seen = false;
  // trigger() does not return while the modal window is open, so the work on it has to be queued
  // beforehand; the timer fires inside that window's event loop. The flag shows that the work was
  // reached, as a failed ASSERT in here leaves the lambda and not the test.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<OffsetJointsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog->findChild<QPushButton*>("cmdChoice_1")->click();  // All femurs
    EXPECT_TRUE(dialog->joint(FemurIndex(RR))->isChecked());
    EXPECT_FALSE(dialog->joint(TibiaIndex(RR))->isChecked());
    dialog->degrees()->setValue(-2.5);
    ok->click();
  });
  Action("mnuOffset")->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(LfFemurs(), (std::vector<float>{-1.5f, -0.5f, 0.5f, 4}));
  EXPECT_EQ(CurrentSeq(form->app().store())->Steps[1].Values[FemurIndex(RR)], -2.5f);
  EXPECT_EQ(form->mnuUndo()->text(), "&Undo Offset 3 Steps");
}

TEST_F(Form1StepsTest, EveryCommandIsInTheEditMenuAndThePopUp) {
  for (const char* name : {"mnuCut", "mnuCopy", "mnuPaste", "mnuDuplicate", "mnuMoveUp", "mnuMoveDown", "mnuMirror",
                           "mnuMirrorHalf", "mnuOffset"}) {
    QAction* action = Action(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_FALSE(action->shortcut().isEmpty()) << name;
    EXPECT_TRUE(form->mnuPP()->actions().contains(action)) << name;
  }
  Click(0);
  Click(1, Qt::ShiftModifier);
  Action("mnuDuplicate")->trigger();
  // The copies go in together behind the selected pair, not each behind its own original, which
  // would give 1, 1, 2, 2.
  EXPECT_EQ(LfFemurs(), (std::vector<float>{1, 2, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace tavrik
