// The controller's playback: the start and end step sliders, Play, and the controller as the step
// player's host.

#include "app/sequencer_app.h"

namespace tavrik {

namespace {
constexpr int kStatusMs = 10000;
}  // namespace

void SequencerApp::Play() {
  if (CurrentStepCount(store()) == 0) {
    if (view_ != nullptr) view_->ShowStatus(QStringLiteral("Nothing to play: the sequence has no steps."), kStatusMs);
    return;
  }
  bool loop = checked(Check::ckLoop);
  bool run = checked(Check::ckExec);
  bool reverse = checked(Check::ckReverse);
  PlayingStep(store().CurStep, endStep_, loop, run, reverse);
}

void SequencerApp::PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun, bool& bReverse,
                               std::optional<double> loopCount) {
  // A sending playback takes the link; live sending resumes after it. One that only shows
  // (a row click) moves a live robot to the step shown, once the whole step is applied.
  if (bRun) {
    link_->live().Clear();
    link_->live().Hold();
  }
  ++poseBatches_;
  player_->PlayingStep(fromStep, SeqTo, bLoop, bRun, bReverse, loopCount);
  --poseBatches_;
  if (bRun) {
    link_->live().Release();
  } else {
    PoseChanged();
  }
}

// Each handler settles its slider first; a correction runs the handler once more, nested, and
// both end showing the settled value.
void SequencerApp::HScroll5_Change() {
  const SliderModel& start = slider(Slider::HScroll5);
  const int target = StartSliderTarget(CurrentStepCount(store()), start.minimum, start.maximum);
  if (start.value != target) SetSlider(Slider::HScroll5, target);
  SetText(Text::txtStartStep, QString::number(slider(Slider::HScroll5).value));
}

void SequencerApp::HScroll8_Change() {
  const int target = EndSliderTarget(slider(Slider::HScroll8).value, CurrentStepCount(store()));
  if (slider(Slider::HScroll8).value != target) SetSlider(Slider::HScroll8, target);
  SetText(Text::txtEndStep, QString::number(slider(Slider::HScroll8).value));
  endStep_ = static_cast<int16_t>(slider(Slider::HScroll8).value);
}

bool SequencerApp::SetSlider(int logicalIndex, int value) {
  // Setting the slider would clamp silently; a value outside the range ends the playback instead.
  if (!poseSliders_[logicalIndex].Contains(value)) return false;
  poseSliders_.SetValue(logicalIndex, value);
  return true;
}

void SequencerApp::StepShown(int position) {
  if (view_ != nullptr) view_->ShowPlayedStep(position);
}

PulseOutputs SequencerApp::PulsesOf(const Pose& pose) { return tavrik::CalculateAllPWM(pose, calibration_); }

void SequencerApp::SendCommand(const std::string& command, int moveTimeMs) {
  sscCommand_ = command;
  link_->Send(sscCommand_, moveTimeMs);
}

// A closed link paces a playback on screen at the rate it would have.
qint64 SequencerApp::WireBaudRate() { return link_->IsOpen() ? link_->serial().BaudRate() : settings_.BaudRate; }

void SequencerApp::ShowNow() {
  if (view_ != nullptr) view_->PaintNow();
}

}  // namespace tavrik
