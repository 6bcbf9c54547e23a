// The main window as the controller's view: every control wired to the controller, and what the
// controller says shown with the widgets' change signals blocked.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTreeView>

#include "app/form1.h"
#include "tools/robot_window.h"
#include "common/widgets.h"
#include "editor/drawing_pad.h"
#include "editor/editor_panel.h"
#include "playback/playback_panel.h"
#include "sequence/fadd.h"
#include "sequence/step_list_model.h"
#include "servo/serial_panel.h"
#include "tools/chart_window.h"

namespace tavrik {

// Needs the panels, the list and the combo box to exist already. The widget tables are filled
// first because the connection loops below, and later ShowSlider and ShowText, find each widget by
// its enum value.
void Form1::WireControls() {
  SequencerApp& app = *app_;
  for (int i = 0; i < kServoCount; ++i) {
    sliders_[i] = editor_->PoseSlider(i);
    boxes_[i] = editor_->ValueBox(i);
  }
  const std::pair<Slider, QScrollBar*> otherSliders[] = {
      {Slider::hCoG, editor_->hCoG()}, {Slider::vCoG, editor_->vCoG()}, {Slider::HScroll5, playback_->HScroll5},
      {Slider::HScroll8, playback_->HScroll8}, {Slider::VScrLoop, playback_->VScrLoop}};
  // The named sliders number on from kServoCount, so they fill the slots right after the pose
  // sliders.
  for (const auto& [id, widget] : otherSliders) sliders_[static_cast<int>(id)] = widget;
  // `lblStep` has no entry here since it is not a line edit; the loop below skips its slot and
  // ShowText handles it separately.
  const std::pair<Text, QLineEdit*> otherBoxes[] = {
      {Text::txtStepDeg, editor_->txtStepDeg()}, {Text::txtScroll, editor_->txtScroll()},
      {Text::txtCom, serial_->txtCom},           {Text::txtBR, serial_->txtBR},
      {Text::txtssctime, serial_->txtssctime},   {Text::txtStartStep, playback_->txtStartStep},
      {Text::txtEndStep, playback_->txtEndStep}, {Text::txtLoop, playback_->txtLoop},
      {Text::txtComment, txtComment_},           {Text::txtSSC, serial_->txtSSC}};
  for (const auto& [id, widget] : otherBoxes) boxes_[static_cast<int>(id)] = widget;

  for (int i = 0; i < kSliderCount; ++i) {
    // valueChanged also fires when code sets the value, which is why ShowSlider blocks signals;
    // without that, each value shown would come back to the controller as user input.
    connect(sliders_[i], &QScrollBar::valueChanged, this,
            [&app, i](int value) { app.SetSlider(static_cast<Slider>(i), value); });
  }
  for (int i = 0; i < kServoCount; ++i) {
    // A value box reports twice: each change of text through SetText, and the end of editing, by
    // Return or by losing focus, through ValueBoxLeft.
    connect(boxes_[i], &QLineEdit::editingFinished, this, [&app, i] { app.ValueBoxLeft(i); });
  }
  for (int i = 0; i < kTextCount; ++i) {
    if (boxes_[i] == nullptr) continue;
    connect(boxes_[i], &QLineEdit::textChanged, this,
            [&app, i](const QString& text) { app.SetText(static_cast<Text>(i), text); });
  }
  const std::pair<Check, QCheckBox*> checks[] = {
      {Check::ckLoop, playback_->ckLoop}, {Check::ckReverse, playback_->ckReverse}, {Check::ckExec, playback_->ckExec},
      {Check::ckLive, playback_->ckLive}};
  for (const auto& [id, box] : checks) {
    // `id = id` copies the value into the lambda, which outlives this loop and its table.
    connect(box, &QCheckBox::toggled, this, [&app, id = id](bool on) { app.SetChecked(id, on); });
  }
  connect(cbSeq_, &QComboBox::currentIndexChanged, this, [&app](int index) {
    // The index is -1 when the box has no current entry, which is not a choice of a sequence.
    if (index >= 0) app.SequenceChosen(index);
  });
  connect(lvMain_, &QTreeView::clicked, this, [this, &app](const QModelIndex& index) {
    // A Shift or Ctrl click that leaves other rows selected builds a selection: its row becomes
    // current without being applied.
    const bool selected = lvMain_->selectionModel()->isRowSelected(index.row(), {});
    // The view has already updated the selection when `clicked` arrives. With rows 2 and 5
    // selected after a Ctrl click on 5, others is 2 - 1 = 1, so the row is only chosen. A Ctrl
    // click that deselects the last selected row gives 0 - 0 = 0 and goes on as a click with
    // `selected` false.
    const qsizetype others = lvMain_->selectionModel()->selectedRows().size() - (selected ? 1 : 0);
    if (others > 0) return app.StepRowChosen(index.row());
    app.StepRowClicked(index.row(), selected);
  });
  // Editor commands are numbered from 1, unlike the sliders and boxes above.
  for (int n = 1; n <= kEditCommandCount; ++n) {
    connect(editor_->Command(n), &QPushButton::clicked, this, [&app, n] { app.EditCommand(n); });
  }
  connect(editor_->pDraw(), &DrawingPad::drawnByMouse, this, [&app] { app.PadDrawnByMouse(); });
  // These two boxes report being left through eventFilter, where the reason for the focus change
  // can be seen.
  editor_->txtStepDeg()->installEventFilter(this);
  editor_->txtScroll()->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusOut && (watched == editor_->txtStepDeg() || watched == editor_->txtScroll())) {
    // Switching to another window or opening the box's menu is not leaving the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      app_->StepBoxLeft(watched == editor_->txtStepDeg() ? Text::txtStepDeg : Text::txtScroll);
    }
  }
  // Only the viewport's own object is compared here: events also arrive while the window is torn down.
  if (watched == viewport_ &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // The press alone calls the handler; the release and the double click are swallowed with it,
      // so the view does not see half of a click.
      if (type == QEvent::MouseButtonPress) lvMain_MouseDown(mouse->button(), mouse->position().toPoint());
      return true;  // the view itself neither selects nor reports a row click on a right click
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- SequencerView --------------------------------------------------------------------------------

void Form1::ShowSlider(Slider id, const SliderModel& s) {
  QScrollBar* slider = sliders_[static_cast<int>(id)];
  // Both setRange, which may clamp the old value, and setValue can emit valueChanged. The blocker
  // covers them until the function returns.
  const QSignalBlocker quiet(slider);
  // The range goes first because setValue clamps to it: moving from 0..10 to 0..100 with value 50,
  // the other order would leave the slider at 10.
  slider->setRange(s.minimum, s.maximum);
  slider->setSingleStep(s.singleStep);
  slider->setPageStep(s.pageStep);
  slider->setValue(s.value);
}

void Form1::ShowText(Text id, const QString& text) {
  if (id == Text::lblStep) {
    playback_->lblStep->setText(text);
    return;
  }
  QLineEdit* box = boxes_[static_cast<int>(id)];
  // Setting the same text would still move the cursor and drop the box's undo history.
  if (box->text() == text) return;
  const QSignalBlocker quiet(box);
  box->setText(text);
}

void Form1::ShowSequenceNames(const QStringList& names) {
  // Clearing and refilling changes the current index, and the first item added to an empty box
  // becomes current by itself. Blocked, neither reaches SequenceChosen; ShowSequenceIndex sets the
  // index that is meant.
  const QSignalBlocker quiet(cbSeq_);
  cbSeq_->clear();
  cbSeq_->addItems(names);
}

void Form1::ShowSequenceIndex(int index) {
  const QSignalBlocker quiet(cbSeq_);
  // An index of -1 leaves the box with no entry chosen.
  cbSeq_->setCurrentIndex(index);
}

// Sequences count from 1, so 0 or less means there is none and empties the list. The chart is
// updated in both cases.
void Form1::ShowSteps(int seq) {
  if (seq > 0) {
    stepListModel_->ShowSequence(seq);
  } else {
    stepListModel_->Clear();
  }
  UpdateChart();
}

void Form1::ShowPlayedStep(int position) {
  if (chart_) chart_->ShowCurrentStep(position);
}

void Form1::ShowCommands(const CommandStates& states) {
  // The first kCommandCount values of Command double as indexes into cmdAction_, so their order
  // must match that array. Menu entries are matched by the table below instead.
  for (int i = 0; i < kCommandCount; ++i) cmdAction_[i]->setEnabled(states[static_cast<Command>(i)]);
  // The menu arrays also hold entries that are not listed here, such as mnuFile_[3] and
  // mnuTools_[2]; their state is not touched.
  const std::pair<Command, QAction*> entries[] = {
      {Command::FileLoad, mnuFile_[0]},      {Command::FileSave, mnuFile_[1]},      {Command::FileSaveAs, mnuFile_[2]},
      {Command::FileExit, mnuFile_[4]},      {Command::ToolsImport, mnuTools_[0]},  {Command::ToolsExport, mnuTools_[1]},
      {Command::ToolsExportAll, mnuExportAll_},
      {Command::ToolsConfig, mnuTools_[3]},  {Command::StepMenuAdd, mnuLV_[0]},     {Command::StepMenuInsert, mnuLV_[1]},
      {Command::StepMenuEdit, mnuLV_[2]},    {Command::StepMenuDelete, mnuLV_[3]},  {Command::SeqMenuAdd, mnuLV2_[0]},
      {Command::SeqMenuEdit, mnuLV2_[1]},    {Command::SeqMenuDelete, mnuLV2_[2]}};
  for (const auto& [command, action] : entries) action->setEnabled(states[command]);
  // One state governs all four range controls, so start and end step are enabled or disabled
  // together.
  const bool range = states[Command::StepRange];
  for (QWidget* w : std::initializer_list<QWidget*>{playback_->HScroll5, playback_->HScroll8, playback_->txtStartStep,
                                                    playback_->txtEndStep}) {
    w->setEnabled(range);
  }
}

void Form1::ShowPorts(const QStringList& devices) { serial_->FillPortLists(devices); }

// The caption names what the command would do next. Both captions have C as their mnemonic, so the
// key stays the same.
void Form1::ShowLinkOpen(bool open) { cmdAction_[static_cast<int>(Command::Connect)]->setText(open ? "Dis&connect" : "&Connect"); }

void Form1::ShowStatus(const QString& text, int milliseconds) {
  if (text.isEmpty()) {
    statusBar()->clearMessage();
  } else {
    // Qt keeps a message shown with 0 milliseconds until it is cleared or another replaces it.
    statusBar()->showMessage(text, milliseconds);
  }
}

void Form1::ShowSchematic() { editor_->UpdateSchematic(); }

void Form1::ShowPose() {
  // A robot window that is absent or hidden is not updated, so poses shown meanwhile do not reach
  // it. For a visible one the model is set before the pose.
  if (!robotWindow_ || !robotWindow_->isVisible()) return;
  robotWindow_->SetModel(app_->robotModel());
  robotWindow_->ShowPose(app_->pose());
}

// Only the pending repaints run: user input and timers wait for the events after the move.
void Form1::PaintNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void Form1::EditSequenceProperties() {
  fAdd dialog(app_->store(), *app_, platform_, this);
  dialog.exec();
}

void Form1::CloseWindow() { close(); }

void Form1::ShowTitle(const QString& title, bool modified) {
  // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise;
  // setWindowModified needs the placeholder in the title.
  setWindowTitle(QStringLiteral("[*]") + title);
  setWindowModified(modified);
}

void Form1::ShowHistory(const QString& undoWhat, const QString& redoWhat) {
  // An empty description means there is nothing to undo: the entry falls back to its bare caption
  // and is disabled. Redo works the same way.
  mnuUndo_->setText(undoWhat.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo ") + undoWhat);
  mnuUndo_->setEnabled(!undoWhat.isEmpty());
  mnuRedo_->setText(redoWhat.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo ") + redoWhat);
  mnuRedo_->setEnabled(!redoWhat.isEmpty());
}

void Form1::ShowRecentFiles(const QStringList& files, const QList<bool>& present) {
  // The menu owns its entries, so clear() deletes the old ones and their connections go with them.
  mnuRecent_->clear();
  for (int i = 0; i < files.size(); ++i) {
    // "&1 walk.seq": the number is the entry's mnemonic; "&" in a name is not one.
    QString name = files[i];
    name.replace("&", "&&");
    // The number is filled in before the name, so a "%1" inside a file name is not taken for a
    // placeholder. For i = 0 and "a&b.seq" the text is "&1 a&&b.seq", displayed as "1 a&b.seq".
    QAction* entry = mnuRecent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    entry->setObjectName(ArrayName("mnuRecent", i));
    // value() gives false past the end of `present`, so an entry without a flag is disabled.
    entry->setEnabled(present.value(i));
    // The path as given, since `name` now has doubled ampersands. The lambda keeps its own copy
    // because `files` belongs to the caller.
    const QString file = files[i];
    connect(entry, &QAction::triggered, this, [this, file] { app_->OpenFile(file); });
  }
  mnuRecent_->setEnabled(!files.isEmpty());
}

// Steps count from 1. Step 0, or one past the end, gives an invalid index and clears the
// selection, while the view's current index stays where it was.
void Form1::ShowCurrentStep(int step) {
  const QModelIndex row = stepListModel_->index(step - 1, 0);
  if (row.isValid()) {
    lvMain_->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvMain_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
  } else {
    lvMain_->selectionModel()->clearSelection();
  }
}

}  // namespace tavrik
