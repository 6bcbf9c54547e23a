#pragma once
// The sequencer's play list: up to 100 rows, each a sequence with a first step, a last step and a
// repeat count, shown as a panel joined to the previous one by a connector. Positions are twips
// of the sequencer window; the window only places its widgets where this model says.

#include <array>
#include <cstdint>
#include <string_view>

#include "common/twips.h"
#include "playback/play_target.h"

namespace tavrik {

namespace seqlayout {
inline constexpr TwipsRect kClient{0, 0, 15885, 7995};
inline constexpr TwipsRect kCbSeq{15, 15, 3060, 315};
inline constexpr TwipsRect kAdd{3090, 30, 885, 270};
inline constexpr TwipsRect kResult{4050, 30, 2415, 285};
inline constexpr TwipsRect kPlay{6660, 45, 885, 270};
inline constexpr TwipsRect kExit{14925, 7575, 885, 270};
inline constexpr TwipsRect kFrame0{0, 390, 2325, 960};
}  // namespace seqlayout

// The controls inside a row's panel.
enum class RowControl { lblStart, txtStart, lblEnd, txtEnd, lblTimes, txtTimes };
// Where a control sits inside its panel: row 0 as laid out, later rows with their own left offsets
// and row 0's tops and sizes.
TwipsRect RowControlRect(RowControl control, int row);

struct SeqRow {
  int16_t nseq = 0;       // the sequence's number in the store, from 1
  int16_t startstep = 0;
  int16_t endstep = 0;
  int16_t times = 0;      // the Times box as a whole number
};

struct PanelTwips {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct ConnectorTwips {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  bool visible = false;
};

// Left edge of row n's panel: 200 + 100 * n twips right of the previous panel.
double NextPanelLeft(const PanelTwips& previous, int n);
// From the middle of the previous panel's right edge to the middle of the next one's left edge,
// 100 twips off each.
ConnectorTwips ConnectorBetween(const PanelTwips& previous, const PanelTwips& next);

class SequencerRows {
 public:
  static constexpr int kMaxRows = 100;
  enum class Box { Start, End, Times };

  SequencerRows() { Clear(); }

  int RowCount() const { return rowCount_; }
  // Changes each time the rows are taken down, so a play in progress sees it.
  int Generation() const { return generation_; }
  const SeqRow& Row(int i) const { return rows_.at(i); }
  SeqRow& Row(int i) { return rows_.at(i); }
  // The passes row i plays: the Times box's leading number as typed, so that 0, a fraction or no
  // number repeat until Escape as the main window's loop count does.
  double Passes(int i) const { return passes_.at(i); }
  const PanelTwips& Panel(int i) const { return panels_.at(i); }
  const ConnectorTwips& Line(int i) const { return lines_.at(i); }

  // Adds a row for sequence selSeq (its list index + 1) with `steps` steps: first step 1, last
  // step `steps`, times 1. Nothing is added with 100 rows or no sequence selected.
  bool Add(int16_t selSeq, int16_t steps);
  // A box of row i changed: its leading number, halves to even, saturated at 16 bits.
  void BoxChanged(int row, Box box, std::string_view text);
  // Dragging a panel by the mouse; x and y are twips in the panel's own coordinates. MouseMove
  // returns whether panel i and its connectors moved.
  void MouseDown(double x, double y);
  bool MouseMove(int row, double x, double y);
  void MouseUp() { dragging_ = false; }
  // Takes all rows down: row 0's panel back at its place, hidden.
  void Clear();

 private:
  std::array<SeqRow, kMaxRows> rows_{};
  std::array<double, kMaxRows> passes_{};
  std::array<PanelTwips, kMaxRows> panels_{};
  std::array<ConnectorTwips, kMaxRows> lines_{};
  int rowCount_ = 0;
  int generation_ = 0;
  bool dragging_ = false;
  double dragX_ = 0;
  double dragY_ = 0;
};

// Plays the rows in the order they were added: for each, select its sequence in the main window
// and play its range with sending, as many passes as its Times box says (read when the row
// starts). The row count is read once; each row when its turn comes. Escape ends only the row
// playing. Stops when the rows are taken down or the main window closes; a row whose sequence is
// no longer in the list is skipped.
void PlayRows(SequencerRows& rows, PlayTarget& target);

}  // namespace tavrik
