// The main window's editor habits: the Edit menu, the title, keys, dropped files, recent files.

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/form1.h"
#include "form_fixture.h"
#include "playback/playback_fixtures.h"
#include "sequence/seq_file.h"

namespace tavrik {
namespace {

class Form1EditingTest : public test::FormTest {
 protected:
  // Reads the title from the native window, where Qt has already turned a [*] placeholder into the
  // star or removed it; windowTitle() would return the raw text.
  QString Title() const { return form->windowHandle()->title(); }
  // Writes a store into the test's folder and returns the path. EXPECT is used because a gtest
  // ASSERT can only stand in a function returning void.
  QString Put(const QString& name, const SeqStore& store) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(WriteSeqFile(path, store).isEmpty());
    return path;
  }
  // A drag enters before it drops, so both events are sent in that order. sendEvent delivers them
  // at once, which is why the data can live on the stack.
  void Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
  }
  // Shortcuts and focus need an active window, so tests that press keys in the main window call
  // this first.
  void Activate() {
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

TEST_F(Form1EditingTest, TheTitleNamesTheFileAndMarksUnsavedWork) {
  EXPECT_EQ(Title(), "Tavrik Sequencer v1.0");
  const QString walk = Put("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 2)}));
  form->app().OpenFile(walk);
  EXPECT_EQ(Title(), "walk.seq - Tavrik Sequencer v1.0");
  EXPECT_FALSE(form->isWindowModified());
  form->cmdAction(static_cast<int>(Command::AddToSeq))->click();
  EXPECT_EQ(Title(), "*walk.seq - Tavrik Sequencer v1.0");
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(form->mnuUndo()->text(), "&Undo Add Step");
  EXPECT_TRUE(form->mnuUndo()->isEnabled());
  EXPECT_FALSE(form->mnuRedo()->isEnabled());

  // The undo goes back to the state as opened, so the star goes too; the redo below leaves that
  // state and brings it back.
  form->mnuUndo()->trigger();
  EXPECT_EQ(Title(), "walk.seq - Tavrik Sequencer v1.0");
  EXPECT_EQ(form->mnuRedo()->text(), "&Redo Add Step");
  EXPECT_EQ(form->lvMain()->model()->rowCount(), 2);
  form->mnuRedo()->trigger();
  EXPECT_EQ(form->lvMain()->model()->rowCount(), 3);
  EXPECT_EQ(Title(), "*walk.seq - Tavrik Sequencer v1.0");
}

TEST_F(Form1EditingTest, KeysDeleteTheCurrentStepAndUndoIt) {
  form->app().OpenFile(Put("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 3)})));
  Activate();
  QTreeView* list = form->lvMain();
  // Row 1 is the second step. The click makes it the current one, and Delete works on that.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 2)).center());
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Delete);
  // Sequences count from slot 1, so Seqs[1] is "Walk"; its steps go 3, 2, 3, 2 through the keys
  // below.
  EXPECT_EQ(form->app().store().Seqs[1].StepCount, 2);
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->app().store().Seqs[1].StepCount, 3);
  QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->app().store().Seqs[1].StepCount, 2);
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
  EXPECT_EQ(form->app().store().Seqs[1].StepCount, 2);
}

TEST_F(Form1EditingTest, UndoAndSaveKeysWorkFromAnotherWindowOfTheProgram) {
  form->app().OpenFile(Put("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 3)})));
  form->app().StepRowChosen(0);
  form->app().DeleteStep();
  form->mnuView3d()->trigger();  // a window of its own
  QWidget* other = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == "3D View") other = w;
  }
  ASSERT_NE(other, nullptr);
  QApplication::setActiveWindow(other);
  // The key goes to the 3D view's window, yet the step count of the main window's store must
  // return to 3.
  QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->app().store().Seqs[1].StepCount, 3);
  // The undo had come back to the state as opened, which already counts as saved. The redo makes
  // the work unsaved again, so the last check can only pass if Ctrl+S did something.
  QTest::keyClick(other, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(other, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(form->app().SeqSaved());
}

TEST_F(Form1EditingTest, AltFOpensTheFileMenuAndTypesNothingIntoABox) {
  Activate();
  QLineEdit* comment = form->txtComment();
  comment->setFocus();
  QTest::keyClick(comment, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(comment->text().isEmpty());
  QMenu* file = form->menuBar()->actions().front()->menu();
  // The menu may need the event loop to appear, so this waits instead of looking once; it is
  // hidden afterwards so that no open popup stays behind.
  EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
  file->hide();
}

TEST_F(Form1EditingTest, ADroppedSeqFileLoadsAfterTheUnsavedQuestion) {
  const QString walk = Put("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 2)}));
  const QString text = folder.filePath("notes.txt");
  // A file without the .seq ending is ignored: the store stays empty, and the single question
  // counted below shows that none was asked here.
  Drop({QUrl::fromLocalFile(text)});
  EXPECT_EQ(form->app().store().SeqCount, 0);

  // Marks the empty document as unsaved, so that the next drop has to ask.
  form->app().document().setSeqSaved(false);
  Drop({QUrl::fromLocalFile(walk)});  // Enter on the question
  EXPECT_EQ(platform.questions, QStringList{"not saved, load anyway!"});
  EXPECT_EQ(form->app().store().SeqCount, 0);
  platform.answers = {Answer::Yes};
  // The text file comes first, so the drop must look through the list for the .seq file and not
  // just take the first entry.
  Drop({QUrl::fromLocalFile(text), QUrl::fromLocalFile(walk)});
  // Compared in encoded form, which covers the whole content of the two stores in one check.
  EXPECT_EQ(EncodeSeqFile(form->app().store()), EncodeSeqFile(*ReadSeqFile(walk).store));
  EXPECT_EQ(Title(), "walk.seq - Tavrik Sequencer v1.0");
}

TEST_F(Form1EditingTest, RecentFilesOpenAndMissingOnesAreGreyed) {
  const QString walk = Put("walk.seq", test::StoreOf({test::NumberedSequence("Walk", 2)}));
  const QString trot = Put("trot.seq", test::StoreOf({test::NumberedSequence("Trot", 1)}));
  EXPECT_FALSE(form->mnuRecent()->isEnabled());
  form->app().OpenFile(walk);
  form->app().OpenFile(trot);
  // Removed after it was opened: the name stays in the list, and only its entry is greyed.
  ASSERT_TRUE(QFile::remove(trot));
  form->app().ShowRecentFiles();  // as the File menu does when it opens
  const QList<QAction*> entries = form->mnuRecent()->actions();
  ASSERT_EQ(entries.size(), 2);
  // The newest file comes first, and the & makes its number the key for the entry.
  EXPECT_EQ(entries[0]->text(), "&1 " + trot);
  EXPECT_FALSE(entries[0]->isEnabled());
  EXPECT_TRUE(entries[1]->isEnabled());
  // Walk was replaced by Trot when that was opened, so finding Walk alone shows that the entry
  // loaded its file.
  entries[1]->trigger();
  EXPECT_EQ(form->app().SequenceNames(), QStringList{"Walk"});
}

}  // namespace
}  // namespace tavrik
