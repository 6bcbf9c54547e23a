#pragma once
// Paints the IK window's leg and ground line behind its controls.

#include <QWidget>
#include <optional>

#include "tools/ik_drawing.h"

namespace tavrik {

class IkLegView : public QWidget {
  Q_OBJECT
 public:
  explicit IkLegView(QWidget* parent = nullptr);

  void setLeg(const IkLegDrawing& leg);
  void setGround(const TwipsLine& ground);
  const std::optional<IkLegDrawing>& leg() const { return leg_; }
  const std::optional<TwipsLine>& ground() const { return ground_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<IkLegDrawing> leg_;
  std::optional<TwipsLine> ground_;
};

}  // namespace tavrik
