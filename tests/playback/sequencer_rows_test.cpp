/*
 * Checks the rows of the sequencer without a window, first as geometry and box values, then as a
 * playing order. Rows are added, edited, dragged and cleared on a SequencerRows, and the tests
 * read back panel positions, connector ends and numbers. PlayRows then runs such rows against
 * RecordingTarget, which notes each request and can change the rows or report closing in the
 * middle of a playback. A drag needs MouseDown before MouseMove, and its distance is measured from
 * the point grabbed inside the panel.
 */
#include "playback/sequencer_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrik {
namespace {

void ExpectLine(const ConnectorTwips& line, double x1, double y1, double x2, double y2) {
  EXPECT_DOUBLE_EQ(line.x1, x1);
  EXPECT_DOUBLE_EQ(line.y1, y1);
  EXPECT_DOUBLE_EQ(line.x2, x2);
  EXPECT_DOUBLE_EQ(line.y2, y2);
}

TEST(SequencerRows, PanelsSitFurtherApartWithEachRowAndConnectorsJoinThem) {
  SequencerRows rows;
  ASSERT_TRUE(rows.Add(1, 12));
  ASSERT_TRUE(rows.Add(2, 5));
  ASSERT_TRUE(rows.Add(1, 12));
  EXPECT_DOUBLE_EQ(rows.Panel(0).left, 0);
  // Panel n stands 2525 + 100n to the right of the one before: 2625 for panel 1, then 2625 + 2725
  // = 5350 for panel 2.
  EXPECT_DOUBLE_EQ(rows.Panel(1).left, 2625);
  EXPECT_DOUBLE_EQ(rows.Panel(2).left, 5350);
  EXPECT_DOUBLE_EQ(rows.Panel(2).top, 390);
  // A connector runs from 2425 right of its panel's left edge to 100 before the next panel, 480
  // below their tops: 390 + 480 = 870.
  ExpectLine(rows.Line(0), 2425, 870, 2525, 870);
  ExpectLine(rows.Line(1), 5050, 870, 5250, 870);
  EXPECT_TRUE(rows.Line(0).visible);
  EXPECT_TRUE(rows.Line(1).visible);
  EXPECT_FALSE(rows.Line(2).visible);  // the last row has no outgoing connector yet
  EXPECT_EQ(rows.Row(1).nseq, 2);
  EXPECT_EQ(rows.Row(1).startstep, 1);
  EXPECT_EQ(rows.Row(1).endstep, 5);
  EXPECT_EQ(rows.Row(1).times, 1);
}

TEST(SequencerRows, BoxesHoldTheLeadingNumberRoundedHalvesToEven) {
  const struct {
    const char* text;
    int16_t value;
  } cases[] = {{"7x", 7}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {" 12", 12},
               {"-4", -4}, {"99999", 32767}, {"-1e9", -32768}};
  SequencerRows rows;
  rows.Add(1, 3);
  // Text after the number is ignored, no number counts as 0, and a value beyond int16_t stops at
  // its limit instead of wrapping.
  for (const auto& c : cases) {
    rows.BoxChanged(0, SequencerRows::Box::End, c.text);
    EXPECT_EQ(rows.Row(0).endstep, c.value) << c.text;
  }
  rows.BoxChanged(0, SequencerRows::Box::Start, "5");
  rows.BoxChanged(0, SequencerRows::Box::Times, "0");
  EXPECT_EQ(rows.Row(0).startstep, 5);
  EXPECT_EQ(rows.Row(0).times, 0);
}

TEST(SequencerRows, NoMoreThanAHundredRowsAndNoneWithoutASequence) {
  SequencerRows rows;
  EXPECT_FALSE(rows.Add(0, 3));
  EXPECT_EQ(rows.RowCount(), 0);
  for (int i = 0; i < SequencerRows::kMaxRows; ++i) ASSERT_TRUE(rows.Add(1, 3)) << i;
  EXPECT_FALSE(rows.Add(1, 3));
  EXPECT_EQ(rows.RowCount(), 100);
  // 99 gaps of 2525 + 100 n twips.
  EXPECT_DOUBLE_EQ(rows.Panel(99).left, 99 * 2525 + 100 * 4950);
}

TEST(SequencerRows, DraggingMovesAPanelWithBothItsConnectorEnds) {
  SequencerRows rows;
  rows.Add(1, 3);
  rows.Add(1, 3);
  rows.Add(1, 3);
  EXPECT_FALSE(rows.MouseMove(1, 500, 500));  // no button down: nothing moves
  rows.MouseDown(300, 150);
  ASSERT_TRUE(rows.MouseMove(1, 100, 450));  // 200 left, 300 down
  EXPECT_DOUBLE_EQ(rows.Panel(1).left, 2425);
  EXPECT_DOUBLE_EQ(rows.Panel(1).top, 690);
  ExpectLine(rows.Line(0), 2425, 870, 2325, 1170);
  ExpectLine(rows.Line(1), 4850, 1170, 5250, 870);
  // The next move is measured in the moved panel's coordinates: the same mouse travel again.
  rows.MouseMove(1, 100, 450);
  // The grabbed point is still 300, 150, so 100, 450 means another 200 left: 2425 - 200 = 2225.
  EXPECT_DOUBLE_EQ(rows.Panel(1).left, 2225);
  ExpectLine(rows.Line(1), 4650, 1470, 5250, 870);
  rows.MouseUp();
  EXPECT_FALSE(rows.MouseMove(1, 0, 0));

  // The last row has no outgoing connector to move; the first row only an outgoing one.
  rows.MouseDown(0, 0);
  rows.MouseMove(2, -100, 0);
  ExpectLine(rows.Line(1), 4650, 1470, 5150, 870);
  EXPECT_FALSE(rows.Line(2).visible);
  rows.MouseMove(0, 0, -90);
  ExpectLine(rows.Line(0), 2425, 780, 2125, 1470);
  EXPECT_DOUBLE_EQ(rows.Panel(0).top, 300);
  // A new row is placed from where the previous panel is now.
  rows.Add(1, 3);
  EXPECT_DOUBLE_EQ(rows.Panel(3).left, 5250 + 2325 + 200 + 300);
  // Only the left edge follows row 2, whose top is still 390; the new top is that of row 0,
  // dragged up to 300.
  EXPECT_DOUBLE_EQ(rows.Panel(3).top, 300);
}

TEST(SequencerRows, ClearingPutsRowZeroBackAndStartsAgainFromIt) {
  SequencerRows rows;
  rows.Add(2, 4);
  rows.MouseDown(0, 0);
  rows.MouseMove(0, 1000, 1000);
  rows.Add(2, 4);
  const int generation = rows.Generation();
  rows.Clear();
  EXPECT_NE(rows.Generation(), generation);
  EXPECT_EQ(rows.RowCount(), 0);
  EXPECT_DOUBLE_EQ(rows.Panel(0).left, 0);
  EXPECT_DOUBLE_EQ(rows.Panel(0).top, 390);
  EXPECT_FALSE(rows.Line(0).visible);
  EXPECT_FALSE(rows.MouseMove(0, 5, 5));
  rows.Add(3, 7);
  EXPECT_EQ(rows.Row(0).nseq, 3);
  EXPECT_EQ(rows.Row(0).endstep, 7);
}

// Rows after row 0 place some controls further right: txtEnd by 75 and lblTimes by 15.
TEST(SequencerRows, RowControlsOfLaterRowsHaveTheirOwnLeftOffsets) {
  EXPECT_EQ(RowControlRect(RowControl::txtEnd, 0).left, 1410);
  EXPECT_EQ(RowControlRect(RowControl::txtEnd, 1).left, 1485);
  EXPECT_EQ(RowControlRect(RowControl::txtEnd, 1).width, 630);
  EXPECT_EQ(RowControlRect(RowControl::lblTimes, 0).left, 75);
  EXPECT_EQ(RowControlRect(RowControl::lblTimes, 5).left, 90);
  EXPECT_EQ(RowControlRect(RowControl::txtTimes, 5).top, 615);
}

// A main window that records what it is asked to play.
class RecordingTarget : public PlayTarget {
 public:
  int SequenceEntries() override { return entries; }
  // The list entry counts from 0 and the recorded sequence from 1, so sequence 5 means entry 4,
  // which is refused while there are 3 entries.
  bool SelectSequence(int entry) override {
    if (entry < 0 || entry >= entries) return false;
    current = entry + 1;
    return true;
  }
  // The play is recorded before onPlay runs, so played.size() there already counts the current
  // row. loop is cleared on return, so PlayRows has to set it again for each row.
  void PlayingStep(const int16_t& from, const int16_t& to, bool& loop, bool& run, bool& reverse,
                   std::optional<double> loopCount) override {
    played.push_back({current, from, to, loop, run, reverse, loopCount});
    if (onPlay) onPlay();
    loop = false;
  }
  bool Closing() override { return closing; }
  void StopPlayback() override {}

