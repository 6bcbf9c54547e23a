#include "app/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

#include "app/fconfig.h"
#include "app/form1_desktop.h"
#include "common/form_layout.h"
#include "common/widgets.h"
#include "editor/editor_panel.h"
#include "playback/form1_playback.h"
#include "playback/fseq.h"
#include "playback/playback_panel.h"
#include "sequence/fimport.h"
#include "sequence/latin1.h"
#include "sequence/sequence_panel.h"
#include "sequence/step_list_model.h"
#include "settings/form_settings.h"
#include "tools/fik.h"

namespace tavrik {

namespace {

struct ButtonSpec {
  const char* caption;
  const char* accessible;
  bool enabledAtStart;
};
constexpr std::array<ButtonSpec, Form1::kCommandCount> kCommandButtons = {{
    {"Add Seq", "Add Seq", true},
    {"Edit", "Edit sequence", false},
    {"Delete", "Delete step", false},
    {"Insert", "Insert", false},
    {"Exit", "Exit", true},
    {"Edit", "Edit step", false},
    {"Connect", "Connect", true},
    {"Play", "Play", false},
    {"Add to seq", "Add to seq", false},
    {"Delete Seq", "Delete Seq", false},
}};

struct MenuItemSpec {
  const char* caption;  // "-" is a separator
  bool enabledAtStart;
};
constexpr std::array<MenuItemSpec, 5> kFileMenu = {
    {{"Load...", true}, {"Save", false}, {"Save As ...", false}, {"-", true}, {"Exit", true}}};
constexpr std::array<MenuItemSpec, 4> kToolsMenu = {
    {{"Import", true}, {"Export", false}, {"-", true}, {"Config", true}}};
constexpr std::array<MenuItemSpec, 4> kStepMenu = {
    {{"Add", true}, {"Insert", false}, {"Edit", false}, {"Delete", false}}};
constexpr std::array<MenuItemSpec, 3> kSequenceMenu = {
    {{"Add Sequence", true}, {"Edit Sequence", false}, {"Delete Sequence", false}}};
// The button each pop-up entry runs.
constexpr std::array<int, 4> kStepMenuButtons = {Form1::kAddToSeq, Form1::kInsertStep, Form1::kEditStep,
                                                 Form1::kDeleteStep};
constexpr std::array<int, 3> kSequenceMenuButtons = {Form1::kAddSeq, Form1::kEditSeq, Form1::kDeleteSeq};

// Adds the items of a table to a menu; item i is named base_i.
template <std::size_t N, typename Handler>
void FillMenu(QMenu* menu, const char* base, const std::array<MenuItemSpec, N>& items,
              std::array<QAction*, N>& actions, Handler onClick) {
  for (std::size_t i = 0; i < N; ++i) {
    QAction* action = QString(items[i].caption) == "-" ? menu->addSeparator() : menu->addAction(items[i].caption);
    action->setObjectName(ArrayName(base, static_cast<int>(i)));
    action->setEnabled(items[i].enabledAtStart);
    QObject::connect(action, &QAction::triggered, menu, [onClick, i] { onClick(static_cast<int>(i)); });
    actions[i] = action;
  }
}

}  // namespace

// The plain push-button look for a command button: never a default button.
static void StandardButtonStyle(QPushButton* button) {
  button->setAutoDefault(false);
  button->setDefault(false);
}

Form1::Form1(Platform& platform, QWidget* parent) : QMainWindow(parent), platform_(platform) {
  setObjectName("Form1");
  setWindowTitle("Tavrik Sequencer v1.0");
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);

  BuildMenus();
  editor_ = new EditorPanel(*this, client);
  BuildCommandButtons();
  BuildStepList();
  BuildSequenceControls();
  playback_ = new PlaybackPanel(client, store_, endStep_);
  playbackHost_ = std::make_unique<Form1PlaybackHost>(*this);
  player_ = std::make_unique<StepPlayer>(*playbackHost_);
  connect(editor_->Command(12), &QPushButton::clicked, this, [this] { RunDemo(*this); });
  BuildSerialLink();
  sequence_ = new SequencePanel(*this);

  LoadSequence();
  SetMainWindowTabOrder(*this);
  FitMainWindow(*this);

