#pragma once
// The application controller: the mirror of the main window's controls and the program's rules.
// The sequences live in the SequenceDocument and the robot is reached through the RobotLink; the
// controller talks to both. The main window is its view: it forwards what the user does to the
// handlers below and shows what the controller tells it through SequencerView. No widget lives
// here, so every rule can be driven by a test with a fake view.
//
// Change handling is synchronous, as the window's controls have it: setting a control from code
// (SetSlider, SetText) updates the control's value, tells the view, then runs the control's change
// handling at once; a value that does not change runs nothing.

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_states.h"
#include "app/main_controls.h"
#include "app/sequence_document.h"
#include "app/sequencer_view.h"
#include "common/platform.h"
#include "common/slider_model.h"
#include "editor/pose_commands.h"
#include "editor/schematic.h"
#include "kinematics/gait.h"
#include "playback/play_target.h"
#include "playback/step_player.h"
#include "sequence/seq_store.h"
#include "sequence/import_target.h"
#include "sequence/sequence_properties.h"
#include "sequence/step_clipboard.h"
#include "servo/calibration.h"
#include "servo/calibration_target.h"
#include "servo/pose.h"
#include "servo/pose_sliders.h"
#include "servo/pulse_conversion.h"
#include "servo/robot_link.h"
#include "settings/os_dialog.h"
#include "app/settings_file.h"
#include "tools/ik_source.h"

