/*
 * Drives the real main window on a fake platform and reads the results back from its widgets:
 * captions, enabled states, tab order, layout, the questions asked on leaving and the windows it
 * opens. Where steps are needed the store is filled directly, so the sequence combo or the step
 * list has to be refreshed before the widgets show them. Leaving with unsaved changes takes its
 * reply from platform.answers, which has to be set before the click or the close. The widths of
 * the step list are also tested apart from the window, as plain arithmetic in twips.
 */
#include "app/form1.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QScrollBar>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineSeries>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include "common/form_layout.h"
#include "common/widgets.h"
#include "form_fixture.h"
#include "sequence/seq_store.h"
#include "spoken.h"
#include "playback/fseq.h"
#include "playback/playback_fixtures.h"
#include "tools/fik.h"
#include "tools/motion_chart.h"
#include "store_setup.h"

namespace tavrik {
namespace {

class Form1Test : public test::FormTest {};

// Separators become "-", so the compared lists also fix where the groups of a menu are divided.
QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  // Without the mnemonic markers, which StartsWithItsCaptionMenusAndButtons checks apart.
  for (const QAction* a : actions) captions << (a->isSeparator() ? QString("-") : QString(a->text()).remove('&'));
  return captions;
}

TEST_F(Form1Test, StartsWithItsCaptionMenusAndButtons) {
  // The window handle gives the title as handed to the desktop, with Qt's [*] marker for unsaved
  // work resolved, where windowTitle() would return the raw text.
  EXPECT_EQ(form->windowHandle()->title(), "Tavrik Sequencer v1.0");
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(Captions(form->menuBar()->actions()), QStringList({"File", "Edit", "Sequencer", "IK", "Tools"}));

  const QList<QAction*> top = form->menuBar()->actions();
  QStringList mnemonics;
  for (const QAction* a : top) mnemonics << a->text();
  EXPECT_EQ(mnemonics, QStringList({"&File", "&Edit", "&Sequencer", "&IK", "&Tools"}));
  EXPECT_EQ(Captions(top[0]->menu()->actions()),
            QStringList({"Load...", "Save", "Save As ...", "Recent Files", "-", "Exit"}));
  const QStringList stepCommands = {"Cut", "Copy", "Paste", "Duplicate", "-", "Move Steps Up", "Move Steps Down",
                                    "Mirror Steps", "Mirror Steps, Shift by Half", "Offset Joints..."};
  EXPECT_EQ(Captions(top[1]->menu()->actions()), QStringList({"Undo", "Redo", "-"}) + stepCommands);
  EXPECT_EQ(Captions(top[4]->menu()->actions()),
            QStringList({"Import", "Export...", "Export All...", "Chart", "3D View", "Gait...", "-", "Config"}));
  // Every entry of the Tools menu can be reached by its own key.
  QStringList keys;
  for (const QAction* a : top[4]->menu()->actions()) {
    // An entry without a marker, such as a separator, adds no key, so the list compared below
    // shows a lost key as well as a doubled one. For "Chart" the marker stands before the h, which
    // leaves c to "Config".
    const qsizetype amp = a->text().indexOf('&');
    if (amp >= 0) keys << a->text().mid(amp + 1, 1).toLower();
  }
  EXPECT_EQ(keys, QStringList({"i", "e", "a", "h", "3", "g", "c"}));
  const std::pair<QAction*, const char*> shortcuts[] = {{form->mnuFile(0), "Ctrl+O"}, {form->mnuFile(1), "Ctrl+S"},
                                                        {form->mnuFile(2), "Ctrl+Shift+S"}, {form->mnuFile(4), "Ctrl+Q"},
                                                        {form->mnuUndo(), "Ctrl+Z"}, {form->mnuRedo(), "Ctrl+Shift+Z"}};
  for (const auto& [action, keys] : shortcuts) EXPECT_EQ(action->shortcut().toString(), keys) << keys;
  EXPECT_EQ(form->mnuRedo()->shortcuts().value(1).toString(), "Ctrl+Y");
  EXPECT_FALSE(form->mnuUndo()->isEnabled());
  EXPECT_EQ(form->mnuPP()->title(), "Top");
  EXPECT_EQ(Captions(form->mnuPP()->actions()), QStringList({"Add", "Insert", "Edit", "Delete", "-"}) + stepCommands);
  EXPECT_EQ(form->mnuPP2()->title(), "Top2");
  EXPECT_EQ(Captions(form->mnuPP2()->actions()), QStringList({"Add Sequence", "Edit Sequence", "Delete Sequence"}));

  EXPECT_TRUE(form->mnuFile(0)->isEnabled());
  EXPECT_FALSE(form->mnuFile(1)->isEnabled());
  EXPECT_FALSE(form->mnuFile(2)->isEnabled());
  EXPECT_FALSE(form->mnuTools(1)->isEnabled());  // nothing to export yet
  EXPECT_EQ(form->mnuTools(1)->objectName(), "mnuTools_1");

  const QStringList captions = {"Add Seq", "Edit", "Delete", "Insert", "Exit", "Edit", "Connect", "Play",
                                "Add to seq", "Delete Seq"};
  // In the order of the captions above: adding a sequence, leaving and connecting need nothing
  // loaded, so these three start enabled.
  const bool enabled[] = {true, false, false, false, true, false, true, false, false, false};
  for (int i = 0; i < Form1::kCommandCount; ++i) {
    auto* button = form->findChild<QPushButton*>(ArrayName("cmdAction", i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(QString(button->text()).remove('&'), captions[i]);
    EXPECT_EQ(button->isEnabled(), enabled[i]) << i;
  }
  // An Alt key for every button but the sequence's "Edit", none taken twice nor by the menu bar.
  QStringList buttonKeys = {"f", "e", "s", "i", "t"};
  // The list starts with the menu bar's keys, so a clash with a menu fails just like a clash
  // between two buttons. Each button's key joins it after its own check.
  for (int i = 0; i < Form1::kCommandCount; ++i) {
    const QString text = form->cmdAction(i)->text();
    if (i == static_cast<int>(Command::EditSeq)) continue;
    ASSERT_GE(text.indexOf('&'), 0) << text.toStdString();
    const QString key = text.mid(text.indexOf('&') + 1, 1).toLower();
    EXPECT_FALSE(buttonKeys.contains(key)) << text.toStdString();
    buttonKeys << key;
  }
}

TEST_F(Form1Test, StartUpLeavesTheNeutralPoseAndComputedSlopes) {
  EXPECT_TRUE(form->app().SeqSaved());
  EXPECT_EQ(form->app().CurLeg(), 0);
  EXPECT_EQ(form->app().pose().Values(), Pose{}.Values());
  EXPECT_EQ(form->app().calibration().servo[CoxaIndex(LF)].PWMZero, 1522);
  EXPECT_EQ(form->app().calibration().servo[TibiaIndex(RR)].FactorHigh, 10.0f);
  form->app().CalculateAllPWM();
  // The neutral pose does not mean 1500 for every servo: at angle 0 the LF femur gets 1554 from
  // its own calibration.
  EXPECT_EQ(form->app().pwm().pwm[FemurIndex(LF)], 1554);
}

TEST_F(Form1Test, ExitAsksOnlyWhenChangesAreUnsaved) {
  form->cmdAction(static_cast<int>(Command::Exit))->click();  // nothing unsaved: no question
  EXPECT_TRUE(platform.questions.isEmpty());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ExitWithUnsavedChangesGoesOnOnlyWithYes) {
  form->app().document().setSeqSaved(false);
  for (Answer answer : {Answer::No, Answer::Cancel}) {
    // One answer is scripted per click. No and Cancel have to act alike: the window stays and the
    // changes remain unsaved, so the next round meets the same question.
    platform.answers = {answer};
    form->cmdAction(static_cast<int>(Command::Exit))->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->app().SeqSaved());
  }
  platform.answers = {Answer::Yes};
  form->cmdAction(static_cast<int>(Command::Exit))->click();
  EXPECT_FALSE(form->isVisible());
  // Two refusals and a Yes make three, so the close that follows the Yes must not ask a second
  // time.
  ASSERT_EQ(platform.questions.size(), 3);
  EXPECT_EQ(platform.questions[0], "not saved, quit anyway!");
  EXPECT_EQ(platform.askedButtons[0], AskButtons::YesNoCancel);
}

TEST_F(Form1Test, CloseBoxAndFileExitAskWithUnsavedWorkAndEnterKeepsTheProgram) {
  form->app().document().setSeqSaved(false);
  form->close();  // no answer scripted: the user pressed Enter
  EXPECT_TRUE(form->isVisible());
  form->mnuFile(4)->trigger();
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(platform.questions, QStringList(2, "not saved, quit anyway!"));
  // With no answer scripted, the fake platform falls back on the safe answer that the program
  // passed along with its question. It is Cancel, which is what keeps the window open.
  EXPECT_EQ(platform.safeAnswers[0], Answer::Cancel);
  EXPECT_FALSE(form->app().IsClosing());

  platform.answers = {Answer::Yes};
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->app().IsClosing());

  // Saved work closes without a question.
  form->show();
  form->app().document().setSeqSaved(true);
  form->mnuFile(4)->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(platform.questions.size(), 3);
}

TEST(StepListWidths, FollowTheWindowWidth) {
  // The list is 170 twips narrower than the window and stops at 0; a column is the list's width
  // over 21, rounded. So 15390 gives a list of 15220 and, from 724.76, a column of 725, while 180
  // leaves a list of 10 and a column of 0.
  const struct {
    int outer;
    int list;
    int column;
  } cases[] = {{10670, 10500, 500}, {15390, 15220, 725}, {170, 0, 0}, {100, 0, 0},
               {191, 21, 1},        {180, 10, 0},        {201, 31, 1},  // 31/21 = 1.48
               {233, 63, 3},        {212, 42, 2}};
  for (const auto& c : cases) {
    const StepListWidths w = StepListWidthsFor(c.outer, 21);
    EXPECT_EQ(w.list, c.list) << c.outer;
    EXPECT_EQ(w.column, c.column) << c.outer;
  }
  // 10.5 and 11.5 twips per column round to the even 10 and 12.
  EXPECT_EQ(StepListWidthsFor(170 + 210, 20).column, 10);
  EXPECT_EQ(StepListWidthsFor(170 + 230, 20).column, 12);
}

TEST_F(Form1Test, ResizingWidensTheListAndItsColumnsFillIt) {
  QTreeView* list = form->lvMain();
  // A width in whole pixels need not divide by 21, so the last column takes the remainder, at most
  // 20: 1000 pixels give twenty columns of 47 and a last one of 60.
  const auto columnsFit = [list](const char* when) {
    const QHeaderView* header = list->header();
    int sum = 0;
    for (int i = 0; i < header->count(); ++i) sum += header->sectionSize(i);
    EXPECT_EQ(sum, list->viewport()->width()) << when;
    EXPECT_LE(header->sectionSize(20) - header->sectionSize(0), 20) << when;  // even, the rest on the last
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << when;
  };
  form->resize(ToPixels(20010), form->height());
  QApplication::processEvents();
  // The expected width is worked out from the frame as it came out, not from the requested size,
  // since the window's frame counts toward the width the rule starts from.
  const StepListWidths w = StepListWidthsFor(static_cast<int>(ToTwips(form->frameGeometry().width())), 21);
  EXPECT_EQ(list->width(), ToPixels(w.list));
  EXPECT_EQ(list->model()->columnCount(), 21);
  columnsFit("wide");

  // Enough rows for the vertical scroll bar: the columns make room for it.
  test::SetUpStore(form->app().document(), [](SeqStore& store) {
    AddSeq(store, "Long", "many steps");
    store.CurSeq = 1;
    for (int i = 0; i < 40; ++i) StoreStep(store, true, -1, Pose{}, "s");
  });
  // The store was changed directly, so the list has to be refreshed. The scroll bar then narrows
  // the viewport without a resize of the window, and the columns must follow that too.
  form->app().RefreshStepList();
  // The view lays its rows out on a timer of its own.
  ASSERT_TRUE(QTest::qWaitFor([list] { return list->verticalScrollBar()->isVisible(); }, 2000)) << list->model()->rowCount() << " rows, viewport " << list->viewport()->height();
  columnsFit("with the vertical scroll bar");
}

// Tab walks the screen: each leg group top to bottom (RR, LR above; RF, LF below), then torso,
// head, ears, tail and the rest, never jumping back.
TEST_F(Form1Test, TabFollowsTheScreen) {
  std::vector<QString> visited;
  QWidget* w = form->PoseSlider(CoxaIndex(RR));
  // The focus chain is a ring with no end of its own, so the walk is bounded: 400 steps, or 80
  // widgets collected.
  for (int guard = 0; guard < 400 && visited.size() < 80; ++guard) {
    // The chain also holds hidden, disabled and click-only widgets, which Tab passes over; leaving
    // them out gives the order a user meets.
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) visited.push_back(w->objectName());
    w = w->nextInFocusChain();
  }
  const std::vector<QString> start = {
      "HScroll7_2", "Text3_2", "HScroll3_2", "Text1_2", "HScroll4_2", "Text2_2",   // RR
      "HScroll7_3", "Text3_3", "HScroll3_3", "Text1_3", "HScroll4_3", "Text2_3",   // LR
      "HScroll7_1", "Text3_1", "HScroll3_1", "Text1_1", "HScroll4_1", "Text2_1",   // RF
      "HScroll7_0", "Text3_0", "HScroll3_0", "Text1_0", "HScroll4_0", "Text2_0",   // LF
      "VScroll4",   "txtTorsoDEG", "HScroll6", "txtXHeadDEG", "VScroll1", "txtYHeadDEG",
      "VScroll3",   "txtRearDEG",  "VScroll2", "txtLEarDEG",  "VScroll5", "txtTailDEG",
      "hCoG",       "vCoG",        "txtStepDeg", "txtScroll", "Command1"};
  ASSERT_GE(visited.size(), start.size());
  EXPECT_EQ(std::vector<QString>(visited.begin(), visited.begin() + static_cast<long>(start.size())), start);
  // The rest: sequence, playback and serial regions, then the command buttons and the step list.
  const auto at = [&visited](const char* name) {
    // A name that was not visited gives visited.size(), which lies beyond each real place. The
    // last comparison below therefore proves that lvMain itself was reached.
    return std::find(visited.begin(), visited.end(), QString(name)) - visited.begin();
  };
  EXPECT_LT(at("Command12"), at("cbSeq"));
  EXPECT_LT(at("txtComment"), at("ckLoop"));
  EXPECT_EQ(at("ckLive"), at("ckExec") + 1);  // beside "Send SSC", where it stands
  EXPECT_LT(at("ckLive"), at("txtCom"));
  EXPECT_LT(at("txtCom"), at("cboCOM"));
  EXPECT_LT(at("cboCOM"), at("txtBR"));
  EXPECT_LT(at("txtSSC"), at("cmdAction_0"));
  EXPECT_LT(at("cmdAction_0"), at("lvMain"));
  EXPECT_LT(at("lvMain"), static_cast<long>(visited.size()));
}

