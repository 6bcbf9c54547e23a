/*
 * Keeps the strokes in an image as large as the pad and paints the widget from it. A mouse move
 * that counts as drawing is rounded to whole pixels, drawn into the image by DrawPadLines and
 * shown by the repaint it requests.
 */
#include "editor/drawing_pad.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/conversions.h"
#include "common/widgets.h"

namespace tavrik {

DrawingPad::DrawingPad(QWidget* client) : QWidget(client) {
  NameControl(this, "pDraw", "COG drawing pad");
  // Qt then skips clearing the background, which holds only while paintEvent covers the whole pad
  // with the picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingPad::FitPicture() {
  if (picture_.size() == size()) return;
  QImage fitted(size(), QImage::Format_RGB32);
  fitted.fill(Qt::white);
  // Copied unscaled from the top left: growing adds white, shrinking cuts off what lies outside
  // for good.
  QPainter(&fitted).drawImage(0, 0, picture_);
  picture_ = fitted;
}

void DrawingPad::DrawPadLines(int x, int y) {
  FitPicture();
  // Without the qualifier the name would find this member instead of the free function.
  const PadStroke stroke = tavrik::DrawPadLines(pen_, x, y);
  QPainter painter(&picture_);
  painter.setPen(QPen(Qt::black, 1));
  for (std::size_t i = 1; i < stroke.points.size(); ++i) {
    const PadPoint& from = stroke.points[i - 1];
    const PadPoint& to = stroke.points[i];
    painter.drawLine(from.x, from.y, to.x, to.y);
  }
  update();
}

void DrawingPad::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (!PadMoveDraws(event->buttons() == Qt::LeftButton, at.x(), at.y())) return;
  DrawPadLines(static_cast<int>(RoundHalfEven(at.x())), static_cast<int>(RoundHalfEven(at.y())));
  emit drawnByMouse();
}

void DrawingPad::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel outline reaches one past the given width, hence the -1: at width 200 the right
  // line falls on x 199.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DrawingPad::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitPicture();
}

}  // namespace tavrik
