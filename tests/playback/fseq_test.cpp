// The sequencer window offscreen, driving the main window's player.

#include "playback/fseq.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "common/widgets.h"
#include "playback/connector_line.h"
#include "playback/playback_window_fixture.h"
#include "spoken.h"
#include "store_setup.h"

namespace tavrik {
namespace {

// Opens the sequencer through the main window's menu, over a store holding Walk with three steps
// and Trot with two. Tests add rows and press buttons as a user would, then compare the steps that
// reached sends with Expected.
class SequencerWindowTest : public test::PlaybackWindowTest {
 protected:
  void SetUp() override {
    PlaybackWindowTest::SetUp();
    // The store comes before Open, because the window takes its list of names from the store as it
    // opens.
    UseStore(test::StoreOf({test::NumberedSequence("Walk", 3), test::NumberedSequence("Trot", 2)}));
    Open();
  }
  void Open() {
    form->mnuSeqTop_Click();
    // Closing only hides the window, so tests may go on using seq and Find after a close.
    seq = form->sequencerWindow();
  }
  template <typename T>
  T* Find(const QString& name) {
    // Array members are named with their index, such as Frame1_0. The result is null when no child
    // has both that name and that type, which is how tests see that a row is gone.
    return seq->findChild<T*>(name);
  }
  void Add(int entry) {
    // The list index counts from zero, while the sequence numbers stored in the rows and seen in
    // sends count from one.
    seq->cbSeq()->setCurrentIndex(entry);
    seq->cmdAction(1)->click();
  }
  // The position is in the widget's own coordinates. The left button counts as held in press and
  // move events but not in a release, and that includes a move sent after the release.
  void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  }
  // Builds one entry per step, in playing order: {2, 2} becomes sequence 2 with "1 / 2" and then
  // "2 / 2".
  std::vector<Sent> Expected(std::initializer_list<std::pair<int, int>> seqAndSteps) {
    std::vector<Sent> expected;
    for (auto [s, steps] : seqAndSteps) {
      for (int p = 1; p <= steps; ++p) expected.push_back({s, QString("%1 / %2").arg(p).arg(steps), 0, 0});
    }
    return expected;
  }

  fSeq* seq = nullptr;
};

TEST_F(SequencerWindowTest, OpensWithItsLayoutAndTheStoredNames) {
  EXPECT_EQ(seq->size(), QSize(ToPixels(15885), ToPixels(7995)));
  EXPECT_EQ(seq->cbSeq()->geometry(), ToPixels(TwipsRect{15, 15, 3060, 315}));
  EXPECT_EQ(seq->cmdAction(0)->text(), "Exit");
  EXPECT_EQ(seq->cmdAction(1)->text(), "Add");
  EXPECT_EQ(seq->cmdAction(2)->text(), "Play");
  EXPECT_EQ(seq->cmdAction(0)->geometry(), ToPixels(TwipsRect{14925, 7575, 885, 270}));
  ASSERT_NE(Find<QLineEdit>("txtResult"), nullptr);
  // The first panel exists from the start but stays hidden until a row is added.
  EXPECT_FALSE(Find<QGroupBox>("Frame1_0")->isVisible());
  EXPECT_EQ(seq->cbSeq()->count(), 2);
  EXPECT_EQ(seq->cbSeq()->itemText(1), "Trot");
  EXPECT_EQ(seq->SelSeq(), 1);
  seq->cbSeq()->setCurrentIndex(1);
  EXPECT_EQ(seq->SelSeq(), 2);
}

// A new row covers its whole sequence once: start 1, end at the step count, times 1.
TEST_F(SequencerWindowTest, AddPlacesPanelsFurtherApartAndJoinsThem) {
  Add(0);
  Add(1);
  Add(0);
  const QString titles[] = {"Walk", "Trot", "Walk"};
  const char* ends[] = {"3", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    auto* frame = Find<QGroupBox>(ArrayName("Frame1", i));
    ASSERT_NE(frame, nullptr) << i;
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->title(), titles[i]);
    EXPECT_EQ(Find<QLineEdit>(ArrayName("txtStart", i))->text(), "1");
    EXPECT_EQ(Find<QLineEdit>(ArrayName("txtEnd", i))->text(), ends[i]);
    EXPECT_EQ(Find<QLineEdit>(ArrayName("txtTimes", i))->text(), "1");
    EXPECT_EQ(Find<QLabel>(ArrayName("lblTimes", i))->text(), "Times:");
  }
  // This panel ends at 2625 + 2325 = 4950 and the next starts at 5350, a gap of 400 twips.
  EXPECT_EQ(Find<QGroupBox>("Frame1_1")->geometry(), ToPixels(TwipsRect{2625, 390, 2325, 960}));
  EXPECT_EQ(Find<QGroupBox>("Frame1_2")->x(), ToPixels(5350));
  EXPECT_EQ(Find<QLineEdit>("txtEnd_0")->geometry(), ToPixels(TwipsRect{1410, 240, 630, 240}));
  EXPECT_EQ(Find<QLineEdit>("txtEnd_2")->geometry(), ToPixels(TwipsRect{1485, 240, 630, 240}));
  EXPECT_EQ(Find<QLabel>("lblStart_1")->x(), ToPixels(90));

