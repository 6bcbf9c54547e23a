#pragma once
// A scroll bar used as a value slider. The keyboard reaches it, and its keys move it the way its
// on-screen arrows do: Right raises a horizontal one and Left lowers it, Down raises a vertical
// one (its value grows downwards); Page keys move a page the same way round (Page Down lowers a
// horizontal one, raises a vertical one); Home and End go to the ends. A plain QScrollBar turns
// the horizontal keys round. The mouse wheel is left to the parent: only the pose sliders step
// with it, through their own handler.

#include <QScrollBar>

namespace tavrik {

class SliderBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit SliderBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

// What a key does to a slider of that orientation; SliderNoAction for keys it does not take.
QAbstractSlider::SliderAction SliderKeyAction(Qt::Orientation orientation, bool rightToLeft, int key);

}  // namespace tavrik
