/*
 * Turns the parameter boxes into a walking cycle and plays it in the preview. A change of a box
 * ends in Generate, which stores the result in cycle_ and, in a visible window, starts the timer;
 * each tick has NextSample show the next pose, round and round. An empty cycle_.poses means the
 * parameters give no cycle, and this is checked before a pose is shown or handed on. filling_
 * holds Generate back while SetParameters writes several boxes. The callbacks robotModel and
 * stepMilliseconds may be unset, and without create the button does nothing.
 */
#include "tools/gait_window.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets.h"
#include "common/window_keys.h"
#include "kinematics/robot_pose.h"
#include "tools/robot_view.h"

namespace tavrik {

namespace {

constexpr int kFastestFrameMs = 20;
constexpr int kDefaultStepMs = 100;
const QString kUnits = QStringLiteral(" units");

struct Range {
  double minimum, maximum, step;
};

QDoubleSpinBox* NumberBox(QWidget* parent, const QString& name, const QString& spoken, Range range,
                          const QString& suffix, const QString& tip) {
  auto* box = new QDoubleSpinBox(parent);
  NameControl(box, name, spoken);
  box->setRange(range.minimum, range.maximum);
  box->setSingleStep(range.step);
  box->setDecimals(2);
  box->setSuffix(suffix);
  box->setToolTip(tip);
  box->setKeyboardTracking(false);  // a number half typed is not a cycle to generate
  return box;
}

}  // namespace

GaitWindow::GaitWindow(const RobotModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName("fGait");
  setWindowTitle("Gait");
  // Keeps this a window of its own although it may have a parent, which would otherwise embed it.
  setWindowFlag(Qt::Window);

  kind_ = new QComboBox(this);
  NameControl(kind_, "cbGaitKind", "Gait");
  // The order counts: parameters, SetParameters and KindChosen take index 0 for creep and the
  // other for trot.
  kind_->addItems({"creep", "trot"});
  kind_->setToolTip("creep: one leg in the air at a time, the body shifting to keep its balance; trot: the diagonal "
                    "pairs in turn. Choosing one loads the parameters that work for it.");
  stride_ = NumberBox(this, "spnStride", "Stride", {-20, 20, 0.5}, kUnits,
                      "How far the body travels per cycle; negative walks backward");
  turn_ = NumberBox(this, "spnTurn", "Turn", {-90, 90, 5}, QStringLiteral(" °"),
                    "How far the body turns per cycle; positive turns left");
  lift_ = NumberBox(this, "spnLift", "Lift", {0.25, 10, 0.25}, kUnits, "How high a swinging foot rises");
  height_ = NumberBox(this, "spnHeight", "Body height", {0.5, 20, 0.5}, kUnits, "From the ground to the body's middle");
  width_ = NumberBox(this, "spnWidth", "Stance width", {-5, 10, 0.5}, kUnits,
                     "How far the feet stand out sideways beyond the coxa");
  samples_ = new QSpinBox(this);
  NameControl(samples_, "spnSamples", "Steps per cycle");
  samples_->setRange(4, 1000);
  samples_->setSuffix(" steps");
  samples_->setToolTip("The steps of the sequence: more is smoother and slower at the same move time");
  samples_->setKeyboardTracking(false);
  margin_ = NumberBox(this, "spnMargin", "Margin", {-5, 10, 0.1}, kUnits,
                      "creep: how far inside the feet on the ground the centre of mass must stay");

  auto* form = new QFormLayout;
  form->addRow("&Gait:", kind_);
  form->addRow("&Stride:", stride_);
  form->addRow("&Turn:", turn_);
  form->addRow("&Lift:", lift_);
  form->addRow("Body &height:", height_);
  form->addRow("Stance &width:", width_);
  form->addRow("Ste&ps per cycle:", samples_);
  form->addRow("&Margin:", margin_);

  result_ = new QLabel(this);
  NameControl(result_, "lblGaitResult", "Generated cycle");
  result_->setWordWrap(true);
  result_->setMinimumWidth(240);
  create_ = AddButton(this, "&Create", "cmdCreate", "Create a sequence of this cycle");
  create_->setToolTip("Adds the cycle as a new sequence at the end of the file (Undo takes it back)");
  connect(create_, &QPushButton::clicked, this, &GaitWindow::Create);

  auto* side = new QVBoxLayout;
  side->addLayout(form);
  side->addWidget(result_);
  side->addStretch(1);
  side->addWidget(create_);

  preview_ = new RobotView(model_, this);
  preview_->setMinimumSize(360, 300);
  preview_->setAccessibleName("Preview of the cycle");
  auto* row = new QHBoxLayout;
  row->addLayout(side);
  row->addWidget(preview_, 1);

  statusBar_ = new QStatusBar(this);
  NameControl(statusBar_, "gaitStatus", "Gait messages");
  statusBar_->setSizeGripEnabled(false);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(row, 1);
  outer->addWidget(statusBar_);
  resize(900, 520);

  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &GaitWindow::NextSample);
  connect(kind_, &QComboBox::currentIndexChanged, this, &GaitWindow::KindChosen);
  for (QDoubleSpinBox* box : {stride_, turn_, lift_, height_, width_, margin_}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, &GaitWindow::Generate);
  }
  connect(samples_, &QSpinBox::valueChanged, this, &GaitWindow::Generate);
  // Comes last because it runs Generate, which needs the label, preview and timer. The window is
  // not visible yet, so the timer waits for showEvent.
  SetParameters(DefaultGait(GaitKind::Creep));
  CloseOnEscape(this);
}