namespace tavrik {

class SequencerApp : public QObject,
                     public ImportTarget,
                     public PlayTarget,
                     public IkSource,
                     public SequenceProperties,
                     public CalibrationTarget,
                     private PlaybackHost,
                     private PoseSliderAccess {
  Q_OBJECT
 public:
  explicit SequencerApp(Platform& platform, QObject* parent = nullptr);
  ~SequencerApp() override;

  // The view the controller talks to; it gets the whole state of every control at once.
  void SetView(SequencerView* view);
  // The start-up: port list, settings, sliders and calibration, the first drawing.
  void Start();
  // Takes a recovery slot and offers what a program that died left in one. Called once the window
  // is up: the question then comes over it, and the lock file's trip to the disk does not hold the
  // window back.
  void ClaimRecovery();

  // --- Controls as the user changes them ----------------------------------------------------
  void SetSlider(Slider id, int value);
  void SetText(Text id, const QString& text);
  void SetChecked(Check id, bool checked);
  const SliderModel& slider(Slider id) const { return sliders_[static_cast<int>(id)]; }
  const QString& text(Text id) const { return texts_[static_cast<int>(id)]; }
  bool checked(Check id) const { return checks_[static_cast<int>(id)]; }
  const CommandStates& commands() const { return commands_; }

  // --- Commands, by their meaning (the command row, the menus, the pop-ups) -----------------
  void AddSequence();
  void EditSequence();
  void DeleteStep();
  void InsertStep();
  void Exit();
  void EditStep();
  void ToggleLink();  // Connect / Disconnect
  void Play();
  void AddToSequence();
  void DeleteSequence();
  void LoadFile();
  void Save();
  void SaveAs();
  // Tools > Export (the current sequence) and Export All...: the format follows the file name.
  void Export(bool all);
  // Loads a file named on the command line, dropped on the window or chosen under "Recent
  // Files", as "Load..." does with the file chosen; asks first when the store is not saved.
  void OpenFile(const QString& fileName);
  // Undo and Redo of the Edit menu: the last store command, or the one last undone.
  void Undo();
  void Redo();
  // The Delete key in the step list: "Delete" on the current step, when it can be used.
  void DeleteKey();
  // Command1..Command12 of the editor ("Demo" is 12).
  void EditCommand(int number);

  // --- Many steps (sequencer_app_steps.cpp): positions are the step list's selection, 1-based;
  // none means the current step. Each change is one edit; the changed rows are selected after. ---
  StepsClip CopySteps(const std::vector<int>& positions) const;
  void CutSteps(const std::vector<int>& positions);
  // Inserts after the current step (at the end when none is current): the private form when
  // `bytes` holds it, else the text. A text that does not read is one message and no change.
  void PasteSteps(const QByteArray& bytes, const QString& text);
  void DuplicateSteps(const std::vector<int>& positions);
  void MoveSteps(const std::vector<int>& positions, int delta);
  void MoveStepsBefore(const std::vector<int>& positions, int before);
  void MirrorSteps(const std::vector<int>& positions, bool shiftByHalf);
  void OffsetJoints(const std::vector<int>& positions, const std::array<bool, kServoCount>& joints, float degrees);

  // --- Other input -------------------------------------------------------------------------
  // The user chose entry `index` of the sequence drop-down.
  void SequenceChosen(int index);
  // A row of the step list was clicked; `selected` is whether it is selected now.
  void StepRowClicked(int row, bool selected);
  // A row was right-clicked: it becomes the current step, selected, without being played.
  void StepRowChosen(int row);
  // The arrow or page step box was left.
  void StepBoxLeft(Text box);
  // The three joints of a leg set together (a foot placed through the robot model): one pose
  // change, which goes to the robot whole with Live.
  void SetLegJoints(int leg, const std::array<int, 3>& degrees);
  // Tools > Gait's "Create": the cycle as a new sequence at the end of the store, one undoable
  // command, shown with its range ready for Play; the servos beyond the legs keep the current
  // pose. False, after a message, when the store has no room.
  bool AddGait(const GaitParameters& parameters, const GaitCycle& cycle);
  // Enter in, or leaving, the value box of pose slider `logical`: the slider takes the typed
  // number (rounded, clamped to its range), and the box shows the slider's value.
  void ValueBoxLeft(int logical);
  // The drawing pad drew under the mouse.
  void PadDrawnByMouse();
  // The main window is asked to close (close box, window manager, File > Exit, Ctrl+Q): with
  // unsaved changes the user is asked first. True: it closes (WindowClosing has run).
  bool QueryClose();
  // The main window is closing (nothing is asked) or shown again.
  void WindowClosing();
  void WindowShown() { closing_ = false; }

  // --- The program's operations --------------------------------------------------------------
  // `loopCount`, when given, stands for the loop count box (a sequencer row's Times).
  void PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun, bool& bReverse,
                   std::optional<double> loopCount = std::nullopt) override;
  void StopPlayback() override { player_->Stop(); }
  void DisableServo(bool& bEn);
  void CalculatePwmDegFactor();
  void CalculateAllPWM();
  void SendPWMtoSSC(const int16_t& SSCtime);
  void DrawLeg(int p);
  void DrawHead(float angle);
  // Copies the pose and the comment into a step of the current sequence (see the store's
  // StoreStep for the target); a target that does not exist stores nothing.
  void StoreStep(bool bNew, int16_t StepIndex);
  // Shows the current sequence's steps and enables the commands.
  void RefreshStepList();
  // Fills the main window's drop-down (see SequenceSource), choosing the first entry.
  void FillSeqCombo();
  // Shows StepDEG and ScrollDEG in their boxes; a value outside 1..32767 becomes 1 first.
  void ShowStepSettings();

  // --- State -------------------------------------------------------------------------------
  Platform& platform() override { return platform_; }
  Pose& pose() { return pose_; }
  const Pose& pose() const { return pose_; }
  // The sequences, their history and file; every change goes through the controller's commands.
  SequenceDocument& document() { return document_; }
  const SeqStore& store() const { return document_.store(); }
  bool SeqSaved() const { return document_.SeqSaved(); }
  const Calibration& calibration() const override { return calibration_; }
  const PulseOutputs& pwm() const { return pwm_; }
  const SchematicModel& schematic() const { return schematic_; }
  RobotLink& link() { return *link_; }
  // Sends the pose as it is now to the robot, when "Live" is ticked and the link open; changes
  // coalesce, the newest pose wins and nothing waits behind the wire (see LiveSender).
  void PoseChanged();
  // The last command built for the controller.
  const std::string& SSCCommand() const { return sscCommand_; }
  // The recent files, newest first, as Tavrik.ini keeps them.
  const QStringList& RecentFiles() const { return settings_.recentFiles; }
  // Shows the recent files again (a file may have come or gone since).
  void ShowRecentFiles();
  bool IsClosing() const { return closing_; }
  int16_t StartStep() const { return startStep_; }
  int16_t EndStep() const { return endStep_; }

