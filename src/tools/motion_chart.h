#pragma once
// A window charting one sequence: each servo's stored angle against the step position, one line
// per servo coloured by leg, a legend whose entries switch their lines on and off, a marker at
// the current step, and a click that picks the nearest step. It knows nothing of the main window:
// the owner hands it the sequence and the current step and hears of clicks.

#include <QWidget>
#include <array>
#include <functional>

#include "sequence/seq_store.h"

class QChart;
class QChartView;
class QLineSeries;

namespace tavrik {

class MotionChart : public QWidget {
  Q_OBJECT
 public:
  explicit MotionChart(QWidget* parent = nullptr);

  // Draws the sequence's steps anew (after any edit of the store); the marker stays on its step.
  void ShowSequence(const SeqRecord& seq);
  // Moves the marker to a step position; 0 or a position beyond the steps hides it.
  void ShowCurrentStep(int position);

  // Called with the step position a click in the plot picked.
  std::function<void(int position)> stepClicked;

  QChart* chart() const;
  QChartView* view() const { return view_; }
  QLineSeries* servoSeries(int servo) const { return series_.at(static_cast<std::size_t>(servo)); }
  QLineSeries* marker() const { return marker_; }
  int currentStep() const { return current_; }

 private:
  void PlaceMarker();
  void ToggleServo(int servo);

  QChartView* view_ = nullptr;
  std::array<QLineSeries*, kServoCount> series_{};
  QLineSeries* marker_ = nullptr;
  int stepCount_ = 0;
  int current_ = 0;
  double low_ = 0;
  double high_ = 0;
};

}  // namespace tavrik
