#include "editor/editor_panel.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/form1.h"
#include "common/conversions.h"
#include "common/fixed_thumb_scroll_bar.h"
#include "common/widgets.h"
#include "servo/serial_link.h"
#include "editor/drawing_pad.h"
#include "editor/editor_layout.h"
#include "editor/schematic_view.h"
#include "editor/wheel_stepper.h"

namespace tavrik {

namespace el = editor_layout;

namespace {

// Per leg joint (coxa, femur, tibia): value box array, caption label array, caption.
struct JointControls {
  const char* box;
  const char* label;
  const char* caption;
};
constexpr std::array<JointControls, 3> kJointControls = {
    {{"Text3", "Label14", "Coxa"}, {"Text1", "Label8", "Femur"}, {"Text2", "Label9", "Tibia"}}};

// Value boxes of the body servos, from kTorso on.
constexpr std::array<const char*, kServoCount - kTorso> kBodyBoxes = {
    "txtTorsoDEG", "txtTailDEG", "txtXHeadDEG", "txtYHeadDEG", "txtLEarDEG", "txtRearDEG"};

constexpr std::array<const char*, kLegCount> kLegNames = {"LF", "RF", "RR", "LR"};

QLabel* Caption(QWidget* client, const QString& text, QWidget* buddy, const TwipsRect& rect,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, client);
  label->setBuddy(buddy);
  label->setAlignment(alignment);
  PlaceTwips(label, rect);
  return label;
}

QString Text(long long value) { return QString::fromStdString(IntToText(value)); }

double LeadingNumberOf(const QLineEdit* box) { return LeadingNumber(box->text().toStdString()); }

// The step a step box gives when it is left. An empty box, or one that gives no usable step, gets
// the current value back.
std::optional<int16_t> StepLeftIn(QLineEdit* box, int16_t current) {
  const QString text = box->text();
  const std::optional<int16_t> step = text.isEmpty() ? std::nullopt : StepFromText(text.toStdString());
  if (!step) box->setText(Text(current));
  return step;
}

}  // namespace

EditorPanel::EditorPanel(Form1& form, QWidget* client)
    : QObject(client), form_(form), model_(InitialSchematic()), anchors_(DefaultAnchors()) {
  // The schematic lies under every control of the region.
  view_ = new SchematicView(model_, client);
  for (int leg = 0; leg < kLegCount; ++leg) BuildLegGroup(client, leg);
  BuildBodyControls(client);
  BuildCog(client);
  BuildStepBoxes(client);
  BuildCommands(client);
  // Sliders take the focus like any control, so the keyboard (and a screen reader) can move them.
  for (QScrollBar* slider : sliders_) slider->setFocusPolicy(Qt::StrongFocus);
  for (QScrollBar* slider : {hCoG_, vCoG_}) slider->setFocusPolicy(Qt::StrongFocus);
  for (int i = 0; i < kServoCount; ++i) {
    connect(sliders_[i], &QScrollBar::valueChanged, this, [this, i] { PoseSlider_Change(i); });
  }
  wheel_ = new WheelStepper(this);
}