  const QRect area = ToPixels(layout::kFormClient);
  resize(area.width(), area.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

Form1::~Form1() {
  // The step list reads the store, a member that goes before the widgets do: empty the list first.
  stepListModel_->Clear();
}

void Form1::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu("File");
  file->setObjectName("mnuFileTop");
  FillMenu(file, "mnuFile", kFileMenu, mnuFile_, [this](int i) { mnuFile_Click(i); });

  mnuSeqTop_ = bar->addAction("Sequencer");
  mnuSeqTop_->setObjectName("mnuSeqTop");
  connect(mnuSeqTop_, &QAction::triggered, this, &Form1::mnuSeqTop_Click);

  mnuIK_ = bar->addAction("IK");
  mnuIK_->setObjectName("mnuIK");
  connect(mnuIK_, &QAction::triggered, this, &Form1::mnuIK_Click);

  QMenu* tools = bar->addMenu("Tools");
  tools->setObjectName("mnuToolsTop");
  FillMenu(tools, "mnuTools", kToolsMenu, mnuTools_, [this](int i) { mnuTools_Click(i); });

  // "Top" and "Top2" are not in the menu bar: they pop up over the step list.
  mnuPP_ = new QMenu("Top", this);
  mnuPP_->setObjectName("mnuPP");
  FillMenu(mnuPP_, "mnuLV", kStepMenu, mnuLV_, [this](int i) { cmdAction_Click(kStepMenuButtons[i]); });
  mnuPP2_ = new QMenu("Top2", this);
  mnuPP2_->setObjectName("mnuPP2");
  FillMenu(mnuPP2_, "mnuLV2", kSequenceMenu, mnuLV2_,
           [this](int i) { cmdAction_Click(kSequenceMenuButtons[i]); });
}

void Form1::BuildCommandButtons() {
  const TwipsRect row = layout::kCommandRow;
  const int pitch = row.width / kCommandCount;
  const int gap = 90;
  for (int i = 0; i < kCommandCount; ++i) {
    auto* button = new QPushButton(kCommandButtons[i].caption, centralWidget());
    NameControl(button, ArrayName("cmdAction", i), kCommandButtons[i].accessible);
    button->setEnabled(kCommandButtons[i].enabledAtStart);
    PlaceTwips(button, {row.left + i * pitch, row.top, pitch - gap, row.height});
    connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    cmdAction_[i] = button;
  }
}

void Form1::BuildStepList() {
  lvMain_ = new QTreeView(centralWidget());
  NameControl(lvMain_, "lvMain", "Steps");
  lvMain_->setRootIsDecorated(false);
  lvMain_->setUniformRowHeights(true);
  lvMain_->setAllColumnsShowFocus(true);
  lvMain_->header()->setStretchLastSection(false);
  stepListModel_ = new StepListModel(store_, lvMain_);
  lvMain_->setModel(stepListModel_);
  PlaceTwips(lvMain_, layout::kStepListRegion);
}

void Form1::BuildSequenceControls() {
  const TwipsRect r = layout::kSequenceRegion;
  constexpr int kLabelWidth = 1740, kBoxLeft = 1800, kBoxWidth = 3060;
  cbSeq_ = new QComboBox(centralWidget());
  NameControl(cbSeq_, "cbSeq", "Sequence Name");
  auto* seqLabel = new QLabel("Sequence Name:", centralWidget());
  seqLabel->setBuddy(cbSeq_);
  PlaceTwips(seqLabel, {r.left, r.top, kLabelWidth, 315});
  PlaceTwips(cbSeq_, {r.left + kBoxLeft, r.top, kBoxWidth, 315});

  txtComment_ = new QLineEdit(centralWidget());
  NameControl(txtComment_, "txtComment", "Comment");
  auto* commentLabel = new QLabel("Comment:", centralWidget());
  commentLabel->setBuddy(txtComment_);
  PlaceTwips(commentLabel, {r.left, r.top + 420, kLabelWidth, 285});
  PlaceTwips(txtComment_, {r.left + kBoxLeft, r.top + 420, kBoxWidth, 285});
}

void Form1::FillSeqCombo(QComboBox& combo) {
  {
    // Filled silently; the one selection below is what handlers see.
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (int i = 1; i <= store_.SeqCount && i < static_cast<int>(store_.Seqs.size()); ++i) {
      const QString name = FromLatin1(store_.Seqs[i].Name.Trimmed());
      if (combo.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) combo.addItem(name);
    }
    combo.setCurrentIndex(-1);
  }
  if (store_.SeqCount == 0) return;
  if (combo.count() > 0) combo.setCurrentIndex(0);
  playback_->HScroll5->setValue(1);
}

void Form1::LoadSequence() {
  // 1. Port and baud-rate lists.
  FillPortLists();
  // 2.
  seqSaved_ = true;
  // 3.
  LoadSettings(*this);
  // 4. Show the settings in the port, baud, move-time and step boxes.
  ShowSerialSettings();
  editor_->ShowStepSettings();
  // 5.
  startStep_ = 1;
  endStep_ = 1;
  // 6.-9. Offsets and calibration, then the sliders take their ranges, page steps and values
  //       (and the legs their schematic anchors) from them.
  pose_ = Pose{};
  AssignOffsetServoDefaults(calibration_.OffsetServo);
  AssignCalibrationDefaults(calibration_);
  for (int leg = 0; leg < kLegCount; ++leg) editor_->SetUpLegSliders(leg);  // 7.
  editor_->SetUpBodySliders();                                              // 8.
  editor_->SetDrawLengths();                                                // 9.
  // 10.
  CalculatePwmDegFactor();
  // 11.
  curLeg_ = 0;
  editor_->SetBodyAnchors();
  // 12. Every command button but the second "Edit" gets the plain push-button style.
  for (int i = 0; i < kCommandCount; ++i) {
    if (i != kEditStep) StandardButtonStyle(cmdAction_[i]);
  }
  // 13.
  editor_->FirstDrawing();
  // 14.
  editor_->InstallWheelHooks();
}

// bReverse is taken and not used: a reversed playback is not defined.
void Form1::PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun, bool&) {
  player_->PlayingStep(fromStep, SeqTo, bLoop, bRun);
}