// At the design width a column is narrower than "LF femur": the caption takes two lines, whole.
TEST_F(Form1Test, NarrowColumnsShowTheirCaptionsOnMoreLines) {
  QHeaderView* header = form->lvMain()->header();
  QApplication::processEvents();
  int wrapped = 0;
  for (int i = 0; i < header->count(); ++i) {
    const QString caption = header->model()->headerData(i, Qt::Horizontal).toString();
    if (header->fontMetrics().horizontalAdvance(caption) > header->sectionSize(i) - 6) ++wrapped;
    // The height of 1000 is just large enough not to limit the result; the width decides how many
    // lines word wrap needs. The header has one height for all columns, so it has to be as tall as
    // the caption with the most lines.
    const QRect needed = header->fontMetrics().boundingRect(QRect(0, 0, header->sectionSize(i) - 6, 1000),
                                                            Qt::TextWordWrap, caption);
    EXPECT_LE(needed.height(), header->height()) << caption.toStdString();
  }
  EXPECT_GT(wrapped, 0);  // the case this is about does arise
}

TEST_F(Form1Test, TheWindowKeepsItsControlsInViewAtItsSmallestSize) {
  // Qt holds the size at the minimum, so asking for 1 by 1 gives the smallest window a user can
  // reach.
  form->resize(1, 1);
  QApplication::processEvents();
  EXPECT_EQ(form->size(), form->minimumSize());
  const QRect client = form->centralWidget()->rect();
  // Direct children have their geometry in the client area's own coordinates, so it can be
  // compared with that area's rect; deeper widgets would be measured from another parent.
  for (QWidget* w : form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The list is left out here because it has rules of its own below: room for three rows, and a
    // bottom edge level with that of the client area.
    if (!w->isVisible() || w == form->lvMain()) continue;
    EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
  }
  EXPECT_GE(form->lvMain()->viewport()->height(), 3 * form->lvMain()->sizeHintForRow(0));
  // The list is never cut: it ends where the client area does, however tall the window is.
  for (int extra : {0, 300}) {
    form->resize(form->minimumSize() + QSize(0, extra));
    QApplication::processEvents();
    EXPECT_EQ(form->lvMain()->geometry().bottom(), form->centralWidget()->rect().bottom()) << extra;
  }
}

