#pragma once
// Tools > Gait...: the parameters of a walking cycle, a preview that walks it in 3D at the pace
// Play will, and "Create", which hands the cycle to the program as a new sequence. Every change
// of a parameter generates the cycle again; "Create" waits until the parameters give one.

#include <QWidget>
#include <functional>

#include "kinematics/gait.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTimer;

namespace tavrik {

class RobotView;

class GaitWindow : public QWidget {
  Q_OBJECT
 public:
  explicit GaitWindow(const RobotModel& model, QWidget* parent = nullptr);

  // Adds the cycle to the program's store; false when it could not (the program said why).
  std::function<bool(const GaitParameters&, const GaitCycle&)> create;
  // How long the program gives each step: the preview's pace.
  std::function<int()> stepMilliseconds;
  // The robot as it is now: the leg lengths may change while the window is open.
  std::function<RobotModel()> robotModel;

  GaitParameters parameters() const;
  void SetParameters(const GaitParameters& parameters);
  const GaitCycle& cycle() const { return cycle_; }
  // The sample the preview shows (0-based).
  int previewSample() const { return sample_; }
  RobotView& preview() const { return *preview_; }
  QPushButton* createButton() const { return create_; }
  QLabel* result() const { return result_; }
  QStatusBar* statusBar() const { return statusBar_; }

  void Create();
  // Generates the cycle again when the robot changed since (the leg lengths).
  void FollowRobot();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void KindChosen();
  void Generate();
  void ShowSample(int sample);
  void NextSample();
  int StepInterval() const;

  RobotModel model_;
  GaitCycle cycle_;
  int sample_ = 0;
  bool filling_ = false;

  QComboBox* kind_ = nullptr;
  QDoubleSpinBox* stride_ = nullptr;
  QDoubleSpinBox* turn_ = nullptr;
  QDoubleSpinBox* lift_ = nullptr;
  QDoubleSpinBox* height_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  QSpinBox* samples_ = nullptr;
  QDoubleSpinBox* margin_ = nullptr;
  QLabel* result_ = nullptr;
  QPushButton* create_ = nullptr;
  RobotView* preview_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace tavrik
