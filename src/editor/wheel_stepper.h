#pragma once
// Mouse-wheel stepping of the pose sliders: each wheel event on one of them moves it by exactly one
// degree within its limits, whatever the distance, and the slider's own wheel scrolling is skipped.

#include <QObject>

class QScrollBar;

namespace tavrik {

class WheelStepper : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Starts stepping this slider; other sliders keep Qt's ordinary wheel handling.
  void Watch(QScrollBar* slider);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavrik
