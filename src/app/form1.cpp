/*
 * Builds the main window and turns menu, button, list and drag-and-drop events into calls on the
 * controller held in app_. The constructor creates the controller first, because the panels and
 * the step list are built on its data, and attaches itself as the view only once the controls
 * exist. Buttons and menus are driven by tables whose positions double as the index passed to the
 * click handlers, so a table and its handler must change together. The sequencer, IK, chart, 3D
 * and gait windows are made on first use and kept in members, and closing the main window closes
 * them too.
 */
#include "app/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

#include "app/document_title.h"
#include "app/fconfig.h"
#include "app/form1_desktop.h"
#include "common/form_layout.h"
#include "common/widgets.h"
#include "editor/drawing_pad.h"
#include "editor/editor_panel.h"
#include "playback/fseq.h"
#include "playback/playback_panel.h"
#include "sequence/fimport.h"
#include "sequence/step_list_model.h"
#include "servo/serial_panel.h"
#include "tools/fik.h"
#include "tools/chart_module.h"
#include "tools/gait_window.h"
#include "tools/robot_window.h"

namespace tavrik {

namespace {

using Handler = void (SequencerApp::*)();

// One row of the command button table. The ampersand in the caption marks the Alt key, the
// accessible name is the plain text without it, and the handler is a controller member function
// called through app_.
struct ButtonSpec {
  const char* caption;
  const char* accessible;
  Handler handler;
};

// The first local .seq file among dropped URLs; empty when there is none.
QString DroppedSeqFile(const QMimeData* data) {
  // Drag events may carry plain text or images, so data without URLs counts as no file.
  if (data == nullptr || !data->hasUrls()) return {};
  // Other files in the same drop are passed over: with notes.txt, A.SEQ and b.seq the result is
  // A.SEQ, since the suffix test ignores case and the first match wins.
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && url.toLocalFile().endsWith(".seq", Qt::CaseInsensitive)) return url.toLocalFile();
  }
  return {};
}
// Each button has its own key with Alt, none of the menu bar's (F, E, S, I, T); of the two
// "Edit" buttons the step's, used far more, has it.
constexpr std::array<ButtonSpec, Form1::kCommandCount> kCommandButtons = {{
    {"&Add Seq", "Add Seq", &SequencerApp::AddSequence},
    {"Edit", "Edit sequence", &SequencerApp::EditSequence},
    {"De&lete", "Delete step", &SequencerApp::DeleteStep},
    {"I&nsert", "Insert", &SequencerApp::InsertStep},
    {"E&xit", "Exit", &SequencerApp::Exit},
    {"E&dit", "Edit step", &SequencerApp::EditStep},
    {"&Connect", "Connect", &SequencerApp::ToggleLink},
    {"&Play", "Play", &SequencerApp::Play},
    {"Add t&o seq", "Add to seq", &SequencerApp::AddToSequence},
    {"Delete Se&q", "Delete Seq", &SequencerApp::DeleteSequence},
}};

// Menu captions; "-" is a separator. Which entries can be used is the controller's.
constexpr std::array<const char*, 5> kFileMenu = {"&Load...", "&Save", "Save &As ...", "-", "E&xit"};
// "Export..." opens a dialog, so it says so.
constexpr std::array<const char*, 4> kToolsMenu = {"&Import", "&Export...", "-", "&Config"};
// Entry i here runs entry i of kStepMenuHandlers, so the two tables must keep the same order and
// length. Neither may hold a "-" row, because the pop-ups call the handler without checking the
// index.
constexpr std::array<const char*, 4> kStepMenu = {"Add", "Insert", "Edit", "Delete"};
constexpr std::array<const char*, 3> kSequenceMenu = {"Add Sequence", "Edit Sequence", "Delete Sequence"};
// What each pop-up entry runs: the command of the matching button.
constexpr std::array<Handler, 4> kStepMenuHandlers = {&SequencerApp::AddToSequence, &SequencerApp::InsertStep,
                                                      &SequencerApp::EditStep, &SequencerApp::DeleteStep};
// Parallel to kSequenceMenu: position 0 adds, 1 edits and 2 deletes a sequence.
constexpr std::array<Handler, 3> kSequenceMenuHandlers = {&SequencerApp::AddSequence, &SequencerApp::EditSequence,
                                                          &SequencerApp::DeleteSequence};

// Adds the items of a table to a menu; item i is named base_i.
template <std::size_t N, typename Handler>
void FillMenu(QMenu* menu, const char* base, const std::array<const char*, N>& items,
              std::array<QAction*, N>& actions, Handler onClick) {
  // A separator uses up an index like any other item. In kFileMenu the "-" is item 3, so Exit is
  // item 4, and the switch in mnuFile_Click counts the same way. Handler here is the template's
  // own parameter, something callable with an int, and hides the member pointer alias above.
  for (std::size_t i = 0; i < N; ++i) {
    QAction* action = QString(items[i]) == "-" ? menu->addSeparator() : menu->addAction(items[i]);
    action->setObjectName(ArrayName(base, static_cast<int>(i)));
    // The lambda copies onClick and i, since both are gone by the time the action fires. With the
    // menu as context object, the connection ends when the menu is destroyed.
    QObject::connect(action, &QAction::triggered, menu, [onClick, i] { onClick(static_cast<int>(i)); });
    actions[i] = action;
  }
}

}  // namespace

// The order of the steps matters. BuildStepList reads the controller's store and document,
// WireControls needs the panels that come before it, and SetView with Start comes after both so
// that the controller finds finished controls when it calls back. Tab order and minimum size come
// last because they walk over the controls already built.
Form1::Form1(Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), app_(std::make_unique<SequencerApp>(platform)) {
  setObjectName("Form1");
  ShowTitle(DocumentTitle({}), false);
  setAcceptDrops(true);
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);

  BuildMenus();
  editor_ = new EditorPanel(app_->schematic(), client);
  BuildCommandButtons();
  BuildStepList();
  BuildStepCommands();
  BuildSequenceControls();
  playback_ = new PlaybackPanel(client);
  serial_ = new SerialPanel(client);
  NameControl(statusBar(), "statusBar", "Status");
  WireControls();

  app_->SetView(this);
  app_->Start();
  editor_->pDraw()->DrawPadLines(0, 0);
  editor_->InstallWheelHooks();
  SetMainWindowTabOrder(*this);
  FitMainWindow(*this);

  // The layout constant covers the client area alone, while resize sets the whole window inside
  // its frame, so the heights of the menu bar and status bar are added.
  const QRect area = ToPixels(layout::kFormClient);
  resize(area.width(), area.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

// The view is detached before any widget is deleted, so the controller holds no pointer to a
// window that is half gone.
Form1::~Form1() {
  // The controls call the controller, a member that would go before the widgets do: they go first.
  app_->SetView(nullptr);
  // takeCentralWidget hands ownership to the caller, so the delete here destroys the client widget
  // and the controls parented to it while app_ is still alive.
  delete takeCentralWidget();
}

// Fills the menu bar and the two pop-up menus. Entries that come from tables report an index to a
// click handler, and entries added one by one call the controller or their own handler directly.
void Form1::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu("&File");
  file->setObjectName("mnuFileTop");
  FillMenu(file, "mnuFile", kFileMenu, mnuFile_, [this](int i) { mnuFile_Click(i); });
  mnuFile_[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuFile_[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFile_[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  mnuFile_[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  mnuRecent_ = new QMenu("Recent &Files", file);
  mnuRecent_->setObjectName("mnuRecent");
  // The submenu goes in before the separator, after Save As. It is not stored in mnuFile_, so the
  // indexes of the table entries stay as they are.
  file->insertMenu(mnuFile_[3], mnuRecent_);
  // The list of recent files is asked for each time the menu is about to open, so it is current
  // when shown.
  connect(file, &QMenu::aboutToShow, this, [this] { app_->ShowRecentFiles(); });

  QMenu* edit = bar->addMenu("&Edit");
  edit->setObjectName("mnuEditTop");
  mnuUndo_ = edit->addAction("&Undo");
  mnuUndo_->setObjectName("mnuUndo");
  mnuUndo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(mnuUndo_, &QAction::triggered, this, [this] { app_->Undo(); });
  mnuRedo_ = edit->addAction("&Redo");
  mnuRedo_->setObjectName("mnuRedo");
  mnuRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(mnuRedo_, &QAction::triggered, this, [this] { app_->Redo(); });
  // The File and Edit keys work from every window of the program (a modal dialog still blocks
  // them, and a text box keeps its own Ctrl+Z while it has the focus).
  for (QAction* action : {mnuFile_[0], mnuFile_[1], mnuFile_[2], mnuFile_[4], mnuUndo_, mnuRedo_}) {
    action->setShortcutContext(Qt::ApplicationShortcut);
  }

  QAction* sequencer = bar->addAction("&Sequencer");
  sequencer->setObjectName("mnuSeqTop");
  connect(sequencer, &QAction::triggered, this, &Form1::mnuSeqTop_Click);

  QAction* ik = bar->addAction("&IK");
  ik->setObjectName("mnuIK");
  connect(ik, &QAction::triggered, this, &Form1::mnuIK_Click);

  QMenu* tools = bar->addMenu("&Tools");
  tools->setObjectName("mnuToolsTop");
  FillMenu(tools, "mnuTools", kToolsMenu, mnuTools_, [this](int i) { mnuTools_Click(i); });
  // After "Export": its every-sequence form, and the chart.
  mnuExportAll_ = new QAction("Export &All...", tools);
  mnuExportAll_->setObjectName("mnuExportAll");
  connect(mnuExportAll_, &QAction::triggered, this, [this] { app_->Export(true); });
  mnuChart_ = new QAction("C&hart", tools);
  mnuChart_->setObjectName("mnuChart");
  connect(mnuChart_, &QAction::triggered, this, &Form1::mnuChart_Click);
  mnuView3d_ = new QAction("&3D View", tools);
  mnuView3d_->setObjectName("mnuView3d");
  connect(mnuView3d_, &QAction::triggered, this, &Form1::mnuView3d_Click);
  mnuGait_ = new QAction("&Gait...", tools);
  mnuGait_->setObjectName("mnuGait");
  connect(mnuGait_, &QAction::triggered, this, &Form1::mnuGait_Click);
  // Item 2 is the separator, so the four extra actions land between Export and the line above
  // Config. They stay outside mnuTools_, which keeps Config at index 3.
  tools->insertActions(mnuTools_[2], {mnuExportAll_, mnuChart_, mnuView3d_, mnuGait_});

  // "Top" and "Top2" are not in the menu bar: they pop up over the step list.
  mnuPP_ = new QMenu("Top", this);
  mnuPP_->setObjectName("mnuPP");
  // The index picks a member function pointer, which is then called on the controller: entry 1,
  // Insert, runs InsertStep just as the Insert button does.
  FillMenu(mnuPP_, "mnuLV", kStepMenu, mnuLV_, [this](int i) { (app_.get()->*kStepMenuHandlers[i])(); });
  mnuPP2_ = new QMenu("Top2", this);
  mnuPP2_->setObjectName("mnuPP2");
  FillMenu(mnuPP2_, "mnuLV2", kSequenceMenu, mnuLV2_,
           [this](int i) { (app_.get()->*kSequenceMenuHandlers[i])(); });
}

void Form1::BuildCommandButtons() {
  const TwipsRect row = layout::kCommandRow;
  // Integer division gives the buttons equal slots. A row 10005 twips wide would give a pitch of
  // 1000 and buttons 910 wide, with the 5 left over at the right end.
  const int pitch = row.width / kCommandCount;
  const int gap = 90;
  for (int i = 0; i < kCommandCount; ++i) {
    QPushButton* button =
        AddButton(centralWidget(), kCommandButtons[i].caption, ArrayName("cmdAction", i), kCommandButtons[i].accessible);
    PlaceTwips(button, {row.left + i * pitch, row.top, pitch - gap, row.height});
    connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    cmdAction_[i] = button;
  }
}

// Creates the step list with its model, its link to document changes and its Delete key. It needs
// the controller's store, and it has to run before anything that uses lvMain_ or stepListModel_.
void Form1::BuildStepList() {
  lvMain_ = new QTreeView(centralWidget());
  NameControl(lvMain_, "lvMain", "Steps");
  lvMain_->setRootIsDecorated(false);
  lvMain_->setUniformRowHeights(true);
  lvMain_->setAllColumnsShowFocus(true);
  lvMain_->header()->setStretchLastSection(false);
  lvMain_->setSelectionMode(QAbstractItemView::SingleSelection);
  lvMain_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvMain_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stepListModel_ = new StepListModel(app_->store(), lvMain_);
  lvMain_->setModel(stepListModel_);
  // The list and the chart follow the document, however it changed.
  connect(&app_->document(), &SequenceDocument::storeChanged, stepListModel_, &StepListModel::StoreChanged);
  connect(&app_->document(), &SequenceDocument::storeChanged, this, &Form1::UpdateChart);
  PlaceTwips(lvMain_, layout::kStepListRegion);
  viewport_ = lvMain_->viewport();
  // A scroll area receives its mouse events on the viewport, not on the view itself, so the filter
  // is installed there.
  viewport_->installEventFilter(this);
  auto* deleteKey = new QAction("Delete step", lvMain_);
  deleteKey->setObjectName("lvMainDelete");
  deleteKey->setShortcut(QKeySequence::Delete);
  // The shortcut works only while the list or a child of it has the focus, so Delete in a text box
  // still erases text instead of a step.
  deleteKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(deleteKey, &QAction::triggered, this, [this] { app_->DeleteKey(); });
  lvMain_->addAction(deleteKey);
}

// Places two rows, each a caption and its box, at offsets from the region's corner. A caption 1740
// wide leaves 60 twips before the box at 1800, and the second row at 420 leaves 105 below the
// first, which is 315 high.
void Form1::BuildSequenceControls() {
  const TwipsRect r = layout::kSequenceRegion;
  constexpr int kLabelWidth = 1740, kBoxLeft = 1800, kBoxWidth = 3060;
  cbSeq_ = new QComboBox(centralWidget());
  NameControl(cbSeq_, "cbSeq", "Sequence Name");
  AddCaption(centralWidget(), "Sequence Name:", cbSeq_, {r.left, r.top, kLabelWidth, 315});
  PlaceTwips(cbSeq_, {r.left + kBoxLeft, r.top, kBoxWidth, 315});

  txtComment_ = new QLineEdit(centralWidget());
  NameControl(txtComment_, "txtComment", "Comment");
  AddCaption(centralWidget(), "Comment:", txtComment_, {r.left, r.top + 420, kLabelWidth, 285});
  PlaceTwips(txtComment_, {r.left + kBoxLeft, r.top + 420, kBoxWidth, 285});
}

QScrollBar* Form1::PoseSlider(int logicalIndex) const { return editor_->PoseSlider(logicalIndex); }

// An index outside the table is ignored. This matters because the method is public and the table
// lookup does no range check of its own.
void Form1::cmdAction_Click(int Index) {
  if (Index >= 0 && Index < kCommandCount) (app_.get()->*kCommandButtons[Index].handler)();
}

void Form1::mnuFile_Click(int Index) {
  switch (Index) {
    case 0: app_->LoadFile(); break;
    case 1: app_->Save(); break;
    case 2: app_->SaveAs(); break;
    // Exit goes through close(), and so through closeEvent, where the user can still cancel. Index
    // 3 is the separator and falls to the default.
    case 4: close(); break;
    default: break;
  }
}

// The window is made at the first click and reused afterwards, so it keeps its state between
// openings. Raising and activating also bring it forward when it is already open behind others.
void Form1::mnuSeqTop_Click() {
  if (!fSeq_) fSeq_ = std::make_unique<fSeq>(*app_, *app_);
  fSeq_->show();
  fSeq_->raise();
  fSeq_->activateWindow();
}

void Form1::mnuIK_Click() {
  // A closed IK window opens afresh, with its opening steps.
  if (!fIK_ || fIK_->isHidden()) fIK_ = std::make_unique<fIK>(*app_);
  fIK_->show();
  fIK_->raise();
  fIK_->activateWindow();
}

// Import and Config are modal and live on the stack: exec returns when the dialog closes, and the
// dialog is destroyed at the end of its case. Index 2 is the separator and does nothing.
void Form1::mnuTools_Click(int Index) {
  switch (Index) {
    case 0: {
      fImport window(*app_, this);
      window.exec();
      break;
    }
    case 1:
      app_->Export(false);
      break;
    case 3: {
      fConfig window(*app_, this);
      window.exec();
      break;
    }
    default:
      break;
  }
}

void Form1::mnuView3d_Click() {
  if (!robotWindow_) {
    robotWindow_ = std::make_unique<RobotWindow>(app_->robotModel());
    // The callbacks are set once, when the window is made. They capture this, which holds because
    // the form owns the window.
    robotWindow_->setLeg = [this](int leg, const std::array<int, 3>& degrees) {
      app_->SetLegJoints(leg, degrees);
    };
    robotWindow_->stepValue = [this] { return static_cast<int>(app_->StepDEG()); };
  }
  // Model and pose are handed over at every opening, not just the first, since both may have
  // changed while the window was hidden.
  robotWindow_->SetModel(app_->robotModel());
  robotWindow_->ShowPose(app_->pose());
  robotWindow_->show();
  robotWindow_->raise();
  robotWindow_->activateWindow();
}

void Form1::mnuGait_Click() {
  if (!gaitWindow_) {
    gaitWindow_ = std::make_unique<GaitWindow>(app_->robotModel());
    gaitWindow_->robotModel = [this] { return app_->robotModel(); };
    gaitWindow_->create = [this](const GaitParameters& p, const GaitCycle& cycle) { return app_->AddGait(p, cycle); };
    gaitWindow_->stepMilliseconds = [this] { return static_cast<int>(app_->SSCtime()); };
    // Placed on the screen only when first made, so a later opening does not move a window the
    // user has put elsewhere.
    OpenOnScreen(gaitWindow_.get(), this);
  }
  // Run at each opening so that a reused window takes up the current robot model.
  gaitWindow_->FollowRobot();
  gaitWindow_->show();
  gaitWindow_->raise();
  gaitWindow_->activateWindow();
}

void Form1::mnuChart_Click() {
  if (!chart_) {
    QString error;
    chart_ = MakeChartWindow(error);
    // On failure chart_ stays null, so the error is shown and the next click tries again from the
    // start.
    if (!chart_) {
      platform_.ShowError(this, error);
      return;
    }
    chart_->setObjectName("fChart");
    chart_->setWindowTitle("Chart");
    chart_->resize(1000, 480);
    OpenOnScreen(chart_.get(), this);
    // A click picks a step as a click on its row does.
    chart_->stepClicked = [this](int position) {
      // Chart positions count from 1 and model rows from 0, so position 1 is row 0. A position
      // with no row gives an invalid index and is ignored.
      const QModelIndex row = stepListModel_->index(position - 1, 0);
      if (!row.isValid()) return;
      lvMain_->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      lvMain_->scrollTo(row);
      app_->StepRowClicked(row.row(), true);
    };
  }
  // The chart is not updated before it exists, so the sequence is loaded here first and the
  // current step is marked on it afterwards.
  UpdateChart();
  chart_->ShowCurrentStep(app_->store().CurStep);
  chart_->show();
  chart_->raise();
  chart_->activateWindow();
}

// Runs at every change of the document and does nothing until the chart has been made. With no
// current sequence the chart gets an empty record, which replaces the steps it showed before.
void Form1::UpdateChart() {
  if (!chart_) return;
  const SeqRecord* seq = CurrentSeq(app_->store());
  chart_->ShowSequence(seq != nullptr && app_->store().SeqCount > 0 ? *seq : SeqRecord{});
}

// Chooses the pop-up from what lies under the mouse. With rows 2 to 5 selected, a right click on
// row 4 keeps all four, while one on row 9 makes that row the current step. Below the last row the
// sequence menu opens.
void Form1::lvMain_MouseDown(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  const QModelIndex hit = lvMain_->indexAt(pos);
  const QPoint global = lvMain_->viewport()->mapToGlobal(pos);
  if (hit.isValid() && lvMain_->selectionModel()->isRowSelected(hit.row(), {}) &&
      lvMain_->selectionModel()->selectedRows().size() > 1) {
    // Over a selection of several steps, the menu acts on them all: the selection stays.
    app_->StepRowChosen(hit.row());
    // NoUpdate moves the current index without touching the selection; a plain setCurrentIndex on
    // the view would reduce it to the one row.
    lvMain_->selectionModel()->setCurrentIndex(hit, QItemSelectionModel::NoUpdate);
    mnuPP_->popup(global);
  } else if (hit.isValid()) {
    // The menu acts on the current step: the row under the mouse becomes it, without playing.
    app_->StepRowChosen(hit.row());
    // Rows count from 0 and steps from 1, so row 9 is shown as step 10.
    ShowCurrentStep(hit.row() + 1);
    mnuPP_->popup(global);
  } else {
    mnuPP2_->popup(global);
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void Form1::Form_Resize() {
  // A resize can arrive while the constructor is still building, before the list exists.
  if (lvMain_ == nullptr) return;
  // The width rule works in twips and on the outer width, window frame included, so the pixel
  // width is converted first and the result is converted back below.
  const int outerTwips = static_cast<int>(ToTwips(frameGeometry().width()));
  const StepListWidths widths = StepListWidthsFor(outerTwips, kStepListColumnCount);
  // The list also takes the height below its top, down to the rows the window's minimum keeps, so
  // it is never cut and never leaves an empty band. Its columns follow (FitMainWindow).
  const int height = std::max(centralWidget()->height() - lvMain_->y(), 0);
  lvMain_->resize(ToPixels(widths.list), height);
}

// Qt delivers a drop only if the drag was accepted on entry, so accepting here is what makes
// dropEvent possible. Other drags are left unaccepted.
void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedSeqFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  // The file is looked up again because nothing is remembered from the drag's entry.
  const QString file = DroppedSeqFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  app_->OpenFile(file);
}

void Form1::showEvent(QShowEvent* event) {
  // Runs at every show event, not just the first, and before the base class handles it.
  app_->WindowShown();
  QMainWindow::showEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Every way of closing (close box, window manager, File > Exit, Ctrl+Q) asks about unsaved work.
  if (!app_->QueryClose()) {
    // Ignoring the event keeps the window open. The other windows are closed only after this
    // point, so a cancelled close leaves them as they were.
    event->ignore();
    return;
  }
  if (fSeq_) fSeq_->close();
  if (fIK_) fIK_->close();
  if (chart_) chart_->close();
  if (robotWindow_) robotWindow_->close();
  if (gaitWindow_) gaitWindow_->close();
  event->accept();
}

}  // namespace tavrik
