/*
 * Hosts the 3D view above a status bar and joins them with callbacks: the view reports a new
 * reading or asks for a foot target, and IK turns the target into three joint angles. These go out
 * through setLeg and not into the view, which is redrawn from the pose given to ShowPose.
 */
#include "tools/robot_window.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets.h"
#include "common/window_keys.h"
#include "kinematics/leg_reach.h"
#include "kinematics/robot_pose.h"
#include "tools/robot_view.h"

namespace tavrik {

namespace {
constexpr int kRefusalMilliseconds = 6000;
}

RobotWindow::RobotWindow(const RobotModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName("fRobot3D");
  setWindowTitle("3D View");
  setWindowFlag(Qt::Window);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  view_ = new RobotView(model_, this);
  layout->addWidget(view_, 1);
  statusBar_ = new QStatusBar(this);
  NameControl(statusBar_, "robotStatus", "3D View messages");
  statusBar_->setSizeGripEnabled(false);
  reading_ = new QLabel(statusBar_);
  NameControl(reading_, "robotReading", "Selected foot and margin");
  statusBar_->addPermanentWidget(reading_);
  layout->addWidget(statusBar_);
  resize(800, 600);

  view_->readingChanged = [this] { reading_->setText(RobotReading(*view_)); };
  // Run once by hand so that the label has a text before the view first reports a change.
  view_->readingChanged();
  view_->keyStep = [this] { return stepValue ? static_cast<double>(stepValue()) : 1.0; };
  view_->footRequested = [this](int leg, Vec3 target) { PlaceFoot(leg, target); };
  CloseOnEscape(this);
}

void RobotWindow::ShowPose(const Pose& pose) { view_->ShowPose(PoseJointAngles(pose)); }

void RobotWindow::PlaceFoot(int leg, Vec3 target) {
  const LegReach r = ReachFoot(model_, leg, view_->angles()[kTorso], target);
  if (!r.angles) {
    // A refusal that already begins with the leg's name is shown as it is, so the name does not
    // appear twice.
    const QString why = r.refusal.startsWith(kLegNames[leg]) ? r.refusal : QString("%1 foot %2").arg(kLegNames[leg], r.refusal);
    statusBar_->showMessage(why, kRefusalMilliseconds);
    return;
  }
  statusBar_->clearMessage();
  if (!setLeg) return;
  std::array<int, 3> degrees{};
  // Rounds to the nearest degree, where a bare cast would cut 12.9 to 12.
  for (int j = 0; j < 3; ++j) degrees[j] = static_cast<int>(std::lround((*r.angles)[j]));
  setLeg(leg, degrees);
}

}  // namespace tavrik