GaitParameters GaitWindow::parameters() const {
  GaitParameters p;
  p.kind = kind_->currentIndex() == 0 ? GaitKind::Creep : GaitKind::Trot;
  p.stride = stride_->value();
  p.turn = turn_->value();
  p.lift = lift_->value();
  p.height = height_->value();
  p.width = width_->value();
  p.samples = samples_->value();
  p.margin = margin_->value();
  return p;
}

// Writes the boxes under filling_, so that they yield one cycle at the end instead of one per
// changed box from a mix of old and new numbers. The boxes clamp to their ranges, so parameters()
// may afterwards differ from p.
void GaitWindow::SetParameters(const GaitParameters& p) {
  filling_ = true;
  kind_->setCurrentIndex(p.kind == GaitKind::Creep ? 0 : 1);
  stride_->setValue(p.stride);
  turn_->setValue(p.turn);
  lift_->setValue(p.lift);
  height_->setValue(p.height);
  width_->setValue(p.width);
  samples_->setValue(p.samples);
  margin_->setValue(p.margin);
  filling_ = false;
  Generate();
}

void GaitWindow::KindChosen() {
  // Without this, setCurrentIndex inside SetParameters would start a second, nested SetParameters
  // with the defaults, which would clear filling_ too early.
  if (filling_) return;
  SetParameters(DefaultGait(kind_->currentIndex() == 0 ? GaitKind::Creep : GaitKind::Trot));
}

void GaitWindow::Generate() {
  if (filling_) return;
  // Taken anew each time, so the cycle fits the present legs and FollowRobot next compares with
  // this robot.
  if (robotModel) model_ = robotModel();
  statusBar_->clearMessage();  // it spoke of the cycle before
  const GaitParameters p = parameters();
  margin_->setEnabled(p.kind == GaitKind::Creep);
  cycle_ = GenerateGait(model_, p);
  const bool works = !cycle_.poses.empty();
  create_->setEnabled(works);
  if (!works) {
    // The preview keeps the last pose shown; with the poses gone there is none to step to.
    timer_->stop();
    result_->setStyleSheet("color: #b00020");
    result_->setText(cycle_.error);
    return;
  }
  result_->setStyleSheet(QString());
  QString text = QStringLiteral("%1 steps").arg(cycle_.poses.size());
  if (p.kind == GaitKind::Creep) text += QStringLiteral(", smallest margin %1").arg(cycle_.smallestMargin, 0, 'f', 2);
  result_->setText(text);
  // Back to the first pose, since sample_ may lie beyond the end of a shorter new cycle.
  ShowSample(0);
  // A hidden window leaves the start to showEvent.
  if (isVisible()) timer_->start(StepInterval());
}

// The program's step time, but at least 20 ms between poses: 5 ms becomes 20, 250 stays 250, and
// without the callback it is 100.
int GaitWindow::StepInterval() const {
  return std::max(kFastestFrameMs, stepMilliseconds ? stepMilliseconds() : kDefaultStepMs);
}

// sample must be a valid index of cycle_.poses; Generate and NextSample see to that.
void GaitWindow::ShowSample(int sample) {
  sample_ = sample;
  preview_->ShowPose(PoseJointAngles(cycle_.poses[static_cast<std::size_t>(sample)]));
}

void GaitWindow::NextSample() {
  if (cycle_.poses.empty()) return;
  ShowSample((sample_ + 1) % static_cast<int>(cycle_.poses.size()));
  timer_->setInterval(StepInterval());  // "SSC Time" may have changed meanwhile
}

void GaitWindow::Create() {
  if (cycle_.poses.empty() || !create) return;
  if (create(parameters(), cycle_)) {
    statusBar_->showMessage(QStringLiteral("Added a sequence of %1 steps: Play with Loop in the main window walks it.")
                                .arg(cycle_.poses.size()));
  }
}

void GaitWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Before the timer starts, since the legs may have changed while the window was hidden, and then
  // the poses are generated again.
  FollowRobot();
  if (!cycle_.poses.empty()) timer_->start(StepInterval());
}

void GaitWindow::changeEvent(QEvent* event) {
  // Coming back from the IK window, say, with other leg lengths.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FollowRobot();
  QWidget::changeEvent(event);
}

// Compares first, so that merely returning to the window does not restart the preview at its first
// pose.
void GaitWindow::FollowRobot() {
  if (robotModel && robotModel() != model_) Generate();
}

void GaitWindow::hideEvent(QHideEvent* event) {
  // cycle_ and sample_ are kept, so a window shown again goes on from the same pose unless the
  // robot changed.
  timer_->stop();
  QWidget::hideEvent(event);
}

}  // namespace tavrik
