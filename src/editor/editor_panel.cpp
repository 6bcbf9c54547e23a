/*
 * Creates the editing widgets as children of the client widget and keeps plain pointers to them
 * for the accessors. Construction does all the building in one pass: the schematic first, then leg
 * groups, body controls, CoG sliders, step boxes and buttons, placed in twips from the layout
 * tables. The leg and body builders share sliders_ and boxes_ and fill them by logical servo
 * index, so callers look up either kind the same way. Wheel stepping is added by a separate call,
 * and schematic repaints are requested from outside.
 */
#include "editor/editor_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "common/fixed_thumb_scroll_bar.h"
#include "common/slider_bar.h"
#include "common/widgets.h"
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
// Ordered by offset from CoxaIndex(leg): entry 1 must describe the servo right after the coxa,
// entry 2 the one after that.
constexpr std::array<JointControls, 3> kJointControls = {
    {{"Text3", "Label14", "Coxa"}, {"Text1", "Label8", "Femur"}, {"Text2", "Label9", "Tibia"}}};

// Value boxes of the body servos, from kTorso on.
constexpr std::array<const char*, kServoCount - kTorso> kBodyBoxes = {
    "txtTorsoDEG", "txtTailDEG", "txtXHeadDEG", "txtYHeadDEG", "txtLEarDEG", "txtRearDEG"};

}  // namespace

// The client is the parent of the panel and of the widgets constructed here, so Qt deletes them
// with it and the stored pointers need no delete.
EditorPanel::EditorPanel(const SchematicModel& model, QWidget* client) : QObject(client) {
  // The schematic lies under every control of the region.
  view_ = new SchematicView(model, client);
  for (int leg = 0; leg < kLegCount; ++leg) BuildLegGroup(client, leg);
  BuildBodyControls(client);
  BuildCog(client);
  BuildStepBoxes(client);
  BuildCommands(client);
  // Sliders take the focus like any control, so the keyboard (and a screen reader) can move them.
  for (QScrollBar* slider : sliders_) slider->setFocusPolicy(Qt::StrongFocus);
  // The CoG sliders are held outside sliders_ and need their own pass. Both loops come after the
  // Build calls because they dereference pointers set there.
  for (QScrollBar* slider : {hCoG_, vCoG_}) slider->setFocusPolicy(Qt::StrongFocus);
}

