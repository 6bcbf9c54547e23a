#pragma once
// What the main window asks of its chart window. The chart is made by a module of its own, loaded
// when the chart is first opened: the charting library it needs is large, and loading it at every
// start would delay the main window.

#include <QWidget>
#include <QtPlugin>
#include <functional>

#include "sequence/seq_store.h"

namespace tavrik {

class ChartWindow : public QWidget {
 public:
  using QWidget::QWidget;

  // Draws the sequence's steps anew (after any edit of the store); the marker stays on its step.
  virtual void ShowSequence(const SeqRecord& seq) = 0;
  // Moves the marker to a step position; 0 or a position beyond the steps hides it.
  virtual void ShowCurrentStep(int position) = 0;

  // Called with the step position a click in the plot picked.
  std::function<void(int position)> stepClicked;
};

// The module's one entry.
class ChartWindowMaker {
 public:
  virtual ~ChartWindowMaker() = default;
  virtual ChartWindow* MakeChartWindow() = 0;
};

}  // namespace tavrik

#define TAVRIK_CHART_WINDOW_MAKER_IID "org.tavrik.Sequencer.ChartWindowMaker/1"
Q_DECLARE_INTERFACE(tavrik::ChartWindowMaker, TAVRIK_CHART_WINDOW_MAKER_IID)
