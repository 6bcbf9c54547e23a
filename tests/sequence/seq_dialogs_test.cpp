#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

#include "app/form1.h"
#include "fake_platform.h"
#include "form_fixture.h"
#include "playback/playback_panel.h"
#include "sequence/fadd.h"
#include "sequence/fimport.h"
#include "spoken.h"

namespace tavrik {
namespace {

class fAddTest : public ::testing::Test {
 protected:
  SeqStore store;
  test::FakePlatform platform;
};

TEST_F(fAddTest, AddModeNeedsTextInBothBoxes) {
  fAdd dialog(store, platform, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Add");
  EXPECT_EQ(dialog.cmdAction(0)->text(), "Add");
  EXPECT_EQ(dialog.cmdAction(1)->text(), "Cancel");
  QPushButton* add = dialog.cmdAction(0);
  EXPECT_FALSE(add->isEnabled());
  dialog.txtName()->setText(" ");
  EXPECT_FALSE(add->isEnabled());
  dialog.txtDesc()->setText(" ");  // spaces count as text
  EXPECT_TRUE(add->isEnabled());
  dialog.txtName()->clear();
  EXPECT_FALSE(add->isEnabled());
}

TEST_F(fAddTest, AddKeepsTheNameAsTypedAndAsksForAnother) {
  fAdd dialog(store, platform, nullptr);
  dialog.show();
  platform.answers = {Answer::Yes, Answer::No};
  dialog.txtName()->setText("  Walk");
  dialog.txtDesc()->setText("  a comment of twenty ");
  dialog.cmdAction(0)->click();
  ASSERT_EQ(store.SeqCount, 1);
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "  Walk         ");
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
  store.CurSeq = 1;
  store.SeqEditMode = 1;
  {
    fAdd dialog(store, platform, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Edit");
    EXPECT_EQ(dialog.cmdAction(0)->text(), "&Ok");
    EXPECT_EQ(test::SpokenName(dialog.cmdAction(0)), "Ok");
    EXPECT_EQ(dialog.txtName()->text(), "Walk");
    EXPECT_EQ(dialog.txtDesc()->text(), "Slow");
    EXPECT_TRUE(dialog.cmdAction(0)->isEnabled());
    dialog.txtDesc()->setText("Quick");
    dialog.cmdAction(1)->click();  // Cancel keeps both
  }
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "  Walk         ");
  EXPECT_EQ(store.Seqs[1].Description.Raw(), "Slow           ");

  fAdd dialog(store, platform, nullptr);
  dialog.cmdAction(0)->click();
  EXPECT_EQ(store.Seqs[1].Name.Raw(), "Walk           ");
  EXPECT_EQ(store.SeqCount, 1);
  EXPECT_TRUE(platform.questions.isEmpty());
}

TEST_F(fAddTest, EditModeWithoutSequencesStoresNothing) {
  store.SeqEditMode = 1;
  fAdd dialog(store, platform, nullptr);
  EXPECT_TRUE(dialog.txtName()->text().isEmpty());
  EXPECT_FALSE(dialog.cmdAction(0)->isEnabled());
  dialog.txtName()->setText("x");
  dialog.txtDesc()->setText("y");
  dialog.cmdAction(0)->click();
  EXPECT_EQ(store.SeqCount, 0);
  EXPECT_TRUE(store.Seqs.empty());
}

class fImportTest : public test::FormTest {
 protected:
  void Seed() {
    for (int steps : {5, 2}) {
      AddSeq(form->store(), steps == 5 ? "Walk" : "Trot", "c");
      form->store().CurSeq = form->store().SeqCount;
      for (int k = 0; k < steps; ++k) StoreStep(form->store(), true, -1, Pose{}, "");
    }
    form->FillSeqCombo(*form->cbSeq());
    form->setSeqSaved(true);
  }
};

TEST_F(fImportTest, AnEmptyStoreShowsNothingAndImportAllStaysDisabled) {
  fImport window(*form, form.get());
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
  QSignalSpy startMoves(form->playback().HScroll5, &QScrollBar::valueChanged);
  fImport window(*form, form.get());
  // The fill sets the main window's start slider to 1, which its handling turns into the step
  // count of the main window's current sequence (Trot, 2 steps).
  bool setToOne = false;
  for (const auto& move : startMoves) setToOne = setToOne || move.first().toInt() == 1;
  EXPECT_TRUE(setToOne);
  EXPECT_EQ(form->playback().HScroll5->value(), 2);
  EXPECT_EQ(form->store().CurSeq, 2);                // but not its current sequence
  EXPECT_EQ(window.ImportSeq(), 1);
  QAbstractItemModel* rows = window.lvMain()->model();
  ASSERT_EQ(rows->rowCount(), 5);
  EXPECT_TRUE(window.cmdAction(0)->isEnabled());
  EXPECT_EQ(rows->data(rows->index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

  for (int row : {1, 3}) ASSERT_TRUE(rows->setData(rows->index(row, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(window.ImportMarks(), (std::vector<uint8_t>{0, 0, 1, 0, 1, 0}));
  rows->setData(rows->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_EQ(window.ImportMarks(), (std::vector<uint8_t>{0, 0, 1, 0, 0, 0}));

  window.cbSeq()->setCurrentIndex(1);
  EXPECT_EQ(window.ImportSeq(), 2);
  EXPECT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(window.ImportMarks(), (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(fImportTest, ImportAllClosesAndChangesNothing) {
  Seed();
  const int count = form->store().SeqCount;
  fImport window(*form, form.get());
  window.show();
  window.cmdAction(0)->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(form->store().SeqCount, count);
  EXPECT_EQ(form->store().Seqs[1].StepCount, 5);
  EXPECT_TRUE(form->SeqSaved());
}

}  // namespace
}  // namespace tavrik