  // The settings properties, as the boxes and the settings file set them.
  int16_t ComPort() const { return settings_.ComPort; }
  int32_t BaudRate() const { return settings_.BaudRate; }
  int16_t SSCtime() const { return settings_.SSCtime; }
  int16_t StepDEG() const { return settings_.StepDEG; }
  int16_t ScrollDEG() const { return settings_.ScrollDEG; }
  QString LastFileName() const { return settings_.LastFileName; }
  const StartSettings& settings() const { return settings_; }
  // The settings' robot with the leg lengths in use: the IK window may have changed them since.
  RobotModel robotModel() const;

  // --- SequenceSource, PlayTarget, IkSource --------------------------------------------------
  const SeqStore& Store() const override { return document_.store(); }
  QStringList SequenceNames() const override;
  void SequenceListFilled() override;
  int SequenceEntries() override { return static_cast<int>(seqNames_.size()); }
  bool SelectSequence(int entry) override;
  bool Closing() override { return closing_; }
  QString ChooseSeqFile() override;
  void ShowError(const QString& text) override;
  bool Import(const SeqStore& source, const ImportRequest& request) override;
  LegLengths& Lengths() override { return settings_.lengths; }
  int16_t CurLeg() const override { return curLeg_; }
  int JointValue(int logical) const override { return poseSliders_.Value(logical); }
  // SequenceProperties: the properties window's changes, inside the Add or Edit command's edit.
  bool AddSequenceNamed(const std::string& name, const std::string& description) override;
  void RenameSequence(const std::string& name, const std::string& description) override;
  // CalibrationTarget (sequencer_app_calibration.cpp): applying recomputes the slopes, gives the
  // pose sliders the new limit angles as ranges (a value outside is clamped, the pose follows)
  // and the pulses; it is not a store change, so nothing enters the undo history.
  void ApplyCalibration(const Calibration& calibration) override;
  void TestServoPulse(int logical, int pulse) override;
  void EndServoTests() override;
  bool SaveCalibrationAs(const Calibration& calibration, QWidget* owner) override;
  std::optional<Calibration> LoadCalibrationFrom(QWidget* owner) override;
  void SetSequenceMotion(int position, const SequenceMotion& motion) override;

 private:
  // PlaybackHost
  const SeqStore& Store() override { return document_.store(); }
  Pose& PoseVariables() override { return pose_; }
  bool SetSlider(int logicalIndex, int value) override;
  void ShowStepLabel(const QString& label) override { SetText(Text::lblStep, label); }
  void ShowComment(const QString& comment) override { SetText(Text::txtComment, comment); }
  QString LoopText() override { return text(Text::txtLoop); }
  int16_t MoveTime() override { return settings_.SSCtime; }
  void ConvertPose() override { CalculateAllPWM(); }
  void SendPose(int16_t moveTime) override { SendPWMtoSSC(moveTime); }
  void WaitForLink() override { link_->WaitUntilReady(); }
  PulseOutputs PulsesOf(const Pose& pose) override;
  void SendCommand(const std::string& command, int moveTimeMs) override;
  qint64 WireBaudRate() override;
  void ShowNow() override;
  void StepShown(int position) override;
  // PoseSliderAccess
  int Value(int logical) const override { return poseSliders_.Value(logical); }
  void SetValue(int logical, int value) override { poseSliders_.SetValue(logical, value); }