  struct Play {
    int seq, from, to;
    bool loop, run, reverse;
    std::optional<double> loopCount;
    friend bool operator==(const Play&, const Play&) = default;
  };
  int entries = 3;
  int current = 0;
  bool closing = false;
  std::vector<Play> played;
  std::function<void()> onPlay;
};

TEST(SequencerPlay, PlaysRowsInTheOrderAddedWithTheirLatestBoxes) {
  SequencerRows rows;
  RecordingTarget target;
  PlayRows(rows, target);
  EXPECT_TRUE(target.played.empty());

  rows.Add(1, 12);
  rows.Add(2, 5);
  rows.Add(1, 12);
  rows.BoxChanged(2, SequencerRows::Box::Times, "5");
  rows.MouseDown(0, 0);
  rows.MouseMove(2, -8000, 0);  // dragged left of the others
  // While row 0 plays, row 1's box is edited and a row is added.
  target.onPlay = [&] {
    if (target.played.size() != 1) return;
    rows.BoxChanged(1, SequencerRows::Box::Start, "3");
    rows.Add(3, 2);
  };
  PlayRows(rows, target);
  using P = RecordingTarget::Play;
  // The edit reaches row 1 because its boxes are read when it starts, while the row added
  // meanwhile is not played. Dragging row 2 to the left does not change the order.
  EXPECT_EQ(target.played, std::vector<P>({{1, 1, 12, true, true, false, 1},
                                           {2, 3, 5, true, true, false, 1},
                                           {1, 1, 12, true, true, false, 5}}));
}

TEST(SequencerPlay, EachRowPlaysItsTimesAsTypedWhenItStarts) {
  // Whatever the box holds when the row starts is its loop count: 0, a fraction or no number never
  // equals a pass count, so such a row repeats until Escape.
  const struct {
    const char* times;
    double loopCount;
  } cases[] = {{"2", 2}, {"0", 0}, {"2.5", 2.5}, {"abc", 0}, {"", 0}, {"3x", 3}, {"-1", -1}};
  // "2.5" keeps its fraction as a loop count, although the box value in Row() is rounded to 2.
  for (const auto& c : cases) {
    SequencerRows rows;
    RecordingTarget target;
    rows.Add(1, 4);
    rows.Add(2, 4);
    rows.BoxChanged(0, SequencerRows::Box::Times, c.times);
    // Typed while row 0 plays: row 1 starts with it.
    target.onPlay = [&] { rows.BoxChanged(1, SequencerRows::Box::Times, c.times); };
    PlayRows(rows, target);
    ASSERT_EQ(target.played.size(), 2u);
    EXPECT_EQ(target.played[0].loopCount, c.loopCount) << c.times;
    EXPECT_EQ(target.played[1].loopCount, c.loopCount) << c.times;
  }
}

TEST(SequencerPlay, StopsWhenTheRowsGoOrTheMainWindowClosesAndSkipsMissingSequences) {
  SequencerRows rows;
  RecordingTarget target;
  rows.Add(1, 4);
  rows.Add(5, 4);  // no longer in the main window's list
  rows.Add(2, 4);
  rows.Add(3, 4);
  target.onPlay = [&] {
    // The clear comes while the second play, sequence 2, is running, so the row for sequence 3 is
    // never reached.
    if (target.played.size() == 2) rows.Clear();
  };
  PlayRows(rows, target);
  ASSERT_EQ(target.played.size(), 2u);
  EXPECT_EQ(target.played[1].seq, 2);

  rows.Add(1, 4);
  rows.Add(2, 4);
  target.played.clear();
  target.onPlay = [&] { target.closing = true; };
  PlayRows(rows, target);
  EXPECT_EQ(target.played.size(), 1u);
}

}  // namespace
}  // namespace tavrik
