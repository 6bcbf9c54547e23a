/*
 * Keeps the sequencer's rows with the geometry of their panels and connectors, and plays them in
 * order. Add places each new panel from the one before it, MouseMove shifts a panel together with
 * the connector ends that touch it, and Clear starts over with row 0's panel. PlayRows passes each
 * row to a PlayTarget and compares the generation, which Clear raises, to notice that its rows are
 * gone.
 */
#include "playback/sequencer_rows.h"

#include "common/conversions.h"

namespace tavrik {

namespace {

struct RowControlLayout {
  TwipsRect row0;
  int laterLeft;  // left offset in rows 1 and up
};

// Indexed by the value of RowControl, so the entries must stay in that enum's order.
constexpr RowControlLayout kRowControls[] = {
    {{30, 240, 375, 210}, 90},     // lblStart
    {{495, 240, 450, 240}, 555},   // txtStart
    {{1020, 240, 375, 210}, 1080}, // lblEnd
    {{1410, 240, 630, 240}, 1485}, // txtEnd
    {{75, 615, 495, 225}, 90},     // lblTimes
    {{585, 615, 555, 240}, 630},   // txtTimes
};

PanelTwips FromRect(const TwipsRect& r) { return {double(r.left), double(r.top), double(r.width), double(r.height)}; }

}  // namespace

TwipsRect RowControlRect(RowControl control, int row) {
  const RowControlLayout& layout = kRowControls[static_cast<int>(control)];
  TwipsRect rect = layout.row0;
  if (row > 0) rect.left = layout.laterLeft;
  return rect;
}

// With the first panel at 0 and 2325 wide, row 1 starts at 2325 + 200 + 100 = 2625 and row 2 at
// 4950 + 200 + 200 = 5350.
double NextPanelLeft(const PanelTwips& previous, int n) { return previous.left + previous.width + 200 + 100.0 * n; }

ConnectorTwips ConnectorBetween(const PanelTwips& previous, const PanelTwips& next) {
  return {previous.left + previous.width + 100, previous.top + previous.height / 2, next.left - 100,
          next.top + previous.height / 2, true};
}

bool SequencerRows::Add(int16_t selSeq, int16_t steps) {
  const int n = rowCount_;
  if (n >= kMaxRows || selSeq <= 0) return false;
  // Row 0 already has its panel from Clear. The new row's own connector is reset because a drag or
  // an earlier list may have left values in it.
  if (n > 0) {
    const PanelTwips& previous = panels_[n - 1];
    panels_[n] = {NextPanelLeft(previous, n), panels_[0].top, panels_[0].width, panels_[0].height};
    lines_[n - 1] = ConnectorBetween(previous, panels_[n]);
    lines_[n] = ConnectorTwips{};
  }
  rows_[n] = {selSeq, 1, steps, 1};
  passes_[n] = 1;
  rowCount_ = n + 1;
  return true;
}

void SequencerRows::BoxChanged(int row, Box box, std::string_view text) {
  // The bound is the array's size, not the row count: a change to a row not yet added is harmless,
  // since Add overwrites it.
  if (row < 0 || row >= kMaxRows) return;
  const int16_t value = TextToInt16(text);
  switch (box) {
    case Box::Start: rows_[row].startstep = value; break;
    case Box::End: rows_[row].endstep = value; break;
    case Box::Times:
      rows_[row].times = value;
      // "2.5" gives times 2 but 2.5 passes, and playback uses the passes.
      passes_[row] = LeadingNumber(text);
      break;
  }
}

void SequencerRows::MouseDown(double x, double y) {
  dragging_ = true;
  dragX_ = x;
  dragY_ = y;
}

bool SequencerRows::MouseMove(int i, double x, double y) {
  if (!dragging_ || i < 0 || i >= kMaxRows) return false;
  // The press point stays fixed during a drag: the coordinates are the panel's own, so once the
  // panel has followed the mouse the pointer is back over that point.
  const double dx = x - dragX_;
  const double dy = y - dragY_;
  PanelTwips& panel = panels_[i];
  // The outgoing connector starts where the panel's right edge will be.
  const auto followOutgoing = [&] {
    // Adds dx because the panel has not moved yet; this has to run before panel.left and panel.top
    // change.
    lines_[i].x1 = panel.left + panel.width + 100 + dx;
    lines_[i].y1 = panel.top + panel.height / 2 + dy;
  };
  if (i > 0) {
    lines_[i - 1].x2 += dx;
    lines_[i - 1].y2 += dy;
    if (i + 1 < rowCount_) followOutgoing();
  } else {
    followOutgoing();  // even with one row: the next Add places it anew
  }
  panel.left += dx;
  panel.top += dy;
  return true;
}

void SequencerRows::Clear() {
  rowCount_ = 0;
  ++generation_;
  dragging_ = false;
  panels_[0] = FromRect(seqlayout::kFrame0);
  lines_[0] = ConnectorTwips{};
}

void PlayRows(SequencerRows& rows, PlayTarget& target) {
  const int count = rows.RowCount();
  const int generation = rows.Generation();
  for (int i = 0; i < count; ++i) {
    if (rows.Generation() != generation || target.Closing()) return;
    // The reference stays valid even if the rows are cleared during playback, because the rows
    // live in a fixed array.
    SeqRow& row = rows.Row(i);
    if (!target.SelectSequence(row.nseq - 1)) continue;
    bool loop = true, run = true, reverse = false;
    // The row's own fields: a Start or End box edited while the row plays counts from its next pass.
    target.PlayingStep(row.startstep, row.endstep, loop, run, reverse, rows.Passes(i));
  }
}

}  // namespace tavrik
