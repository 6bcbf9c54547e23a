#include "editor/wheel_stepper.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "editor/pose_commands.h"

namespace tavrik {

void WheelStepper::Watch(QScrollBar* slider) { slider->installEventFilter(this); }

bool WheelStepper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  auto* slider = qobject_cast<QScrollBar*>(watched);
  if (slider == nullptr) return false;
  const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
  const int distance = delta.y() != 0 ? delta.y() : delta.x();
  // Setting the value runs the slider's change handling before the event is done with.
  slider->setValue(WheelStep(slider->value(), slider->minimum(), slider->maximum(), distance));
  event->accept();
  return true;
}

}  // namespace tavrik