void Form1::StopPlayback() { player_->Stop(); }

void Form1::CalculatePwmDegFactor() { tavrik::CalculatePwmDegFactor(calibration_); }

void Form1::CalculateAllPWM() { pwm_ = tavrik::CalculateAllPWM(pose_, calibration_); }

void Form1::DrawHead(float angle) { editor_->DrawHead(angle); }

QScrollBar* Form1::PoseSlider(int logicalIndex) const { return editor_->PoseSlider(logicalIndex); }

int16_t Form1::SliderValue(int servo) const { return static_cast<int16_t>(PoseSlider(servo)->value()); }

void Form1::cmdAction_Click(int Index) {
  switch (Index) {
    case kExit:
      if (!seqSaved_ &&
          platform_.Ask(this, "not saved, quit anyway!", AskButtons::YesNoCancel) != Answer::Yes) {
        return;
      }
      mnuFile_Click(4);
      return;
    case kPlay: {
      bool loop = playback_->ckLoop->isChecked();
      bool run = playback_->ckExec->isChecked();
      bool reverse = playback_->ckReverse->isChecked();
      PlayingStep(store_.CurStep, endStep_, loop, run, reverse);
      return;
    }
    case kConnect:
      ToggleLink();
      return;
    default:
      sequence_->cmdAction_Click(Index);
      return;
  }
}

void Form1::mnuFile_Click(int Index) {
  if (Index == 4) {
    close();
  } else {
    sequence_->mnuFile_Click(Index);
  }
}

void Form1::mnuSeqTop_Click() {
  if (!fSeq_) fSeq_ = std::make_unique<fSeq>(*this);
  fSeq_->show();
  fSeq_->raise();
  fSeq_->activateWindow();
}

void Form1::mnuIK_Click() {
  // A closed IK window opens afresh, with its opening steps.
  if (!fIK_ || fIK_->isHidden()) fIK_ = std::make_unique<fIK>(*this);
  fIK_->show();
  fIK_->raise();
  fIK_->activateWindow();
}

void Form1::mnuTools_Click(int Index) {
  switch (Index) {
    case 0: {
      fImport window(*this, this);
      window.exec();
      break;
    }
    case 3: {
      fConfig window(this);
      window.exec();
      break;
    }
    default:
      break;  // "Export" is disabled and has no action.
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void Form1::Form_Resize() {
  if (lvMain_ == nullptr) return;
  const int outerTwips = static_cast<int>(ToTwips(frameGeometry().width()));
  const StepListWidths widths = StepListWidthsFor(outerTwips, kStepListColumnCount);
  lvMain_->resize(ToPixels(widths.list), lvMain_->height());  // its columns follow (FitMainWindow)
}

void Form1::showEvent(QShowEvent* event) {
  closing_ = false;
  QMainWindow::showEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closing is never cancelled and asks nothing.
  closing_ = true;  // a playback in progress stops at its next step
  SaveSettings(*this);
  if (fSeq_) fSeq_->close();
  if (fIK_) fIK_->close();
  event->accept();
}

}  // namespace tavrik
