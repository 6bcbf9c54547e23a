#pragma once
// The main window. It owns the program's state (pose, calibration, pulse outputs, the settings
// properties) and composes one panel per subsystem, each handed the state it uses. Its public
// methods are the ones the other windows call.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/platform.h"
#include "servo/calibration.h"
#include "servo/pose.h"
#include "servo/pulse_conversion.h"
#include "sequence/seq_store.h"
#include "tools/leg_lengths.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTreeView;

namespace tavrik {

class EditorPanel;
class PlaybackPanel;
class Form1PlaybackHost;
class StepPlayer;
class SerialLink;
class SerialPanel;
class SequencePanel;
class StepListModel;
class fSeq;
class fIK;

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kCommandCount = 10;
  enum Command : int {
    kAddSeq = 0, kEditSeq = 1, kDeleteStep = 2, kInsertStep = 3, kExit = 4,
    kEditStep = 5, kConnect = 6, kPlay = 7, kAddToSeq = 8, kDeleteSeq = 9
  };

  // Creating the window runs the whole start-up; the caller shows it.
  explicit Form1(Platform& platform, QWidget* parent = nullptr);
  ~Form1() override;

  // --- Called by the other windows -------------------------------------------------------
  // Plays steps fromStep..SeqTo of the current sequence (both read again every pass), from SeqTo
  // down with bReverse; `loopCount`, when given, stands for the loop count box.
  void PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun, bool& bReverse,
                   std::optional<double> loopCount = std::nullopt);
  // Writes the switch-off command when bEn is true.
  void DisableServo(bool& bEn);
  void CalculatePwmDegFactor();
  void CalculateAllPWM();
  // Builds the group move with the given move time and writes it when the port is open.
  void SendPWMtoSSC(const int16_t& SSCtime);
  void DrawHead(float angle);
  // Fills a sequence drop-down with each distinct trimmed name in store order, selects entry 0
  // (its selection handling runs) and sets the start slider to 1. Used by every window with one.
  void FillSeqCombo(QComboBox& combo);

  // Settings properties: the let stores the value unchanged.
  int16_t ComPort() const { return comPort_; }
  void setComPort(int16_t iComPort) { comPort_ = iComPort; }
  int32_t BaudRate() const { return baudRate_; }
  void setBaudRate(int32_t lBaudRate) { baudRate_ = lBaudRate; }
  int16_t SSCtime() const { return sscTime_; }
  void setSSCtime(int16_t iSSCTime) { sscTime_ = iSSCTime; }
  int16_t StepDEG() const { return stepDeg_; }
  void setStepDEG(int16_t iStepDEG) { stepDeg_ = iStepDEG; }
  int16_t ScrollDEG() const { return scrollDeg_; }
  void setScrollDEG(int16_t iScrollDEG) { scrollDeg_ = iScrollDEG; }
  QString LastFileName() const { return lastFileName_; }
  void setLastFileName(const QString& sLastFileName) { lastFileName_ = sLastFileName; }

  // --- State shared with the panels ------------------------------------------------------
  Platform& platform() { return platform_; }
  Pose& pose() { return pose_; }
  SeqStore& store() { return store_; }
  const Calibration& calibration() const { return calibration_; }
  const PulseOutputs& pwm() const { return pwm_; }
  bool SeqSaved() const { return seqSaved_; }
  void setSeqSaved(bool saved) { seqSaved_ = saved; }
  int16_t CurLeg() const { return curLeg_; }
  void setCurLeg(int16_t leg) { curLeg_ = leg; }
  // True from the closing of the window until it is shown again: a running playback stops.
  bool IsClosing() const { return closing_; }
  // Ends the playbacks running now at their next step.
  void StopPlayback();
  // How playback reaches the pose sliders and the port.
  Form1PlaybackHost& playbackHost() { return *playbackHost_; }
  // Loaded from the settings file at start-up; the IK window shows and edits them.
  LegLengths& legLengths() { return legLengths_; }
  // The Value of the slider of a servo (logical index, e.g. FemurIndex(leg)).
  int16_t SliderValue(int servo) const;

  // --- Sequence data: the step range the row click sets, and the sequence panel ----------
  int16_t& StartStep() { return startStep_; }
  int16_t StartStep() const { return startStep_; }
  int16_t& EndStep() { return endStep_; }
  int16_t EndStep() const { return endStep_; }
  SequencePanel& sequence() const { return *sequence_; }

  // --- Controls and event handlers -------------------------------------------------------
  QPushButton* cmdAction(int index) const { return cmdAction_.at(index); }
  QAction* mnuFile(int index) const { return mnuFile_.at(index); }
  QAction* mnuTools(int index) const { return mnuTools_.at(index); }
  QMenu* mnuPP() const { return mnuPP_; }
  QMenu* mnuPP2() const { return mnuPP2_; }
  QTreeView* lvMain() const { return lvMain_; }
  QComboBox* cbSeq() const { return cbSeq_; }
  QLineEdit* txtComment() const { return txtComment_; }
  PlaybackPanel& playback() const { return *playback_; }
  EditorPanel& editor() const { return *editor_; }
  // The pose slider of a servo, by logical index (the order of kServos). Setting its value runs the
  // slider's change handling: pose variable, value box, current leg and schematic.
  QScrollBar* PoseSlider(int logicalIndex) const;
  SerialPanel& serial() const { return *serial_; }
  SerialLink& link() const { return *link_; }
  // The last command built or the last version reply.
  const std::string& SSCCommand() const { return sscCommand_; }
  fSeq* sequencerWindow() const { return fSeq_.get(); }
  fIK* ikWindow() const { return fIK_.get(); }

  void cmdAction_Click(int Index);
  void mnuFile_Click(int Index);
  void mnuSeqTop_Click();
  void mnuIK_Click();
  void mnuTools_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;  // Form_Resize
  void closeEvent(QCloseEvent* event) override;    // Form_QueryUnload
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  void BuildCommandButtons();
  void BuildStepList();
  void BuildSequenceControls();
  void LoadSequence();
  void Form_Resize();

  // Serial link (form1_serial.cpp).
  void BuildSerialLink();
  void FillPortLists();
  void ShowSerialSettings();
  QString QueryVersion();
  void ToggleLink();
  void txtCom_Change();
  void txtBR_Change();
  void txtssctime_Change();
  void LinkLost(const QString& detail);

  Platform& platform_;

  Pose pose_;
  SeqStore store_;
  Calibration calibration_;
  PulseOutputs pwm_;
  bool seqSaved_ = true;
  int16_t curLeg_ = 0;
  int16_t startStep_ = 0;
  int16_t endStep_ = 0;

  int16_t comPort_ = 0;
  int32_t baudRate_ = 0;
  int16_t sscTime_ = 0;
  int16_t stepDeg_ = 0;
  int16_t scrollDeg_ = 0;
  QString lastFileName_;
  LegLengths legLengths_;

  std::array<QPushButton*, kCommandCount> cmdAction_{};
  std::array<QAction*, 5> mnuFile_{};
  std::array<QAction*, 4> mnuTools_{};
  QAction* mnuSeqTop_ = nullptr;
  QAction* mnuIK_ = nullptr;
  QMenu* mnuPP_ = nullptr;
  QMenu* mnuPP2_ = nullptr;
  std::array<QAction*, 4> mnuLV_{};
  std::array<QAction*, 3> mnuLV2_{};
  QTreeView* lvMain_ = nullptr;
  StepListModel* stepListModel_ = nullptr;
  QComboBox* cbSeq_ = nullptr;
  QLineEdit* txtComment_ = nullptr;
  PlaybackPanel* playback_ = nullptr;
  EditorPanel* editor_ = nullptr;
  std::unique_ptr<Form1PlaybackHost> playbackHost_;
  std::unique_ptr<StepPlayer> player_;
  bool closing_ = false;
  SerialPanel* serial_ = nullptr;
  SerialLink* link_ = nullptr;
  std::string sscCommand_;
  SequencePanel* sequence_ = nullptr;

  std::unique_ptr<fSeq> fSeq_;
  std::unique_ptr<fIK> fIK_;
};

}  // namespace tavrik
