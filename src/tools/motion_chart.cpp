/*
 * Draws a line for each servo, plus a marker line, over a step axis and an angle axis.
 * ShowSequence replaces the points, fits both axes and leaves the step count and angle bounds
 * behind for the marker and the click handler. The legend and the check list are two ways to the
 * same choice: both go through ToggleServo, which keeps line, legend entry and check mark in
 * agreement. The constructor has to create the axes, series and marker before it shows its first,
 * empty sequence.
 */
#include "tools/motion_chart.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>

#include "common/widgets.h"
#include "tools/motion_series.h"

namespace tavrik {

namespace {

// One hue per leg, its three servos in lighter and darker shades; the body, head and ears, one
// servo each, get hues of their own and dashed lines, so that no two lines look alike.
constexpr std::array<int, kLegCount> kLegHue = {0, 220, 120, 30};
// Indexed by the servo number less the 3 * kLegCount leg joints, so those joints have to come
// first in the servo order.
constexpr std::array<int, kServoCount - 3 * kLegCount> kBodyHue = {280, 180, 320, 55, 250, 150};
constexpr int kYTicks = 8;

QPen ServoPen(int servo) {
  const int group = ServoGroup(servo);
  if (group == kLegCount) {
    const auto body = static_cast<std::size_t>(servo - 3 * kLegCount);
    return QPen(QColor::fromHsl(kBodyHue[body], 200, body % 2 == 0 ? 90 : 130), 2, Qt::DashLine);
  }
  int shade = 0;
  // Counts the earlier servos of the same leg, so its three joints get shades 0, 1 and 2 and
  // lightness 70, 110 and 150.
  for (int i = 0; i < servo; ++i) shade += ServoGroup(i) == group ? 1 : 0;
  return QPen(QColor::fromHsl(kLegHue[static_cast<std::size_t>(group)], 200, 70 + shade * 40), 2);
}

QPixmap Swatch(const QPen& pen) {
  QPixmap swatch(16, 16);
  swatch.fill(pen.color());
  return swatch;
}

// A click in the plot picks the nearest step.
class ClickableChartView : public QChartView {
 public:
  ClickableChartView(QChart* chart, QWidget* parent, std::function<void(QPointF)> clicked)
      : QChartView(chart, parent), clicked_(std::move(clicked)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Clicks on the legend, titles or axis labels lie outside the plot area and pick no step.
    if (event->button() == Qt::LeftButton && chart()->plotArea().contains(event->position())) {
      clicked_(chart()->mapToValue(event->position()));
    }
    // The base class still gets the press, whether or not it picked a step.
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
    series->setPen(ServoPen(i));
    chart->addSeries(series);
    // A series has to be in the chart before an axis can be attached to it, hence addSeries first.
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
  // The marker is no servo line to switch, so its legend entry stays out of sight.
  chart->legend()->markers(marker_).front()->setVisible(false);
  for (int i = 0; i < kServoCount; ++i) {
    QLegendMarker* entry = chart->legend()->markers(series_[static_cast<std::size_t>(i)]).front();
    connect(entry, &QLegendMarker::clicked, this, [this, i] { ToggleServo(i); });
  }

  view_ = new ClickableChartView(chart, this, [this](QPointF value) {
    const int step = StepNearest(value.x(), stepCount_);
    // StepNearest gives 0 when the sequence has no steps, and then the owner hears nothing.
    if (step > 0 && stepClicked) stepClicked(step);
  });
  NameControl(view_, "chtMotion", "Motion chart");
  view_->setRenderHint(QPainter::Antialiasing);
  // The legend's entries answer the mouse only: the same choice for the keyboard and screen readers.
  lines_ = new QListWidget(this);
  NameControl(lines_, "lstLines", "Lines shown");
  for (int i = 0; i < kServoCount; ++i) {
    auto* item = new QListWidgetItem(QIcon(Swatch(ServoPen(i))), kServos[i].name, lines_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  lines_->setMaximumWidth(lines_->sizeHintForColumn(0) + 2 * lines_->frameWidth() + 24);
  connect(lines_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int servo = lines_->row(item);
    // Rows match servo numbers because the items were added in that order. itemChanged also fires
    // for changes other than the check mark, so a toggle happens only when the mark and the line
    // disagree.
    if (series_[static_cast<std::size_t>(servo)]->isVisible() != (item->checkState() == Qt::Checked)) ToggleServo(servo);
  });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_, 1);
  layout->addWidget(lines_);
  resize(1000, 520);
  // Gives the axes valid ranges before the owner hands over a sequence. It comes last since it
  // uses the series, the marker and the view.
  ShowSequence(SeqRecord{});
}

QChart* MotionChart::chart() const { return view_->chart(); }

void MotionChart::ShowSequence(const SeqRecord& seq) {
  const auto points = MotionPoints(seq);
  // A missing step list or a negative count becomes 0, which the marker and the click handler read
  // as no steps.
  stepCount_ = seq.HasStepList() ? std::max<int>(seq.StepCount, 0) : 0;
  for (int i = 0; i < kServoCount; ++i) {
    series_[static_cast<std::size_t>(i)]->replace(QList<QPointF>(points[i].begin(), points[i].end()));
  }
  const auto [low, high] = AngleSpan(points);
  // Zero is always within the range, with at least one degree of room beyond the data. Angles from
  // 10 to 50 ask for -1 to 51 and get an axis from -10 to 60 in tens.
  const NiceAxis y = RoundAxis(std::min(low, 0.0) - 1, std::max(high, 0.0) + 1, kYTicks);
  low_ = y.min;
  high_ = y.max;
  auto* axisX = static_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).front());
  auto* axisY = static_cast<QValueAxis*>(chart()->axes(Qt::Vertical).front());
  // Half a step of room on both sides keeps the first and last points off the edges; without steps
  // the axis still spans 0.5 to 1.5.
  axisX->setRange(0.5, std::max(stepCount_, 1) + 0.5);
  // Ticks on whole steps, at most about ten of them.
  axisX->setTickType(QValueAxis::TicksDynamic);
  axisX->setTickAnchor(1);
  // Division rounded up: 25 steps give an interval of 3, with ticks at 1, 4 and so on up to 25.
  axisX->setTickInterval(std::max(1, (stepCount_ + 9) / 10));
  axisY->setRange(low_, high_);
  axisY->setTickType(QValueAxis::TicksDynamic);
  axisY->setTickAnchor(0);
  axisY->setTickInterval(y.step);
  axisY->setLabelFormat("%g");
  // The marker line runs from low_ to high_, which have just changed, so it is drawn anew.
  PlaceMarker();
}

void MotionChart::ShowCurrentStep(int position) {
  // Kept even when out of range, so that a later, longer sequence can show the marker there.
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
  // Setting the check mark would fire itemChanged and call back into the list's handler; the
  // blocker keeps the update one-way.
  const QSignalBlocker quiet(lines_);
  lines_->item(servo)->setCheckState(series->isVisible() ? Qt::Checked : Qt::Unchecked);
}

}  // namespace tavrik
