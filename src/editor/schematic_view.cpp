/*
 * Paints the schematic model with QPainter, converting twips to pixels on the way. The view
 * computes no geometry of the robot itself: each paint reads the model as it is at that moment, so
 * a change shows once a repaint is requested. The drawing order settles what overlaps: frames
 * first, then limbs and head, then the joint markers on top.
 */
#include "editor/schematic_view.h"

#include <QPainter>

#include "common/form_layout.h"
#include "common/widgets.h"

namespace tavrik {

namespace {

// The centre of the pixel a point falls in, so that 1-pixel lines stay sharp when smoothed.
QPointF Pixel(double x, double y) { return {ToPixels(x) + 0.5, ToPixels(y) + 0.5}; }

QRectF Pixels(const ShapeElement& s) {
  // Taking one pixel off the far corner keeps the outline inside the shape: edges falling in
  // pixels 10 and 20 give 10.5 to 19.5, so pixels 10 to 19 are drawn.
  return QRectF(Pixel(s.left, s.top), Pixel(s.left + s.width, s.top + s.height) - QPointF(1, 1));
}

void Draw(QPainter& painter, const LineElement& line) {
  painter.drawLine(Pixel(line.x1, line.y1), Pixel(line.x2, line.y2));
}

}  // namespace

// The model is held by reference, not copied, and must outlive the view.
SchematicView::SchematicView(const SchematicModel& model, QWidget* client) : QWidget(client), model_(model) {
  NameControl(this, "schematic", "Robot schematic");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  PlaceTwips(this, layout::kEditorRegion);
}

void SchematicView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor black = palette().color(QPalette::WindowText);
  const QColor blue(0, 0, 255);

  painter.setBrush(Qt::NoBrush);
  // Neighbouring panels share an edge: the blue frame goes on top.
  for (FrameColour colour : {FrameColour::Black, FrameColour::Blue}) {
    painter.setPen(QPen(colour == FrameColour::Blue ? blue : black, 1));
    for (const FrameElement& frame : model_.shFocus) {
      if (frame.colour == colour) painter.drawRect(Pixels(frame.box));
    }
  }

  // Turned on only after the frames, whose horizontal and vertical edges need no smoothing.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(black, 1));
  for (const auto* lines : {&model_.lnFemur, &model_.lnTibia}) {
    for (const LineElement& line : *lines) Draw(painter, line);
  }
  for (const LineElement& line : model_.lnTorso) Draw(painter, line);
  Draw(painter, model_.lnTail);
  for (const LineElement* line : {&model_.Line1, &model_.Line2, &model_.Line3, &model_.Line4}) Draw(painter, *line);
  // The brush is still empty here, so the eyes are outlines, unlike the filled markers below.
  painter.drawEllipse(Pixels(model_.Shape2));
  painter.drawEllipse(Pixels(model_.Shape3));

  painter.setPen(QPen(blue, 1));
  painter.setBrush(blue);
  for (const ShapeElement& marker : model_.Shape1) painter.drawEllipse(Pixels(marker));
}

}  // namespace tavrik
