#pragma once
// A window charting one sequence: each servo's stored angle against the step position, one line
// per servo coloured by leg, a legend whose entries switch their lines on and off, a marker at
// the current step, and a click that picks the nearest step. It knows nothing of the main window:
// the owner hands it the sequence and the current step and hears of clicks.

#include <array>

#include "tools/chart_window.h"

class QChart;
class QChartView;
class QLineSeries;
class QListWidget;

namespace tavrik {

class MotionChart : public ChartWindow {
  Q_OBJECT
 public:
  explicit MotionChart(QWidget* parent = nullptr);

  void ShowSequence(const SeqRecord& seq) override;
  void ShowCurrentStep(int position) override;

  QChart* chart() const;
  QChartView* view() const { return view_; }
  QLineSeries* servoSeries(int servo) const { return series_.at(static_cast<std::size_t>(servo)); }
  QLineSeries* marker() const { return marker_; }
  QListWidget* lines() const { return lines_; }
  int currentStep() const { return current_; }

 private:
  void PlaceMarker();
  void ToggleServo(int servo);

  QChartView* view_ = nullptr;
  std::array<QLineSeries*, kServoCount> series_{};
  QLineSeries* marker_ = nullptr;
  QListWidget* lines_ = nullptr;  // the legend's choices for the keyboard
  int stepCount_ = 0;
  int current_ = 0;
  double low_ = 0;
  double high_ = 0;
};

}  // namespace tavrik
