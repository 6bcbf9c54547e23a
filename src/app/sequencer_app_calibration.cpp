// The controller's side of the calibration window: applying a calibration and moving one servo
// while it is tuned.

#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/sequencer_app.h"
#include "servo/calibration_file.h"
#include "servo/calibration_rules.h"
#include "servo/ssc_commands.h"

namespace tavrik {

void SequencerApp::ApplyCalibration(const Calibration& calibration) {
  for (int i = 0; i < kServoCount; ++i) {
    if (RowIsUsable(CheckCalibrationRow(RowOf(calibration.servo[i])))) calibration_.servo[i] = calibration.servo[i];
  }
  CalculatePwmDegFactor();
  // Ranges always contain 0, so the order of the two ends does not matter; a value clamped by
  // the new range runs the slider's change handling, whose pose changes go out once, whole.
  ++poseBatches_;
  for (int i = 0; i < kServoCount; ++i) {
    poseSliders_.SetMinimum(i, calibration_.servo[i].Min);
    poseSliders_.SetMaximum(i, calibration_.servo[i].Max);
    ShowSlider(PoseSliderId(i));
  }
  --poseBatches_;
  CalculateAllPWM();
  PoseChanged();  // the new pulses reach the robot with "Live"
}

void SequencerApp::TestServoPulse(int logical, int pulse) {
  if (!link_->IsOpen() || kServos[logical].channel == kNoChannel) return;
  servoTested_[logical] = true;
  const auto wire = WirePulse(logical, static_cast<int16_t>(std::clamp(pulse, kPulseLowest, kPulseHighest)));
  link_->live().Submit(LiveCommand{ServoMoveCommand({{logical, wire}}, settings_.SSCtime), settings_.SSCtime});
}

void SequencerApp::EndServoTests() {
  const auto tested = std::exchange(servoTested_, {});
  if (tested == decltype(tested){}) return;
  if (checked(Check::ckLive)) {
    // The whole pose, which must not be replaced in the live sender by a part of it.
    PoseChanged();
    return;
  }
  std::vector<ServoPulse> back;
  CalculateAllPWM();
  for (int i = 0; i < kServoCount; ++i) {
    if (tested[i]) back.push_back({i, pwm_.pwm[i]});
  }
  if (back.empty() || !link_->IsOpen()) return;
  link_->live().Submit(LiveCommand{ServoMoveCommand(back, settings_.SSCtime), settings_.SSCtime});
}

namespace {
const QString kCalibrationFilter = QStringLiteral("Calibration (*.ini)|*.ini|All Files (*)|*");
}  // namespace

bool SequencerApp::SaveCalibrationAs(const Calibration& calibration, QWidget* owner) {
  OSDialog::Options save = DialogOptions("Save Calibration As...", kCalibrationFilter);
  save.owner = owner;
  save.defaultExt = "ini";
  save.overwritePrompt = true;
  QString fileName;
  Dialog().ShowSave(fileName, save);
  if (fileName.isEmpty()) {
    dialog_.reset();
    return false;
  }
  // Another robot's whole settings file may be chosen: only the section changes.
  std::optional<IniText> ini = LoadIniFile(fileName);
  if (ini) WriteCalibration(*ini, calibration);
  if (!ini || !SaveIniFile(fileName, *ini)) {
    platform_.ShowError(owner, QStringLiteral("Cannot save the calibration in %1.").arg(QFileInfo(fileName).fileName()));
    return false;
  }
  return true;
}

std::optional<Calibration> SequencerApp::LoadCalibrationFrom(QWidget* owner) {
  OSDialog::Options open = DialogOptions("Load Calibration...", kCalibrationFilter);
  open.owner = owner;
  open.fileMustExist = true;
  QString fileName;
  Dialog().ShowOpen(fileName, open);
  if (fileName.isEmpty()) {
    dialog_.reset();
    return std::nullopt;
  }
  const QString name = QFileInfo(fileName).fileName();
  const std::optional<IniText> ini = QFileInfo(fileName).isFile() ? LoadIniFile(fileName) : std::nullopt;
  if (!ini) {
    platform_.ShowError(owner, QStringLiteral("Cannot read %1.").arg(name));
    return std::nullopt;
  }
  if (!HasCalibration(*ini)) {
    platform_.ShowError(owner, QStringLiteral("%1 holds no [Calibration] section.").arg(name));
    return std::nullopt;
  }
  return ReadCalibration(*ini);
}

}  // namespace tavrik
