/*
 * Draws a straight line in a child widget just large enough to hold it. SetConnector keeps the end
 * points in twips and fits the widget around them in the parent's pixels; paintEvent converts the
 * same points again and shifts them into the widget's own coordinates.
 */
#include "playback/connector_line.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets.h"

namespace tavrik {

ConnectorLine::ConnectorLine(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void ConnectorLine::SetConnector(const ConnectorTwips& connector) {
  connector_ = connector;
  const QPoint a(ToPixels(connector.x1), ToPixels(connector.y1));
  const QPoint b(ToPixels(connector.x2), ToPixels(connector.y2));
  // One pixel around the line so a pen of width 1 fits at both ends.
  setGeometry(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                  .adjusted(-1, -1, 1, 1));
  setVisible(connector.visible);
  lower();
  update();
}

void ConnectorLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With ends at pixels (10, 20) and (50, 60) the widget starts at (9, 19), so the line is drawn
  // from (1, 1) to (41, 41).
  const QPoint origin = geometry().topLeft();
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.drawLine(QPoint(ToPixels(connector_.x1), ToPixels(connector_.y1)) - origin,
                   QPoint(ToPixels(connector_.x2), ToPixels(connector_.y2)) - origin);
}

}  // namespace tavrik