  auto* line0 = Find<ConnectorLine>("Line1_0");
  EXPECT_TRUE(line0->isVisible());
  // The connector keeps 100 twips clear of the panels, so it ends at 2625 - 100 = 2525, and it
  // runs at mid-height, 390 + 960 / 2 = 870.
  EXPECT_DOUBLE_EQ(line0->Connector().x1, 2425);
  EXPECT_DOUBLE_EQ(line0->Connector().x2, 2525);
  EXPECT_DOUBLE_EQ(line0->Connector().y1, 870);
  EXPECT_TRUE(Find<ConnectorLine>("Line1_1")->isVisible());
  // Line i joins row i to row i + 1, so the last row's line has nothing to join and stays hidden.
  EXPECT_FALSE(Find<ConnectorLine>("Line1_2")->isVisible());

  for (QWidget* w : seq->findChildren<QWidget*>()) {
    // Unnamed widgets and Qt's own inner parts, whose names start with qt_, are left out of the
    // check.
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
    EXPECT_TRUE(test::Identified(w)) << w->objectName().toStdString();
  }
  EXPECT_EQ(Find<QLineEdit>("txtTimes_2")->accessibleName(), "Times of row 3");
  EXPECT_EQ(Find<QLineEdit>("txtStart_1")->accessibleName(), "Start step of row 2");
}

// Whatever way the pixels of a row fall, each label shows its whole text, clear of its box.
TEST_F(SequencerWindowTest, EveryRowLabelShowsItsWholeText) {
  for (int i = 0; i < 4; ++i) Add(i % 2);
  for (QLabel* label : seq->findChildren<QLabel*>()) {
    // A label without a buddy has no box beside it to keep clear of.
    if (label->buddy() == nullptr) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    EXPECT_LT(label->geometry().right(), label->buddy()->x()) << label->objectName().toStdString();
  }
}

TEST_F(SequencerWindowTest, TypedBoxesKeepTheirLeadingNumber) {
  Add(0);
  auto* end = Find<QLineEdit>("txtEnd_0");
  const struct {
    const char* typed;
    int16_t stored;
  } cases[] = {{"7x", 7}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"40000", 32767}};
  // Text after the number is dropped and text without one gives 0. Halves round to the even
  // neighbour, so 2.5 becomes 2 and 3.5 becomes 4, and 40000 is held at the int16_t maximum.
  for (const auto& c : cases) {
    // With the old text selected, the first key replaces it; otherwise the cases would run
    // together.
    end->selectAll();
    QTest::keyClicks(end, c.typed);
    EXPECT_EQ(seq->rows().Row(0).endstep, c.stored) << c.typed;
  }
}

