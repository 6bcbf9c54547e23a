#include "common/slider_bar.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace tavrik {

QAbstractSlider::SliderAction SliderKeyAction(Qt::Orientation orientation, bool rightToLeft, int key) {
  using Slider = QAbstractSlider;
  if (orientation == Qt::Horizontal) {
    // The larger value lies to the right (to the left when mirrored); Page Up and Up raise it as on
    // any slider whose arrows point sideways.
    const int right = rightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const int left = rightToLeft ? Qt::Key_Right : Qt::Key_Left;
    if (key == right || key == Qt::Key_Up) return Slider::SliderSingleStepAdd;
    if (key == left || key == Qt::Key_Down) return Slider::SliderSingleStepSub;
    if (key == Qt::Key_PageUp) return Slider::SliderPageStepAdd;
    if (key == Qt::Key_PageDown) return Slider::SliderPageStepSub;
  } else {
    // The value grows downwards, with the lower arrow.
    if (key == Qt::Key_Down || key == Qt::Key_Right) return Slider::SliderSingleStepAdd;
    if (key == Qt::Key_Up || key == Qt::Key_Left) return Slider::SliderSingleStepSub;
    if (key == Qt::Key_PageDown) return Slider::SliderPageStepAdd;
    if (key == Qt::Key_PageUp) return Slider::SliderPageStepSub;
  }
  if (key == Qt::Key_Home) return Slider::SliderToMinimum;
  if (key == Qt::Key_End) return Slider::SliderToMaximum;
  return Slider::SliderNoAction;
}

SliderBar::SliderBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void SliderBar::keyPressEvent(QKeyEvent* event) {
  const SliderAction action =
      event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier
          ? SliderKeyAction(orientation(), isRightToLeft(), event->key())
          : SliderNoAction;
  if (action == SliderNoAction) {
    event->ignore();  // Tab, Escape and the rest go on to the window
    return;
  }
  triggerAction(action);
  event->accept();
}

void SliderBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace tavrik
