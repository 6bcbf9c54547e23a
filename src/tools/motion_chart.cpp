#include "tools/motion_chart.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>
#include <QVBoxLayout>

#include "common/widgets.h"
#include "tools/motion_series.h"

namespace tavrik {

namespace {

// One hue per leg and one for the rest; the servos of a group in lighter and darker shades.
constexpr std::array<int, kLegCount + 1> kGroupHue = {0, 220, 120, 30, 280};

QColor ServoColour(int servo) {
  int shade = 0;
  for (int i = 0; i < servo; ++i) shade += ServoGroup(i) == ServoGroup(servo) ? 1 : 0;
  const int group = ServoGroup(servo);
  return QColor::fromHsl(kGroupHue[static_cast<std::size_t>(group)], 200, 70 + shade * (group == kLegCount ? 22 : 40));
}

// A click in the plot picks the nearest step.
class ClickableChartView : public QChartView {
 public:
  ClickableChartView(QChart* chart, QWidget* parent, std::function<void(QPointF)> clicked)
      : QChartView(chart, parent), clicked_(std::move(clicked)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && chart()->plotArea().contains(event->position())) {
      clicked_(chart()->mapToValue(event->position()));
    }
    QChartView::mousePressEvent(event);
  }

 private:
  std::function<void(QPointF)> clicked_;
};

}  // namespace

MotionChart::MotionChart(QWidget* parent) : ChartWindow(parent) {
  setObjectName("fChart");
  setWindowTitle("Chart");
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* axisX = new QValueAxis(chart);
  axisX->setTitleText("Step");
  axisX->setLabelFormat("%d");
  auto* axisY = new QValueAxis(chart);
  axisY->setTitleText("Angle (degrees)");
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  for (int i = 0; i < kServoCount; ++i) {
    auto* series = new QLineSeries(chart);
    series->setName(kServos[i].name);
    series->setPointsVisible(true);
    series->setPen(QPen(ServoColour(i), 2));
    chart->addSeries(series);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    series_[static_cast<std::size_t>(i)] = series;
  }
  marker_ = new QLineSeries(chart);
  marker_->setName("Current step");
  marker_->setPen(QPen(Qt::black, 1, Qt::DashLine));
  chart->addSeries(marker_);
  marker_->attachAxis(axisX);
  marker_->attachAxis(axisY);
  chart->legend()->markers(marker_).front()->setVisible(false);
  for (int i = 0; i < kServoCount; ++i) {
    QLegendMarker* entry = chart->legend()->markers(series_[static_cast<std::size_t>(i)]).front();
    connect(entry, &QLegendMarker::clicked, this, [this, i] { ToggleServo(i); });
  }

  view_ = new ClickableChartView(chart, this, [this](QPointF value) {
    const int step = StepNearest(value.x(), stepCount_);
    if (step > 0 && stepClicked) stepClicked(step);
  });
  NameControl(view_, "chtMotion", "Motion chart");
  view_->setRenderHint(QPainter::Antialiasing);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  resize(900, 520);
  ShowSequence(SeqRecord{});
}

QChart* MotionChart::chart() const { return view_->chart(); }

void MotionChart::ShowSequence(const SeqRecord& seq) {
  const auto points = MotionPoints(seq);
  stepCount_ = seq.HasStepList() ? std::max<int>(seq.StepCount, 0) : 0;
  for (int i = 0; i < kServoCount; ++i) {
    series_[static_cast<std::size_t>(i)]->replace(QList<QPointF>(points[i].begin(), points[i].end()));
  }
  const auto [low, high] = AngleSpan(points);
  low_ = std::min(low, 0.0) - 5;
  high_ = std::max(high, 0.0) + 5;
  auto* axisX = static_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).front());
  auto* axisY = static_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front());
  axisX->setRange(0.5, std::max(stepCount_, 1) + 0.5);
  // Ticks on whole steps, at most about ten of them.
  axisX->setTickType(QValueAxis::TicksDynamic);
  axisX->setTickAnchor(1);
  axisX->setTickInterval(std::max(1, (stepCount_ + 9) / 10));
  axisY->setRange(low_, high_);
  PlaceMarker();
}

void MotionChart::ShowCurrentStep(int position) {
  current_ = position;
  PlaceMarker();
}

void MotionChart::PlaceMarker() {
  const bool shown = current_ >= 1 && current_ <= stepCount_;
  marker_->replace(shown ? QList<QPointF>{{double(current_), low_}, {double(current_), high_}} : QList<QPointF>{});
}

void MotionChart::ToggleServo(int servo) {
  QLineSeries* series = series_[static_cast<std::size_t>(servo)];
  series->setVisible(!series->isVisible());
  // A hidden series hides its legend entry too: keep the entry, greyed, to switch it back on.
  QLegendMarker* entry = chart()->legend()->markers(series).front();
  entry->setVisible(true);
  QColor label = entry->labelBrush().color();
  label.setAlphaF(series->isVisible() ? 1.0 : 0.4);
  entry->setLabelBrush(label);
}

}  // namespace tavrik
