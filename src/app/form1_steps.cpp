// The step list's many-step commands: the selection, the Edit menu's clipboard entries, moving
// rows by key and by drag, mirroring and offsetting. The system clipboard is reached here only;
// the controller takes and gives bytes and text.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTreeView>

#include "app/form1.h"
#include "sequence/offset_joints_dialog.h"
#include "sequence/step_clipboard.h"
#include "sequence/step_list_model.h"

namespace tavrik {

namespace {

// Makes the action a child of `menu`, which owns it, and uses the menu as the connection's
// context, so `run` is not called once the menu is gone. The action is returned so that the caller
// can put the same one in a second menu.
QAction* AddCommand(QMenu* menu, const QString& caption, const char* name, const QKeySequence& key,
                    std::function<void()> run) {
  auto* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setShortcut(key);
  QObject::connect(action, &QAction::triggered, menu, std::move(run));
  return action;
}

}  // namespace

void Form1::BuildStepCommands() {
  lvMain_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvMain_->setDragEnabled(true);
  lvMain_->setAcceptDrops(true);
  lvMain_->setDropIndicatorShown(true);
  lvMain_->setDragDropMode(QAbstractItemView::InternalMove);
  lvMain_->setDefaultDropAction(Qt::MoveAction);
  // The move changes the store and refills the list: after the view has finished the drop.
  stepListModel_->setRowMover([this](std::vector<int> positions, int before) {
    // Queued with `this` as context: the call is dropped if the window goes first. The positions
    // are moved into the lambda because the model's vector ends with this callback.
    QMetaObject::invokeMethod(
        this, [this, positions = std::move(positions), before] { app_->MoveStepsBefore(positions, before); },
        Qt::QueuedConnection);
  });

  // The Edit menu must already stand in the menu bar under this object name.
  QMenu* edit = menuBar()->findChild<QMenu*>("mnuEditTop");
  edit->addSeparator();
  // A braced list is evaluated left to right, so the entries appear in the menu in the order
  // written here.
  const QList<QAction*> clipboard = {
      AddCommand(edit, "Cu&t", "mnuCut", QKeySequence::Cut, [this] { CutSteps(); }),
      AddCommand(edit, "&Copy", "mnuCopy", QKeySequence::Copy, [this] { CopySteps(); }),
      AddCommand(edit, "&Paste", "mnuPaste", QKeySequence::Paste, [this] { PasteSteps(); }),
      AddCommand(edit, "&Duplicate", "mnuDuplicate", QKeySequence(Qt::CTRL | Qt::Key_D),
                 [this] { app_->DuplicateSteps(SelectedSteps()); }),
  };
  edit->addSeparator();
  const QList<QAction*> steps = {
      AddCommand(edit, "Move Steps &Up", "mnuMoveUp", QKeySequence(Qt::ALT | Qt::Key_Up),
                 [this] { app_->MoveSteps(SelectedSteps(), -1); }),
      AddCommand(edit, "Move Steps Do&wn", "mnuMoveDown", QKeySequence(Qt::ALT | Qt::Key_Down),
                 [this] { app_->MoveSteps(SelectedSteps(), +1); }),
      AddCommand(edit, "&Mirror Steps", "mnuMirror", QKeySequence(Qt::CTRL | Qt::Key_M),
                 [this] { app_->MirrorSteps(SelectedSteps(), false); }),
      AddCommand(edit, "Mirror Steps, &Shift by Half", "mnuMirrorHalf", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                 [this] { app_->MirrorSteps(SelectedSteps(), true); }),
      AddCommand(edit, "&Offset Joints...", "mnuOffset", QKeySequence(Qt::CTRL | Qt::Key_J), [this] { OffsetSteps(); }),
  };
  mnuPP_->addSeparator();
  // The context menu shows the very same actions, so text, shortcut and enabled state cannot
  // differ between the two menus.
  mnuPP_->addActions(clipboard);
  mnuPP_->addSeparator();
  mnuPP_->addActions(steps);
}

// Positions count from 1, rows from 0: selected rows 4 and 0 give {1, 5}. The selection model
// reports rows in no promised order, hence the sort, which ShowSelectedSteps also relies on for
// its runs. With nothing selected the result is empty.
std::vector<int> Form1::SelectedSteps() const {
  std::vector<int> positions;
  for (const QModelIndex& row : lvMain_->selectionModel()->selectedRows()) positions.push_back(row.row() + 1);
  std::sort(positions.begin(), positions.end());
  return positions;
}

void Form1::CopySteps() {
  StepsClip clip = app_->CopySteps(SelectedSteps());
  // With nothing to copy, the clipboard keeps what it held.
  if (clip.bytes.isEmpty()) return;
  auto* data = new QMimeData;
  data->setData(kStepsMimeType, clip.bytes);
  data->setText(clip.text);
  // The clipboard takes ownership of `data`, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

void Form1::CutSteps() {
  const std::vector<int> selected = SelectedSteps();
  // Tried first so that steps are not removed when copying them yields no bytes.
  if (app_->CopySteps(selected).bytes.isEmpty()) return;
  CopySteps();
  app_->CutSteps(selected);
}

void Form1::PasteSteps() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return;
  // A format the clipboard lacks comes back empty, so text from another program arrives with empty
  // bytes and the controller decides what to do with it.
  app_->PasteSteps(data->data(kStepsMimeType), data->text());
}

void Form1::OffsetSteps() {
  // Taken before the dialog runs its own event loop, so the offset applies to the steps that were
  // selected when the command was given.
  const std::vector<int> selected = SelectedSteps();
  OffsetJointsDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  app_->OffsetJoints(selected, dialog.Joints(), static_cast<float>(dialog.Degrees()));
}

// Joins neighbouring positions into one range each: {2, 3, 4, 7} becomes rows 1 to 3 and row 6.
// `positions` must be ascending for the runs to be found; an empty list clears the selection.
void Form1::ShowSelectedSteps(const std::vector<int>& positions, int current) {
  QItemSelection selection;
  for (std::size_t i = 0; i < positions.size();) {
    std::size_t end = i + 1;
    while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
    selection.select(stepListModel_->index(positions[i] - 1, 0), stepListModel_->index(positions[end - 1] - 1, 0));
    i = end;
  }
  QItemSelectionModel* model = lvMain_->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const QModelIndex row = stepListModel_->index(current - 1, 0);
  if (row.isValid()) {
    // NoUpdate moves the current row without touching the selection just made. A `current` of 0
    // gives row -1, an invalid index, and the current row stays as it was.
    model->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    lvMain_->scrollTo(row);
  }
}

}  // namespace tavrik
