#pragma once
// The robot in 3D, drawn with QPainter in perspective: body, legs, feet, the ground grid, the
// support polygon and the centre of mass coloured by the stability margin. Dragging empty space
// orbits, the wheel zooms, 1/2/3 show the front, side and top; a foot can be picked and dragged
// (Shift: up and down) or moved by the keys. The view only asks for feet to move: its owner
// decides through the model's IK and sets the joints.

#include <QWidget>
#include <functional>

#include "kinematics/balance.h"
#include "kinematics/robot_pose.h"
#include "kinematics/view_camera.h"

namespace tavrik {

class RobotView : public QWidget {
  Q_OBJECT
 public:
  explicit RobotView(const RobotModel& model, QWidget* parent = nullptr);

  // The pose's angles; draws it in this event-loop turn's paint.
  void ShowPose(const JointAngles& angles);
  const JointAngles& angles() const { return angles_; }
  const RobotPoints& points() const { return points_; }
  const Balance& balance() const { return balance_; }

  // -1: none.
  int selectedFoot() const { return selected_; }
  void SelectFoot(int leg);
  const Camera& camera() const { return camera_; }
  void SetCamera(const Camera& camera);

  // Everything the view shows, into any painter (the paint event, a benchmark, a picture).
  void Paint(QPainter& painter) const;

  // The user asks for foot `leg` to go to `target` (body frame).
  std::function<void(int leg, Vec3 target)> footRequested;
  // What a key press moves a foot by.
  std::function<double()> keyStep;
  // The selected foot, its position or the margin changed.
  std::function<void()> readingChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ViewProjection Projection() const;
  void PaintGround(QPainter& p, const ViewProjection& v) const;
  void PaintRobot(QPainter& p, const ViewProjection& v) const;
  void PaintCentreOfMass(QPainter& p, const ViewProjection& v) const;
  void PaintTexts(QPainter& p) const;
  void Changed();

  const RobotModel& model_;
  JointAngles angles_{};
  RobotPoints points_;
  Balance balance_;
  Camera camera_;
  int selected_ = -1;

  enum class Drag { None, Orbit, Foot };
  Drag drag_ = Drag::None;
  ScreenPoint pressed_;
  ScreenPoint last_;
  Vec3 footAtPress_;
};

// "LF foot at 11.20, 9.70, -9.80; margin 9.70" (or without a selected foot, just the margin).
QString RobotReading(const RobotView& view);

}  // namespace tavrik
