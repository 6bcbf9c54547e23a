#pragma once
// Keeps the columns of a list view sharing its visible width evenly, so a vertical scroll bar
// coming or going never pushes the last column out of sight behind a horizontal one.

class QTreeView;

namespace tavrik {

// From now on, every change of the list's visible width (the window resized, the vertical scroll
// bar shown or hidden) sets each column to an even share; the last takes what rounding leaves.
void KeepColumnsEven(QTreeView* view);

// Each column's width for `columns` columns sharing `width` pixels: whole pixels, the remainder on
// the last one, never negative.
int EvenColumnWidth(int width, int columns);
int LastColumnWidth(int width, int columns);

}  // namespace tavrik
