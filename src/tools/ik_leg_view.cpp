/*
 * Keeps the last leg and ground line it was given and paints them, converting twips to pixels only
 * while painting; neither is drawn before it was first set.
 */
#include "tools/ik_leg_view.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets.h"

namespace tavrik {

namespace {

// Absurd leg lengths put points far off the window; keeping them within a range the painter can
// take changes nothing that is visible.
constexpr float kFarOff = 1.0e8f;

QPoint Pixels(float x, float y) {
  return {ToPixels(std::clamp(x, -kFarOff, kFarOff)), ToPixels(std::clamp(y, -kFarOff, kFarOff))};
}

void PaintLine(QPainter& painter, const TwipsLine& line) {
  painter.drawLine(Pixels(line.x1, line.y1), Pixels(line.x2, line.y2));
}

void PaintMarker(QPainter& painter, const TwipsMarker& marker) {
  const int size = ToPixels(kIkJointMarkerSize);
  painter.drawEllipse(QRect(Pixels(marker.left, marker.top), QSize(size, size)));
}

}  // namespace

IkLegView::IkLegView(QWidget* parent) : QWidget(parent) {
  NameControl(this, "ikLegView", "Leg drawing");
  // The view may cover the whole window, so mouse events pass through it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IkLegView::setLeg(const IkLegDrawing& leg) {
  leg_ = leg;
  // update() only schedules a paint, so several legs from nested Compute runs end in one repaint.
  update();
}

void IkLegView::setGround(const TwipsLine& ground) {
  ground_ = ground;
  update();
}

void IkLegView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The ground comes first so that the leg is drawn over it.
  if (ground_) {
    painter.setPen(QPen(QColor(0x80, 0x60, 0x30), 1));
    PaintLine(painter, *ground_);
  }
  if (!leg_) return;
  painter.setPen(QPen(Qt::black, 2));
  // Lines before markers: the white filling of the markers then hides the line ends.
  for (const TwipsLine* line : {&leg_->lnCoxa, &leg_->lnFemur, &leg_->lnTibia}) PaintLine(painter, *line);
  painter.setPen(QPen(Qt::darkBlue, 1));
  painter.setBrush(Qt::white);
  for (const TwipsMarker* marker : {&leg_->shTars, &leg_->shCoxa, &leg_->shFemur, &leg_->shTibia}) {
    PaintMarker(painter, *marker);
  }
}

}  // namespace tavrik
