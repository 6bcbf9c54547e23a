#pragma once
// Tools > 3D View: the robot view with a status bar that reads the selected foot and the margin,
// and says why a foot could not go where it was asked. A foot asked somewhere goes through the
// model's IK; the leg's joints then move as if their sliders were moved.

#include <QWidget>
#include <array>
#include <functional>

#include "kinematics/robot_model.h"
#include "kinematics/vec3.h"
#include "servo/pose.h"

class QLabel;
class QStatusBar;

namespace tavrik {

class RobotView;

class RobotWindow : public QWidget {
  Q_OBJECT
 public:
  explicit RobotWindow(const RobotModel& model, QWidget* parent = nullptr);

  void ShowPose(const Pose& pose);
  // The robot changed (the leg lengths): the next pose shown is drawn with it.
  void SetModel(const RobotModel& model) { model_ = model; }
  RobotView& view() const { return *view_; }
  QStatusBar* statusBar() const { return statusBar_; }
  QLabel* reading() const { return reading_; }

  // Sets the pose sliders of a leg's coxa, femur and tibia to whole degrees, together.
  std::function<void(int leg, const std::array<int, 3>& degrees)> setLeg;
  // The main window's "Step Value": what a key moves a foot by, in leg-length units.
  std::function<int()> stepValue;

  // Puts a foot at a target of the body frame, or says in the status bar why not.
  void PlaceFoot(int leg, Vec3 target);

 private:
  RobotModel model_;
  RobotView* view_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* reading_ = nullptr;
};

}  // namespace tavrik
