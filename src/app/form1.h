#pragma once
// The main window: the view of the application controller. It builds the controls (one panel per
// subsystem), forwards what the user does to the controller and shows what the controller says,
// setting its widgets with their change signals blocked. It decides nothing itself.

#include <QMainWindow>
#include <array>
#include <memory>

#include "app/sequencer_app.h"
#include "app/sequencer_view.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTreeView;

namespace tavrik {

class EditorPanel;
class ChartWindow;
class PlaybackPanel;
class SerialPanel;
class StepListModel;
class fSeq;
class fIK;
class RobotWindow;
class GaitWindow;

class Form1 : public QMainWindow, private SequencerView {
  Q_OBJECT
 public:
  static constexpr int kCommandCount = 10;

  // Creating the window runs the whole start-up; the caller shows it.
  explicit Form1(Platform& platform, QWidget* parent = nullptr);
  ~Form1() override;

  SequencerApp& app() const { return *app_; }

  // --- Controls ---------------------------------------------------------------------------
  QPushButton* cmdAction(int index) const { return cmdAction_.at(index); }
  QAction* mnuFile(int index) const { return mnuFile_.at(index); }
  QAction* mnuTools(int index) const { return mnuTools_.at(index); }
  QAction* mnuUndo() const { return mnuUndo_; }
  QAction* mnuRedo() const { return mnuRedo_; }
  QMenu* mnuRecent() const { return mnuRecent_; }
  QMenu* mnuPP() const { return mnuPP_; }
  QMenu* mnuPP2() const { return mnuPP2_; }
  QTreeView* lvMain() const { return lvMain_; }
  StepListModel& stepList() const { return *stepListModel_; }
  QComboBox* cbSeq() const { return cbSeq_; }
  QLineEdit* txtComment() const { return txtComment_; }
  PlaybackPanel& playback() const { return *playback_; }
  EditorPanel& editor() const { return *editor_; }
  SerialPanel& serial() const { return *serial_; }
  // The pose slider of a servo, by logical index (the order of kServos).
  QScrollBar* PoseSlider(int logicalIndex) const;
  fSeq* sequencerWindow() const { return fSeq_.get(); }
  fIK* ikWindow() const { return fIK_.get(); }
  ChartWindow* chartWindow() const { return chart_.get(); }
  QAction* mnuExportAll() const { return mnuExportAll_; }
  QAction* mnuChart() const { return mnuChart_; }
  QAction* mnuView3d() const { return mnuView3d_; }
  QAction* mnuGait() const { return mnuGait_; }
  GaitWindow* gaitWindow() const { return gaitWindow_.get(); }
  RobotWindow* robotWindow() const { return robotWindow_.get(); }

  // --- Event handlers ---------------------------------------------------------------------
  void cmdAction_Click(int Index);
  void mnuFile_Click(int Index);
  void mnuSeqTop_Click();
  void mnuIK_Click();
  void mnuTools_Click(int Index);
  void mnuChart_Click();
  // Tools > 3D View: made once, then shown again where it was.
  void mnuView3d_Click();
  // Tools > Gait...: made once, then shown again with its parameters.
  void mnuGait_Click();
  // A right click at a point of the list's viewport opens the step menu over a row (selecting
  // it), the sequence menu elsewhere. Other buttons do nothing.
  void lvMain_MouseDown(Qt::MouseButton button, const QPoint& pos);

 protected:
  void resizeEvent(QResizeEvent* event) override;  // Form_Resize
  void closeEvent(QCloseEvent* event) override;    // Form_QueryUnload
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // SequencerView (form1_view.cpp)
  void ShowSlider(Slider id, const SliderModel& slider) override;
  void ShowText(Text id, const QString& text) override;
  void ShowSequenceNames(const QStringList& names) override;
  void ShowSequenceIndex(int index) override;
  void ShowSteps(int seq) override;
  void ShowCommands(const CommandStates& states) override;
  void ShowPorts(const QStringList& devices) override;
  void ShowLinkOpen(bool open) override;
  void ShowStatus(const QString& text, int milliseconds) override;
  void ShowSchematic() override;
  void ShowPose() override;
  void ShowPlayedStep(int position) override;
  void PaintNow() override;
  void EditSequenceProperties() override;
  void CloseWindow() override;
  void ShowTitle(const QString& title, bool modified) override;
  void ShowHistory(const QString& undoWhat, const QString& redoWhat) override;
  void ShowRecentFiles(const QStringList& files, const QList<bool>& present) override;
  void ShowCurrentStep(int step) override;
  void ShowSelectedSteps(const std::vector<int>& positions, int current) override;
  QWidget* DialogOwner() override { return this; }

  void BuildMenus();
  void BuildCommandButtons();
  void BuildStepList();
  void BuildSequenceControls();
  // The many-step commands (form1_steps.cpp): the list's selection, the Edit menu and pop-up.
  void BuildStepCommands();
  std::vector<int> SelectedSteps() const;
  void CopySteps();
  void CutSteps();
  void PasteSteps();
  void OffsetSteps();
  // Connects every control to the controller and fills the tables of controls by id.
  void WireControls();
  void Form_Resize();
  // The chart draws the current sequence, when it is open.
  void UpdateChart();

  Platform& platform_;
  std::unique_ptr<SequencerApp> app_;

  std::array<QPushButton*, kCommandCount> cmdAction_{};
  std::array<QAction*, 5> mnuFile_{};
  std::array<QAction*, 4> mnuTools_{};
  QAction* mnuExportAll_ = nullptr;
  QAction* mnuChart_ = nullptr;
  QAction* mnuView3d_ = nullptr;
  QAction* mnuGait_ = nullptr;
  QAction* mnuUndo_ = nullptr;
  QAction* mnuRedo_ = nullptr;
  QMenu* mnuRecent_ = nullptr;
  QMenu* mnuPP_ = nullptr;
  QMenu* mnuPP2_ = nullptr;
  std::array<QAction*, 4> mnuLV_{};
  std::array<QAction*, 3> mnuLV2_{};
  QTreeView* lvMain_ = nullptr;
  QObject* viewport_ = nullptr;  // the list's viewport, whose right clicks open the menus
  StepListModel* stepListModel_ = nullptr;
  QComboBox* cbSeq_ = nullptr;
  QLineEdit* txtComment_ = nullptr;
  PlaybackPanel* playback_ = nullptr;
  EditorPanel* editor_ = nullptr;
  SerialPanel* serial_ = nullptr;

  // The controls the controller names, by id.
  std::array<QScrollBar*, kSliderCount> sliders_{};
  std::array<QLineEdit*, kTextCount> boxes_{};  // null for the step label

  std::unique_ptr<fSeq> fSeq_;
  std::unique_ptr<fIK> fIK_;
  std::unique_ptr<ChartWindow> chart_;
  std::unique_ptr<RobotWindow> robotWindow_;
  std::unique_ptr<GaitWindow> gaitWindow_;
};

}  // namespace tavrik
