// The controller's pose editor: the pose sliders and their value boxes, the CoG sliders, the
// arrow and page step boxes, the edit buttons and the schematic.

#include "app/sequencer_app.h"
#include <algorithm>
#include <optional>

#include "common/conversions.h"
#include "playback/demo.h"
#include "servo/serial_link.h"

namespace tavrik {

namespace {
QString Number(long long value) { return QString::fromStdString(IntToText(value)); }
}  // namespace

void SequencerApp::ShowStepSettings() {
  // A loaded value outside 1..32767 becomes 1 first.
  settings_.StepDEG = UsableStep(settings_.StepDEG);
  settings_.ScrollDEG = UsableStep(settings_.ScrollDEG);
  SetText(Text::txtStepDeg, Number(settings_.StepDEG));
  SetText(Text::txtScroll, Number(settings_.ScrollDEG));
}

// Ranges (Max before Min) from the calibration, page steps and values 0 of one leg, and the page
// steps of the vertical body sliders. The arrow step stays 1 until the step box is first left.
void SequencerApp::SetUpLegSliders(int leg) {
  for (int i : {FemurIndex(leg), TibiaIndex(leg), CoxaIndex(leg)}) {
    const ServoCalibration& limits = calibration_.servo[i];
    poseSliders_.SetMaximum(i, limits.Max);
    poseSliders_.SetMinimum(i, limits.Min);
  }
  for (int i : {FemurIndex(leg), TibiaIndex(leg), CoxaIndex(leg), kYHead, kLEar, kREar, kTorso, kTail}) {
    SetSliderSteps(PoseSliderId(i), poseSliders_[i].singleStep, settings_.ScrollDEG);
  }
  for (int i : {FemurIndex(leg), TibiaIndex(leg), CoxaIndex(leg)}) poseSliders_.SetValue(i, 0);
}

void SequencerApp::SetUpBodySliders() {
  const auto& servo = calibration_.servo;
  for (int i : {kTorso, kTail}) {
    poseSliders_.SetMaximum(i, servo[i].Max);
    poseSliders_.SetMinimum(i, servo[i].Min);
  }
  for (int i : {kYHead, kLEar, kREar, kTorso, kTail}) poseSliders_.SetValue(i, 0);
  for (int i : {kYHead, kLEar, kREar}) {
    poseSliders_.SetMaximum(i, servo[i].Max);
    poseSliders_.SetMinimum(i, servo[i].Min);
  }
  SetSliderSteps(PoseSliderId(kXHead), poseSliders_[kXHead].singleStep, 1);
  poseSliders_.SetMaximum(kXHead, servo[kXHead].Max);
  poseSliders_.SetMinimum(kXHead, servo[kXHead].Min);
  poseSliders_.SetValue(kXHead, 0);
  for (int i = 0; i < kServoCount; ++i) ShowSlider(PoseSliderId(i));
}

// The pose variable already holds the slider's whole degree.
void SequencerApp::PoseSlider_Change(int logical) {
  const int value = poseSliders_.Value(logical);
  const ServoFact& servo = kServos[logical];
  if (servo.IsLegJoint()) {
    curLeg_ = static_cast<int16_t>(servo.leg);
    SetText(ValueBoxId(logical), Number(value));
    DrawLeg(curLeg_);
    return;
  }
  SetText(ValueBoxId(logical), QString::fromStdString(FloatToText(pose_.at(logical))));
  switch (servo.kind) {
    case JointKind::Torso:
    case JointKind::Tail: DrawLeg(curLeg_); break;
    case JointKind::XHead: DrawHead(pose_.XHeadAngle); break;
    case JointKind::YHead: DrawHead(pose_.YHeadAngle); break;
    default: break;  // the ears are not drawn
  }
}

void SequencerApp::CogToTargets(int v, int firstJoint) {
  ++poseBatches_;
  for (int leg = 0; leg < kLegCount; ++leg) {
    const int target = 3 * leg + firstJoint;
    poseSliders_.SetValue(target, CogTarget(v, leg, poseSliders_[target].minimum, poseSliders_[target].maximum));
  }
  --poseBatches_;
  PoseChanged();
}

void SequencerApp::StepBoxLeft(Text box) {
  const bool arrow = box == Text::txtStepDeg;
  const int16_t current = arrow ? settings_.StepDEG : settings_.ScrollDEG;
  // An empty box, or one that gives no usable step, gets the current value back.
  const QString& typed = text(box);
  const std::optional<int16_t> step = typed.isEmpty() ? std::nullopt : StepFromText(typed.toStdString());
  if (!step) {
    SetText(box, Number(current));
    return;
  }
  (arrow ? settings_.StepDEG : settings_.ScrollDEG) = *step;
  // Only the leg sliders follow; the body sliders keep their start-up steps.
  for (int leg = 0; leg < kLegCount; ++leg) {
    for (int i : {TibiaIndex(leg), CoxaIndex(leg), FemurIndex(leg)}) {
      const SliderModel& s = poseSliders_[i];
      SetSliderSteps(PoseSliderId(i), arrow ? *step : s.singleStep, arrow ? s.pageStep : *step);
    }
  }
}

void SequencerApp::SetLegJoints(int leg, const std::array<int, 3>& degrees) {
  ++poseBatches_;
  for (int j = 0; j < 3; ++j) poseSliders_.SetValue(CoxaIndex(leg) + j, degrees[j]);
  --poseBatches_;
  PoseChanged();
}

void SequencerApp::ValueBoxLeft(int logical) {
  const std::optional<double> typed = LeadingNumberIfAny(text(ValueBoxId(logical)).toStdString());
  const SliderModel& slider = poseSliders_[logical];
  const int before = slider.value;
  if (typed) {
    const double whole = std::clamp(RoundHalfEven(*typed), static_cast<double>(slider.minimum),
                                    static_cast<double>(slider.maximum));
    poseSliders_.SetValue(logical, static_cast<int>(whole));
  }
  // Unchanged (or no number): the box and the drawing show the slider again.
  if (poseSliders_.Value(logical) == before) PoseSlider_Change(logical);
}

void SequencerApp::EditCommand(int number) {
  if (number == 12) {
    RunDemo(*this, store(), platform_, DialogOwner());
    return;
  }
  ++poseBatches_;
  RunEditCommand(number, pose_, *this);
  --poseBatches_;
  PoseChanged();  // whole, and also where only variables changed
}

void SequencerApp::PadDrawnByMouse() {
  // With the link open, pending events get their turn after each drawn move.
  if (link_->IsOpen()) platform_.DoEvents();
}

// The value boxes, not the sliders: a number typed into a box is drawn until its slider next changes.
void SequencerApp::DrawLeg(int p) {
  const double femur = LeadingNumber(text(ValueBoxId(FemurIndex(p))).toStdString());
  const double tibia = LeadingNumber(text(ValueBoxId(TibiaIndex(p))).toStdString());
  tavrik::DrawLeg(schematic_, anchors_, drawLengths_, p, femur, tibia, pose_.TorsoAngle, pose_.TailAngle);
  if (view_ != nullptr) view_->ShowSchematic();
}

void SequencerApp::DrawHead(float angle) {
  tavrik::DrawHead(schematic_, angle);
  if (view_ != nullptr) view_->ShowSchematic();
}

}  // namespace tavrik
