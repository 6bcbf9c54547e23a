#include "app/sequencer_app.h"

#include "common/conversions.h"
#include "servo/calibration_file.h"
#include "servo/live_sender.h"
#include "settings/os_dialog.h"

namespace tavrik {

SequencerApp::SequencerApp(Platform& platform, QObject* parent)
    : QObject(parent),
      platform_(platform),
      schematic_(InitialSchematic()),
      anchors_(DefaultAnchors()) {
  for (int i = 0; i < kServoCount; ++i) texts_[i] = QStringLiteral("0");
  for (Text box : {Text::txtStartStep, Text::txtEndStep, Text::txtLoop}) texts_[static_cast<int>(box)] = "1";
  sliders_[static_cast<int>(Slider::hCoG)].SetRange(-45, 45);
  sliders_[static_cast<int>(Slider::vCoG)].SetRange(-90, 90);
  for (Slider cog : {Slider::hCoG, Slider::vCoG}) sliders_[static_cast<int>(cog)].pageStep = 1;
  // The step sliders reach 32767 so that they can stand on the step count of any sequence.
  for (Slider range : {Slider::HScroll5, Slider::HScroll8}) sliders_[static_cast<int>(range)].SetRange(0, 32767);
  sliders_[static_cast<int>(Slider::VScrLoop)].SetRange(0, 50);
  poseSliders_.changed = [this](int logical) {
    ShowSlider(PoseSliderId(logical));
    PoseSlider_Change(logical);
    PoseChanged();
  };
  link_ = new RobotLink(platform_, this);
  connect(link_, &RobotLink::lost, this, &SequencerApp::LinkLost);
  player_ = std::make_unique<StepPlayer>(static_cast<PlaybackHost&>(*this));
  document_.place = [this] { return Place(); };
  connect(&document_, &SequenceDocument::seqSavedChanged, this, &SequencerApp::ShowDocumentState);
  connect(&document_, &SequenceDocument::fileNameChanged, this, &SequencerApp::ShowDocumentState);
  connect(&document_, &SequenceDocument::historyChanged, this, &SequencerApp::ShowDocumentState);
  connect(&document_, &SequenceDocument::recoveryFailed, this, [this](const QString& reason) {
    if (view_ != nullptr) view_->ShowStatus(QStringLiteral("Cannot write the recovery file: ") + reason, 0);
  });
}

SequencerApp::~SequencerApp() = default;

void SequencerApp::SetView(SequencerView* view) {
  view_ = view;
  ShowAll();
}

void SequencerApp::ShowAll() {
  if (view_ == nullptr) return;
  for (int i = 0; i < kSliderCount; ++i) ShowSlider(static_cast<Slider>(i));
  for (int i = 0; i < kTextCount; ++i) view_->ShowText(static_cast<Text>(i), texts_[i]);
  view_->ShowSequenceNames(seqNames_);
  view_->ShowSequenceIndex(seqIndex_);
  ShowCommands();
  view_->ShowLinkOpen(link_->IsOpen());
  view_->ShowSchematic();
}

// --- Controls ---------------------------------------------------------------------------------

void SequencerApp::ShowSlider(Slider id) {
  if (view_ == nullptr) return;
  const int i = static_cast<int>(id);
  view_->ShowSlider(id, i < kServoCount ? poseSliders_[i] : sliders_[i]);
}

void SequencerApp::SetSlider(Slider id, int value) {
  const int i = static_cast<int>(id);
  if (i < kServoCount) {
    poseSliders_.SetValue(i, value);  // its change handling shows it
    return;
  }
  if (!sliders_[i].SetValue(value)) return;
  ShowSlider(id);
  SliderChanged(id);
}

void SequencerApp::SetSliderRange(Slider id, int min, int max) {
  const int i = static_cast<int>(id);
  if (sliders_[i].SetRange(min, max)) {
    ShowSlider(id);
    SliderChanged(id);
  } else {
    ShowSlider(id);
  }
}

void SequencerApp::SetSliderSteps(Slider id, int single, int page) {
  const int i = static_cast<int>(id);
  if (i < kServoCount) {
    poseSliders_.SetSingleStep(i, single);
    poseSliders_.SetPageStep(i, page);
  } else {
    sliders_[i].singleStep = single;
    sliders_[i].pageStep = page;
  }
  ShowSlider(id);
}

void SequencerApp::SliderChanged(Slider id) {
  switch (id) {
    case Slider::hCoG: CogToTargets(slider(id).value, CoxaIndex(0)); break;
    case Slider::vCoG: CogToTargets(slider(id).value, FemurIndex(0)); break;
    case Slider::HScroll5: HScroll5_Change(); break;
    case Slider::HScroll8: HScroll8_Change(); break;
    case Slider::VScrLoop: SetText(Text::txtLoop, QString::number(slider(id).value)); break;
    default: break;  // the pose sliders have their own handling
  }
}

void SequencerApp::SetChecked(Check id, bool on) {
  checks_[static_cast<int>(id)] = on;
  if (id != Check::ckLive) return;
  if (on) {
    PoseChanged();  // the robot takes the pose on screen at once
  } else {
    link_->live().Clear();
  }
}

void SequencerApp::SetText(Text id, const QString& value) {
  QString& current = texts_[static_cast<int>(id)];
  if (current == value) return;
  current = value;
  if (view_ != nullptr) view_->ShowText(id, value);
  TextChanged(id);
}

void SequencerApp::TextChanged(Text id) {
  switch (id) {
    case Text::txtCom:
    case Text::txtBR:
    case Text::txtssctime: NumberBoxChange(id); break;
    default: break;  // the other boxes are read when they are needed
  }
}

void SequencerApp::Enable(std::initializer_list<Command> commands, bool enabled) {
  commands_.Set(commands, enabled);
  ShowCommands();
}

void SequencerApp::ShowCommands() {
  // What there is to export follows the store. Save with no file name acts as Save As, so it can
  // be used whenever Save As can, or there is unsaved work to keep.
  commands_.Set({Command::ToolsExport, Command::ToolsExportAll}, store().SeqCount > 0);
  if (commands_[Command::FileSaveAs] || !document_.SeqSaved()) commands_.Set(Command::FileSave, true);
  if (view_ != nullptr) view_->ShowCommands(commands_);
}

// --- Start-up and closing ------------------------------------------------------------------------

void SequencerApp::Start() {
  // The settings file is read once, for the port list and the settings, and kept for closing.
  settingsRead_ = LoadSettingsText(platform_.ProgramFolder());
  const IniText& ini = settingsRead_.text;
  // 1. Port and baud-rate lists.
  FillPortLists(ini);
  // 2.
  document_.setSeqSaved(true);
  // 3.
  settings_ = ReadSettings(ini);
  // 4. The settings in the port, baud, move-time and step boxes.
  ShowSerialSettings();
  ShowStepSettings();
  // 5.
  startStep_ = 1;
  endStep_ = 1;
  // 6.-9. Offsets and calibration, then the sliders take their ranges, page steps and values.
  pose_ = Pose{};
  AssignOffsetServoDefaults(calibration_.OffsetServo);
  AssignCalibrationDefaults(calibration_);
  ReadCalibration(ini, calibration_);  // the builder's own, over the defaults
  for (int leg = 0; leg < kLegCount; ++leg) SetUpLegSliders(leg);
  SetUpBodySliders();
  drawLengths_ = DrawLengths{};
  // 10.
  CalculatePwmDegFactor();
  // 11. The legs, torso and tail hang where every start-up puts them.
  curLeg_ = 0;
  anchors_ = DefaultAnchors();
  // 13.
  for (int leg = 0; leg < kLegCount; ++leg) DrawLeg(leg);
  // 14. The files used last; what was not saved when a program died comes once the window is up.
  ShowRecentFiles();
  ShowDocumentState();
}

void SequencerApp::ClaimRecovery() {
  OfferRecovery();
}

void SequencerApp::WindowClosing() {
  closing_ = true;  // a playback in progress stops at its next step
  SaveSettings();
  // Closing is the user's choice, with nothing unsaved or unsaved work given up.
  document_.ReleaseRecovery();
}

void SequencerApp::SaveSettings() {
  ExitSettings s = ExitSettingsFrom(settings_);
  s.OffsetX = anchors_.OffsetX;
  s.OffsetY = anchors_.OffsetY;
  s.OffsetServo = calibration_.OffsetServo;
  s.calibration = calibration_;
  SaveSettingsFile(platform_.ProgramFolder(), s, settingsRead_);
}

void SequencerApp::CalculatePwmDegFactor() { tavrik::CalculatePwmDegFactor(calibration_); }

void SequencerApp::CalculateAllPWM() { pwm_ = tavrik::CalculateAllPWM(pose_, calibration_); }

}  // namespace tavrik