TEST_F(SequencerWindowTest, DraggingAPanelTakesItsConnectorsAlongButNotThePlayOrder) {
  Add(0);
  Add(1);
  Add(0);
  auto* frame = Find<QGroupBox>("Frame1_1");
  const QPoint before = frame->pos();
  Mouse(frame, QEvent::MouseButtonPress, {10, 10});
  // From (10, 10) to (-10, 20) is a travel of (-20, 10). The panel has then moved under the
  // pointer, so the same coordinates mean that travel once more, (-40, 20) in total.
  Mouse(frame, QEvent::MouseMove, {-10, 20});
  Mouse(frame, QEvent::MouseMove, {-10, 20});  // panel coordinates: the same travel again
  Mouse(frame, QEvent::MouseButtonRelease, {-10, 20});
  // The event still claims a held left button, so ignoring it depends on the release having ended
  // the drag.
  Mouse(frame, QEvent::MouseMove, {50, 50});  // button up: nothing
  EXPECT_EQ(frame->pos(), before + QPoint(-40, 20));
  const double dx = ToTwips(-40), dy = ToTwips(20);
  // Only the ends that touch the moved panel follow: the far end of the line coming in and the
  // near end of the line going out.
  const ConnectorTwips& in = Find<ConnectorLine>("Line1_0")->Connector();
  EXPECT_DOUBLE_EQ(in.x2, 2525 + dx);
  EXPECT_DOUBLE_EQ(in.y2, 870 + dy);
  const ConnectorTwips& out = Find<ConnectorLine>("Line1_1")->Connector();
  EXPECT_DOUBLE_EQ(out.x1, 2625 + 2325 + 100 + dx);
  EXPECT_DOUBLE_EQ(out.y1, 870 + dy);

  // The last row dragged left of all others still plays last.
  auto* last = Find<QGroupBox>("Frame1_2");
  Mouse(last, QEvent::MouseButtonPress, {0, 0});
  // Puts the panel at x = -100, left of the other two. Rows play in the order they were added, not
  // by position.
  Mouse(last, QEvent::MouseMove, {-last->x() - 100, 0});
  Mouse(last, QEvent::MouseButtonRelease, {0, 0});
  EXPECT_LT(last->x(), 0);
  seq->cmdAction(2)->click();
  EXPECT_EQ(sends, Expected({{1, 3}, {2, 2}, {1, 3}}));
  EXPECT_EQ(form->cbSeq()->currentIndex(), 0);
}

TEST_F(SequencerWindowTest, EscapeEndsTheRowPlayingAndTheNextRowStillPlays) {
  Add(0);
  Add(1);
  // Zero times means no limit, so the second row is reached only if Escape ends this one.
  Find<QLineEdit>("txtTimes_0")->setText("0");  // until Escape
  platform.escapeAfterChecks = 2;
  seq->cmdAction(2)->click();
  EXPECT_EQ(sends, Expected({{1, 3}, {2, 2}}));
}

TEST_F(SequencerWindowTest, EachRowPlaysItsTimesNotTheMainWindowsLoopCount) {
  Add(0);
  Add(1);
  // With the main window set to loop five times, a leak of its settings would show as extra
  // passes. The expected run is Walk twice and Trot once, eight steps.
  form->playback().txtLoop->setText("5");
  form->playback().ckLoop->setChecked(true);
  Find<QLineEdit>("txtTimes_0")->setText("2");
  seq->cmdAction(2)->click();
  EXPECT_EQ(sends, Expected({{1, 3}, {1, 3}, {2, 2}}));
}

// Escape held stops a loop; the same key press must not also close the window and lose the rows.
TEST_F(SequencerWindowTest, EscapeClosesTheWindowOnlyWhenNothingPlays) {
  Add(0);
  Add(1);
  QApplication::setActiveWindow(seq);
  seq->cbSeq()->setFocus();
  // The hook runs while steps are playing, so the key arrives after Walk's second step. The five
  // steps of both rows must still come.
  platform.onDoEvents = [&] {
    if (sends.size() == 2) QTest::keyClick(seq->cbSeq(), Qt::Key_Escape);
  };
  seq->cmdAction(2)->click();
  EXPECT_EQ(sends, Expected({{1, 3}, {2, 2}}));
  EXPECT_TRUE(seq->isVisible());
  EXPECT_EQ(seq->rows().RowCount(), 2);

  // With the hook gone and nothing playing, the same key on the same list box now closes the
  // window.
  platform.onDoEvents = nullptr;
  EXPECT_EQ(test::SpokenRole(seq), QAccessible::Window);
  QTest::keyClick(seq->cbSeq(), Qt::Key_Escape);
  EXPECT_FALSE(seq->isVisible());
}