  // Change handling of the controls.
  void SliderChanged(Slider id);
  void TextChanged(Text id);
  void PoseSlider_Change(int logical);
  void CogToTargets(int v, int firstJoint);
  void HScroll5_Change();
  void HScroll8_Change();
  void NumberBoxChange(Text box);
  void SetSliderRange(Slider id, int min, int max);
  void SetSliderSteps(Slider id, int single, int page);
  void ShowSlider(Slider id);
  void SelectEntry(int index);

  // Start-up pieces.
  void ShowAll();
  void FillPortLists(const IniText& settings);
  void ShowSerialSettings();
  void SetUpLegSliders(int leg);
  void SetUpBodySliders();

  // Store commands. Each runs inside a SequenceDocument::Edit, which records it in the undo
  // history. A step command changes the current sequence only, and only that sequence is copied.
  using Edit = SequenceDocument::Edit;
  using Touches = SequenceDocument::Touches;
  EditPlace Place() const;
  void ChooseRow(int row, bool selected);
  void Restore(const HistoryEntry& entry, bool undo);
  // The title and the Edit menu follow the document.
  void ShowDocumentState();
  // True when nothing unsaved would be lost, or the user chose to lose it.
  bool MayDiscard(const QString& question);
  // Puts `loaded` in the store within `edit` and shows it.
  void ShowLoadedStore(Edit& edit, SeqStore loaded);
  void ShowLoadedStore();
  // A sequence just added at `position` (the last) is the one shown, its steps listed.
  void ShowAddedSequence(int position);
  void RememberFile(const QString& fileName);
  void OfferRecovery();
  void ShowProperties(int mode);
  void Refill();
  void Refresh();
  bool WriteFile(const QString& fileName);
  OSDialog& Dialog();
  // Where a file dialog opens: the folder last used, or the program's (documents when that one is
  // not the user's to write).
  QString DialogFolder() const;
  // A file dialog's title and filter, opening in DialogFolder over the main window.
  OSDialog::Options DialogOptions(const QString& title, const QString& filter) const;
  // The Load dialog, pre-filled with a name; the chosen file or empty.
  QString ShowLoadDialog(QString fileName);
  QWidget* DialogOwner() const;

  // The link.
  void LinkLost(const QString& detail);
  void SaveSettings();

  void Enable(std::initializer_list<Command> commands, bool enabled);
  void ShowCommands();

  // The positions a many-step command acts on; shows them selected once it changed them.
  std::vector<int> StepTargets(const std::vector<int>& positions) const;
  void ShowChangedSteps(const std::vector<int>& positions);

  Platform& platform_;
  SequencerView* view_ = nullptr;

  Pose pose_;
  PoseSliders poseSliders_{pose_};
  std::array<SliderModel, kSliderCount> sliders_{};  // the pose sliders' entries stay unused
  std::array<QString, kTextCount> texts_{};
  std::array<bool, kCheckCount> checks_{};
  CommandStates commands_ = CommandStates::AtStart();
  QStringList seqNames_;
  int seqIndex_ = -1;

  SequenceDocument document_;
  Calibration calibration_;
  PulseOutputs pwm_;
  StartSettings settings_;
  SettingsText settingsRead_;  // the file as start-up read it, so that closing need not parse it again
  SchematicModel schematic_;
  SchematicAnchors anchors_;
  DrawLengths drawLengths_;
  bool closeConfirmed_ = false;  // Exit asked already; the close handling does not ask again
  int16_t curLeg_ = 0;
  int16_t startStep_ = 0;
  int16_t endStep_ = 0;
  std::unique_ptr<OSDialog> dialog_;  // made on first use, dropped after a cancelled dialog

  RobotLink* link_ = nullptr;
  // Pose changes made together (a step applied, an edit of several joints, CoG) go live once, whole;
  // a sending playback owns the link meanwhile.
  int poseBatches_ = 0;
  std::string sscCommand_;
  std::unique_ptr<StepPlayer> player_;
  bool closing_ = false;
  std::array<bool, kServoCount> servoTested_{};  // moved alone by the calibration window
};

}  // namespace tavrik
