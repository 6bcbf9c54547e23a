/*
 * Takes the margin off the window's width, then shares the rest out: 15390 twips leave 15220, so
 * 21 columns get 725 each.
 */
#include "common/form_layout.h"

#include <algorithm>

#include "common/conversions.h"

namespace tavrik {

StepListWidths StepListWidthsFor(int outerWidthTwips, int columnCount) {
  StepListWidths widths;
  widths.list = std::max(0, outerWidthTwips - layout::kStepListWidthMargin);
  widths.column = columnCount > 0 ? ToInt32(static_cast<double>(widths.list) / columnCount) : 0;
  return widths;
}

}  // namespace tavrik