TEST_F(SequencerWindowTest, ClosingTheMainWindowDuringPlayEndsItAndTakesTheRowsDown) {
  Add(0);
  Add(1);
  // Closes the main window from inside its own playing, after two of Walk's three steps. The third
  // step and the second row must not follow.
  platform.onDoEvents = [&] {
    if (sends.size() == 2) form->close();
  };
  seq->cmdAction(2)->click();
  EXPECT_EQ(sends.size(), 2u);
  EXPECT_FALSE(seq->isVisible());
  EXPECT_EQ(seq->rows().RowCount(), 0);
}

TEST_F(SequencerWindowTest, ClosingItDuringPlayStopsTheRowPlaying) {
  Add(0);
  Add(1);
  Find<QLineEdit>("txtTimes_0")->setText("0");  // the row would loop until Escape
  platform.onDoEvents = [&] {
    // The fourth step is the first of Walk's second pass, so the close falls in the middle of an
    // endless row.
    if (sends.size() == 4) seq->close();
  };
  seq->cmdAction(2)->click();
  EXPECT_EQ(sends.size(), 4u);  // the step after the close is not played, nor the second row
  EXPECT_TRUE(form->isVisible());

  // The main window plays on its own afterwards.
  platform.onDoEvents = nullptr;
  // A stop left over from the closed sequencer would keep the main window from playing here.
  form->playback().txtLoop->setText("1");
  form->app().document().SetCurStep(1);
  form->playback().ckExec->setChecked(true);
  form->cmdAction(static_cast<int>(Command::Play))->click();
  EXPECT_GT(sends.size(), 4u);
}

TEST_F(SequencerWindowTest, ClosingTakesTheRowsDownAndReopeningStartsAfresh) {
  Add(0);
  Add(1);
  Add(1);
  seq->cmdAction(0)->click();
  EXPECT_FALSE(seq->isVisible());
  // Rows after the first must be gone as soon as the click returns, while the first panel and line
  // are kept and hidden for the next opening.
  EXPECT_EQ(Find<QGroupBox>("Frame1_1"), nullptr);
  EXPECT_EQ(Find<QLineEdit>("txtEnd_2"), nullptr);
  EXPECT_EQ(Find<ConnectorLine>("Line1_1"), nullptr);
  EXPECT_FALSE(Find<ConnectorLine>("Line1_0")->isVisible());

  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.Seqs.push_back(test::NumberedSequence("Sit", 4)); });
  test::SetUpStore(form->app().document(), [&](SeqStore& s) { s.SeqCount = 3; });
  Open();
  EXPECT_EQ(seq->cbSeq()->count(), 3);
  EXPECT_FALSE(Find<QGroupBox>("Frame1_0")->isVisible());
  Add(2);
  EXPECT_TRUE(Find<QGroupBox>("Frame1_0")->isVisible());
  EXPECT_EQ(Find<QGroupBox>("Frame1_0")->title(), "Sit");
  // The reused first panel must be back at its starting place with the new sequence's title and
  // end step.
  EXPECT_EQ(Find<QGroupBox>("Frame1_0")->pos(), ToPixels(seqlayout::kFrame0).topLeft());
  EXPECT_EQ(Find<QLineEdit>("txtEnd_0")->text(), "4");
  EXPECT_EQ(Find<QGroupBox>("Frame1_1"), nullptr);
  EXPECT_EQ(seq->rows().Row(0).nseq, 3);
}

TEST_F(SequencerWindowTest, AddDoesNothingWithAHundredRowsOrAnEmptyList) {
  // One more than fits: rows 0 to 99 are made and the last Add is ignored.
  for (int i = 0; i < 101; ++i) Add(0);
  EXPECT_EQ(seq->rows().RowCount(), 100);
  EXPECT_NE(Find<QGroupBox>("Frame1_99"), nullptr);
  EXPECT_EQ(Find<QGroupBox>("Frame1_100"), nullptr);
  seq->close();

  UseStore(SeqStore{});
  Open();
  EXPECT_EQ(seq->cbSeq()->count(), 0);
  seq->cmdAction(1)->click();
  EXPECT_EQ(seq->rows().RowCount(), 0);
  EXPECT_FALSE(Find<QGroupBox>("Frame1_0")->isVisible());
  seq->cmdAction(2)->click();  // Play with no rows
  EXPECT_TRUE(sends.empty());
}

}  // namespace
}  // namespace tavrik