void EditorPanel::BuildLegGroup(QWidget* client, int leg) {
  const TwipsRect group = el::kLegGroups[leg];
  // A joint row is slider, gap, box: the slider takes what is left of the group's width, and the
  // box ends flush with the group's right edge.
  const int sliderWidth = group.width - el::kBoxWidth - el::kBoxGap;
  for (int joint = 0; joint < 3; ++joint) {
    // The three joints of a leg have consecutive logical indices: with a coxa at 3, the tibia
    // (joint 2) lands in slot 5.
    const int i = CoxaIndex(leg) + joint;
    const int top = group.top + joint * el::kJointPitch;
    auto* slider = new FixedThumbScrollBar(Qt::Horizontal, client);
    NameControl(slider, kServos[i].slider, kServos[i].name);
    PlaceTwips(slider, {group.left, top + el::kJointSliderTop, sliderWidth, el::kSliderThickness});
    auto* box = new QLineEdit("0", client);
    NameControl(box, ArrayName(kJointControls[joint].box, leg), QString(kServos[i].name) + " value");
    PlaceTwips(box, {group.left + group.width - el::kBoxWidth, top + el::kJointBoxTop, el::kBoxWidth, el::kBoxHeight});
    QLabel* label = AddCaption(client, kJointControls[joint].caption, slider,
                               {group.left, top, sliderWidth, el::kJointCaptionHeight});
    NameControl(label, ArrayName(kJointControls[joint].label, leg), kJointControls[joint].caption);
    sliders_[i] = slider;
    boxes_[i] = box;
  }
  // A name starting further right than the RF panel's left edge, 2010 twips, is right-aligned; one
  // at exactly 2010 is left-aligned.
  const bool rightSide = el::kLegNameRects[leg].left > kLegPanels[RF].left;
  AddCaption(client, kLegNames[leg], nullptr, el::kLegNameRects[leg],
             (rightSide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void EditorPanel::BuildBodyControls(QWidget* client) {
  for (const el::BodyControl& c : el::kBodyControls) {
    // The longer side of the layout rectangle sets the direction; a square one comes out vertical.
    const Qt::Orientation orientation = c.slider.width > c.slider.height ? Qt::Horizontal : Qt::Vertical;
    auto* slider = new FixedThumbScrollBar(orientation, client);
    NameControl(slider, kServos[c.logical].slider, kServos[c.logical].name);
    slider->setToolTip(kServos[c.logical].name);
    PlaceTwips(slider, c.slider);
    auto* box = new QLineEdit("0", client);
    // kBodyBoxes starts at kTorso, so each logical index in the layout table must be kTorso or
    // higher.
    NameControl(box, kBodyBoxes[c.logical - kTorso], QString(kServos[c.logical].name) + " value");
    PlaceTwips(box, c.box);
    // A null caption means no text is placed; the slider's tooltip still names the servo.
    if (c.caption != nullptr) AddCaption(client, c.caption, slider, c.captionRect, Qt::AlignCenter);
    sliders_[c.logical] = slider;
    boxes_[c.logical] = box;
  }
  // The sign conventions, where a person needs them.
  boxes_[kYHead]->setToolTip("<0 vers le haut");
  boxes_[kTorso]->setToolTip("<0 ----> -\\/---");
}

void EditorPanel::BuildCog(QWidget* client) {
  pDraw_ = new DrawingPad(client);
  PlaceTwips(pDraw_, el::kPad);
  AddCaption(client, "COG", pDraw_, el::kCogCaption);
  hCoG_ = new SliderBar(Qt::Horizontal, client);
  NameControl(hCoG_, "hCoG", "COG coxa");
  PlaceTwips(hCoG_, el::kHCoG);
  vCoG_ = new SliderBar(Qt::Vertical, client);
  NameControl(vCoG_, "vCoG", "COG femur");
  PlaceTwips(vCoG_, el::kVCoG);
}

void EditorPanel::BuildStepBoxes(QWidget* client) {
  txtStepDeg_ = new QLineEdit(client);
  NameControl(txtStepDeg_, "txtStepDeg", "Step Value");
  PlaceTwips(txtStepDeg_, el::kStepBox);
  AddCaption(client, "Step Value :", txtStepDeg_, el::kStepCaption);
  txtScroll_ = new QLineEdit(client);
  NameControl(txtScroll_, "txtScroll", "Scroll Step Value");
  PlaceTwips(txtScroll_, el::kScrollBox);
  AddCaption(client, "Scroll Step Value :", txtScroll_, el::kScrollCaption);
}

void EditorPanel::BuildCommands(QWidget* client) {
  // Button numbers count from 1, the tables and commands_ from 0: Command3 is built from entry 2
  // and found again by Command(3).
  for (int n = 1; n <= kEditCommandCount; ++n) {
    const EditCommand& command = kEditCommands[n - 1];
    QPushButton* button = AddButton(client, command.caption, QString("Command%1").arg(n), command.caption);
    const auto [row, column] = el::kCommandCells[n - 1];
    const TwipsRect first = el::kFirstButton;
    // Cells are offsets from the first button: row 1, column 2 lies one vertical pitch down and
    // two horizontal pitches to the right, at the same size.
    PlaceTwips(button, {first.left + column * el::kButtonPitchX, first.top + row * el::kButtonPitchY, first.width,
                        first.height});
    commands_[n - 1] = button;
  }
}

void EditorPanel::InstallWheelHooks() {
  // One stepper serves all the pose sliders and belongs to the panel. The CoG sliders are not in
  // sliders_, so they keep their own wheel handling.
  auto* wheel = new WheelStepper(this);
  for (QScrollBar* slider : sliders_) wheel->Watch(slider);
}

// update() only schedules a paint, so several model changes made before control returns to the
// event loop end in one redraw.
void EditorPanel::UpdateSchematic() { view_->update(); }

}  // namespace tavrik