void EditorPanel::BuildLegGroup(QWidget* client, int leg) {
  const TwipsRect group = el::kLegGroups[leg];
  const int sliderWidth = group.width - el::kBoxWidth - el::kBoxGap;
  for (int joint = 0; joint < 3; ++joint) {
    const int i = CoxaIndex(leg) + joint;
    const int top = group.top + joint * el::kJointPitch;
    auto* slider = new FixedThumbScrollBar(Qt::Horizontal, client);
    NameControl(slider, kServos[i].slider, kServos[i].name);
    PlaceTwips(slider, {group.left, top + el::kJointSliderTop, sliderWidth, el::kSliderThickness});
    auto* box = new QLineEdit("0", client);
    NameControl(box, ArrayName(kJointControls[joint].box, leg), QString(kServos[i].name) + " value");
    PlaceTwips(box, {group.left + group.width - el::kBoxWidth, top + el::kJointBoxTop, el::kBoxWidth, el::kBoxHeight});
    QLabel* label = Caption(client, kJointControls[joint].caption, slider,
                            {group.left, top, sliderWidth, el::kJointCaptionHeight});
    NameControl(label, ArrayName(kJointControls[joint].label, leg), kJointControls[joint].caption);
    sliders_[i] = slider;
    boxes_[i] = box;
  }
  const bool rightSide = el::kLegNameRects[leg].left > kLegPanels[RF].left;
  Caption(client, kLegNames[leg], nullptr, el::kLegNameRects[leg],
          (rightSide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void EditorPanel::BuildBodyControls(QWidget* client) {
  for (const el::BodyControl& c : el::kBodyControls) {
    const Qt::Orientation orientation = c.slider.width > c.slider.height ? Qt::Horizontal : Qt::Vertical;
    auto* slider = new FixedThumbScrollBar(orientation, client);
    NameControl(slider, kServos[c.logical].slider, kServos[c.logical].name);
    slider->setToolTip(kServos[c.logical].name);
    PlaceTwips(slider, c.slider);
    auto* box = new QLineEdit("0", client);
    NameControl(box, kBodyBoxes[c.logical - kTorso], QString(kServos[c.logical].name) + " value");
    PlaceTwips(box, c.box);
    if (c.caption != nullptr) Caption(client, c.caption, slider, c.captionRect, Qt::AlignCenter);
    sliders_[c.logical] = slider;
    boxes_[c.logical] = box;
  }
  // The sign conventions, where a person needs them.
  boxes_[kYHead]->setToolTip("<0 vers le haut");
  boxes_[kTorso]->setToolTip("<0 ----> -\\/---");
}

void EditorPanel::BuildCog(QWidget* client) {
  pDraw_ = new DrawingPad(client);
  // With the link open, pending events get their turn after each drawn move.
  connect(pDraw_, &DrawingPad::drawnByMouse, this, [this] {
    if (form_.link().IsOpen()) form_.platform().DoEvents();
  });
  PlaceTwips(pDraw_, el::kPad);
  Caption(client, "COG", pDraw_, el::kCogCaption);

  hCoG_ = new SliderBar(Qt::Horizontal, client);
  NameControl(hCoG_, "hCoG", "COG coxa");
  hCoG_->setRange(-45, 45);
  PlaceTwips(hCoG_, el::kHCoG);
  vCoG_ = new SliderBar(Qt::Vertical, client);
  NameControl(vCoG_, "vCoG", "COG femur");
  vCoG_->setRange(-90, 90);
  PlaceTwips(vCoG_, el::kVCoG);
  for (QScrollBar* cog : {hCoG_, vCoG_}) {
    cog->setSingleStep(1);
    cog->setPageStep(1);
    cog->setValue(0);
  }
  connect(hCoG_, &QScrollBar::valueChanged, this, &EditorPanel::hCoG_Change);
  connect(vCoG_, &QScrollBar::valueChanged, this, &EditorPanel::vCoG_Change);
}

void EditorPanel::BuildStepBoxes(QWidget* client) {
  txtStepDeg_ = new QLineEdit(client);
  NameControl(txtStepDeg_, "txtStepDeg", "Step Value");
  PlaceTwips(txtStepDeg_, el::kStepBox);
  Caption(client, "Step Value :", txtStepDeg_, el::kStepCaption);
  txtScroll_ = new QLineEdit(client);
  NameControl(txtScroll_, "txtScroll", "Scroll Step Value");
  PlaceTwips(txtScroll_, el::kScrollBox);
  Caption(client, "Scroll Step Value :", txtScroll_, el::kScrollCaption);
  txtStepDeg_->installEventFilter(this);
  txtScroll_->installEventFilter(this);
}

void EditorPanel::BuildCommands(QWidget* client) {
  for (int n = 1; n <= kEditCommandCount; ++n) {
    const EditCommand& command = kEditCommands[n - 1];
    auto* button = new QPushButton(command.caption, client);
    NameControl(button, QString("Command%1").arg(n), command.caption);
    button->setAutoDefault(false);
    const auto [row, column] = el::kCommandCells[n - 1];
    const TwipsRect first = el::kFirstButton;
    PlaceTwips(button, {first.left + column * el::kButtonPitchX, first.top + row * el::kButtonPitchY, first.width,
                        first.height});
    if (command.kind != EditKind::Demo) {
      connect(button, &QPushButton::clicked, this, [this, n] { Command_Click(n); });
    }
    commands_[n - 1] = button;
  }
}

// --- Start-up ---------------------------------------------------------------------------

void EditorPanel::ShowStepSettings() {
  form_.setStepDEG(UsableStep(form_.StepDEG()));
  form_.setScrollDEG(UsableStep(form_.ScrollDEG()));
  txtStepDeg_->setText(Text(form_.StepDEG()));
  txtScroll_->setText(Text(form_.ScrollDEG()));
}

void EditorPanel::SetUpLegSliders(int leg) {
  // The arrow step is left alone: it stays 1 until the step box is first left.
  for (int i : {FemurIndex(leg), TibiaIndex(leg), CoxaIndex(leg)}) {
    const ServoCalibration& limits = form_.calibration().servo[i];
    sliders_[i]->setMaximum(limits.Max);
    sliders_[i]->setMinimum(limits.Min);
  }
  for (int i : {FemurIndex(leg), TibiaIndex(leg), CoxaIndex(leg)}) sliders_[i]->setPageStep(form_.ScrollDEG());
  for (int i : {kYHead, kLEar, kREar, kTorso, kTail}) sliders_[i]->setPageStep(form_.ScrollDEG());
  for (int i : {FemurIndex(leg), TibiaIndex(leg), CoxaIndex(leg)}) sliders_[i]->setValue(0);
  anchors_.OffsetX[leg] = kHipAnchors[leg].x;
  anchors_.OffsetY[leg] = kHipAnchors[leg].y;
}

void EditorPanel::SetUpBodySliders() {
  const auto& servo = form_.calibration().servo;
  for (int i : {kTorso, kTail}) {
    sliders_[i]->setMaximum(servo[i].Max);
    sliders_[i]->setMinimum(servo[i].Min);
  }
  for (int i : {kYHead, kLEar, kREar, kTorso, kTail}) sliders_[i]->setValue(0);
  for (int i : {kYHead, kLEar, kREar}) {
    sliders_[i]->setMaximum(servo[i].Max);
    sliders_[i]->setMinimum(servo[i].Min);
  }
  sliders_[kXHead]->setPageStep(1);
  sliders_[kXHead]->setMaximum(servo[kXHead].Max);
  sliders_[kXHead]->setMinimum(servo[kXHead].Min);
  sliders_[kXHead]->setValue(0);
}

void EditorPanel::SetDrawLengths() { lengths_ = DrawLengths{}; }

void EditorPanel::SetBodyAnchors() {
  anchors_.OffsetX[4] = kTorsoCentre.x;
  anchors_.OffsetY[5] = kTorsoCentre.y;
  anchors_.OffsetX[6] = kTailRootX;
}

void EditorPanel::FirstDrawing() {
  for (int leg = 0; leg < kLegCount; ++leg) DrawLeg(leg);
  pDraw_->DrawPadLines(0, 0);
}

void EditorPanel::InstallWheelHooks() {
  for (int leg = 0; leg < kLegCount; ++leg) {
    for (int i : {CoxaIndex(leg), FemurIndex(leg), TibiaIndex(leg)}) wheel_->Watch(sliders_[i]);
  }
  for (int i : {kYHead, kLEar, kREar, kTorso, kTail, kXHead}) wheel_->Watch(sliders_[i]);
}

// --- Drawing ----------------------------------------------------------------------------

void EditorPanel::DrawLeg(int p) {
  // The boxes, not the sliders: a number typed into a box is drawn until its slider next changes.
  const double femur = LeadingNumberOf(boxes_[FemurIndex(p)]);
  const double tibia = LeadingNumberOf(boxes_[TibiaIndex(p)]);
  tavrik::DrawLeg(model_, anchors_, lengths_, p, femur, tibia, form_.pose().TorsoAngle, form_.pose().TailAngle);
  view_->update();
}

void EditorPanel::DrawHead(float angle) {
  tavrik::DrawHead(model_, angle);
  view_->update();
}

// --- Handlers ---------------------------------------------------------------------------

void EditorPanel::PoseSlider_Change(int logical) {
  const int value = sliders_[logical]->value();
  Pose& pose = form_.pose();
  const ServoFact& servo = kServos[logical];
  if (servo.IsLegJoint()) {
    form_.setCurLeg(static_cast<int16_t>(servo.leg));
    boxes_[logical]->setText(Text(value));
    pose.at(logical) = static_cast<float>(value);
    DrawLeg(form_.CurLeg());
    return;
  }
  pose.at(logical) = static_cast<float>(value);
  boxes_[logical]->setText(QString::fromStdString(FloatToText(pose.at(logical))));
  switch (servo.kind) {
    case JointKind::Torso:
    case JointKind::Tail:
      DrawLeg(form_.CurLeg());
      break;
    case JointKind::XHead:
      form_.DrawHead(pose.XHeadAngle);
      break;
    case JointKind::YHead:
      form_.DrawHead(pose.YHeadAngle);
      break;
    default:
      break;  // the ears are not drawn
  }
}

void EditorPanel::CogToTargets(int v, int firstJoint) {
  for (int leg = 0; leg < kLegCount; ++leg) {
    QScrollBar* target = sliders_[3 * leg + firstJoint];
    target->setValue(CogTarget(v, leg, target->minimum(), target->maximum()));
  }
}

void EditorPanel::hCoG_Change() { CogToTargets(hCoG_->value(), CoxaIndex(0)); }
void EditorPanel::vCoG_Change() { CogToTargets(vCoG_->value(), FemurIndex(0)); }

void EditorPanel::txtStepDeg_LostFocus() {
  const std::optional<int16_t> step = StepLeftIn(txtStepDeg_, form_.StepDEG());
  if (!step) return;
  form_.setStepDEG(*step);
  for (int leg = 0; leg < kLegCount; ++leg) {
    for (int i : {TibiaIndex(leg), CoxaIndex(leg), FemurIndex(leg)}) sliders_[i]->setSingleStep(*step);
  }
}

void EditorPanel::txtScroll_LostFocus() {
  const std::optional<int16_t> step = StepLeftIn(txtScroll_, form_.ScrollDEG());
  if (!step) return;
  form_.setScrollDEG(*step);
  // Only the leg sliders follow; the body sliders keep their start-up page step.
  for (int leg = 0; leg < kLegCount; ++leg) {
    for (int i : {TibiaIndex(leg), CoxaIndex(leg), FemurIndex(leg)}) sliders_[i]->setPageStep(*step);
  }
}

void EditorPanel::Command_Click(int number) { RunEditCommand(number, form_.pose(), *this); }

bool EditorPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Switching to another window or opening the box's menu is not leaving the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == txtStepDeg_) txtStepDeg_LostFocus();
      if (watched == txtScroll_) txtScroll_LostFocus();
    }
  }
  return QObject::eventFilter(watched, event);
}

int EditorPanel::Value(int logical) const { return sliders_[logical]->value(); }

void EditorPanel::SetValue(int logical, int value) { sliders_[logical]->setValue(value); }

}  // namespace tavrik