TEST_F(Form1Test, SequencerAndIkOpenModelessOnceAndCloseWithTheMainWindow) {
  form->mnuSeqTop_Click();
  form->mnuIK_Click();
  fSeq* sequencer = form->sequencerWindow();
  ASSERT_NE(sequencer, nullptr);
  EXPECT_TRUE(sequencer->isVisible());
  EXPECT_FALSE(sequencer->isModal());
  EXPECT_EQ(sequencer->windowTitle(), "Sequencer");
  EXPECT_EQ(form->ikWindow()->windowTitle(), "IK");
  form->mnuSeqTop_Click();
  EXPECT_EQ(form->sequencerWindow(), sequencer);  // the same window again
  form->close();
  EXPECT_FALSE(sequencer->isVisible());
  EXPECT_FALSE(form->ikWindow()->isVisible());
}

TEST_F(Form1Test, EveryNamedControlHasAnAccessibleName) {
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    // Passed over are unnamed widgets, the parts Qt builds inside its own controls, whose names
    // start with qt_, the menus, and the plain client area.
    if (name.isEmpty() || name.startsWith("qt_") || qobject_cast<QMenu*>(w) || name == "client") continue;
    EXPECT_TRUE(test::Identified(w)) << name.toStdString();
  }
}

// The chart follows the current sequence, its edits and playback, and a click in it acts as a row click.
TEST_F(Form1Test, TheChartFollowsTheSequenceAndAClickPicksAStep) {
  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s = test::StoreOf({test::NumberedSequence("Walk", 4)}); });
  form->app().FillSeqCombo();
  form->mnuChart()->trigger();
  auto* chart = static_cast<MotionChart*>(form->chartWindow());  // made by the chart module
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->servoSeries(FemurIndex(LF))->count(), 4);

  // The added step reaches the open chart with no further call from the test: five points where
  // there were four.
  form->app().AddToSequence();  // an edit of the store
  EXPECT_EQ(chart->servoSeries(FemurIndex(LF))->count(), 5);

  // Emits the chart's signal with a step numbered from 1. Step 3 is row index 2 in the list, and
  // the LF femur's 3 shows that the step was applied and not just selected.
  chart->stepClicked(3);
  EXPECT_EQ(form->app().store().CurStep, 3);
  EXPECT_TRUE(form->lvMain()->selectionModel()->isRowSelected(2, {}));
  EXPECT_EQ(form->app().JointValue(FemurIndex(LF)), 3);
  EXPECT_EQ(chart->currentStep(), 3);  // the step played

  // AddToSequence left unsaved changes, so without a Yes the close would be refused and the chart
  // would stay open.
  platform.answers = {Answer::Yes};  // quit without saving
  form->close();
  EXPECT_FALSE(chart->isVisible());
}

}  // namespace
}  // namespace tavrik
