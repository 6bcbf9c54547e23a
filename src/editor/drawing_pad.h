#pragma once
// The drawing pad pDraw: while the left button alone is held over it, every mouse move draws two
// pen lines (see DrawPadLines). What is drawn stays on the pad's picture; nothing else changes.

#include <QImage>
#include <QWidget>

#include "editor/schematic.h"

namespace tavrik {

class DrawingPad : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingPad(QWidget* client);

  // Draws from the pen position to (200, y/2) and on to (x/2, 200), in pad pixels.
  void DrawPadLines(int x, int y);
  PadPoint pen() const { return pen_; }
  const QImage& picture() const { return picture_; }

 signals:
  // A mouse move has drawn.
  void drawnByMouse();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The picture follows the pad's size, keeping what is drawn (a hidden pad gets no resize event).
  void FitPicture();

  QImage picture_;
  PadPoint pen_;
};

}  // namespace tavrik
