/*
 * Connects the main window's sequence controls to the store. Clicks set CurSeq or CurStep, the
 * commands edit the store at those positions, and RefreshStepList then rebuilds the list and
 * enables the buttons. Order matters throughout: the combo is refilled before the list, because a
 * change of its index sets CurSeq, and buttons are disabled after the refresh, because the refresh
 * enables them.
 */
#include "sequence/sequence_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <limits>

#include "app/form1.h"
#include "common/conversions.h"
#include "playback/playback_panel.h"
#include "sequence/fadd.h"
#include "sequence/latin1.h"
#include "sequence/step_list_model.h"
#include "settings/os_dialog.h"

namespace tavrik {

namespace {
// Counting a position down stops at the type's limit instead of wrapping.
void Decrement(int16_t& value) {
  if (value > std::numeric_limits<int16_t>::min()) --value;
}
}  // namespace

// The list must already have a StepListModel when the panel is made, as the cast result is
// dereferenced at once.
SequencePanel::SequencePanel(Form1& form)
    : QObject(&form), form_(form), model_(*qobject_cast<StepListModel*>(form.lvMain()->model())) {
  QTreeView* list = form_.lvMain();
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  viewport_ = list->viewport();
  // Mouse events of a scrolling view arrive at its viewport, so the filter is installed there and
  // not on the view.
  viewport_->installEventFilter(this);
  connect(list, &QTreeView::clicked, this, [this](const QModelIndex& index) { lvMain_ItemClick(index.row()); });
  connect(form_.cbSeq(), &QComboBox::currentIndexChanged, this, [this](int index) {
    // A combo reports -1 when it is cleared; ignoring that keeps CurSeq from being set to 0 in the
    // middle of a refill.
    if (index >= 0) cbSeq_Click(index);
  });
}

SequencePanel::~SequencePanel() = default;

void SequencePanel::StoreStep(bool bNew, int16_t StepIndex) {
  // The member hides the store function of the same name, hence the qualified call. Its result is
  // dropped, so a missing target passes silently.
  tavrik::StoreStep(form_.store(), bNew, StepIndex, form_.pose(), ToLatin1(form_.txtComment()->text()));
}

void SequencePanel::RefreshStepList() {
  // Comment and list are cleared before the early returns, so a store without a current sequence
  // shows an empty list.
  form_.txtComment()->clear();
  model_.Clear();
  const SeqStore& store = form_.store();
  if (store.SeqCount == 0) return;
  const SeqRecord* seq = CurrentSeq(store);
  if (seq == nullptr) return;
  model_.ShowSequence(store.CurSeq);
  form_.playback().HScroll8->setValue(seq->StepCount);
  SetButtons({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
  for (QAction* entry : form_.mnuPP()->actions()) entry->setEnabled(true);
}

void SequencePanel::cbSeq_Click(int index) {
  form_.store().CurSeq = static_cast<int16_t>(index + 1);
  RefreshStepList();
}

void SequencePanel::lvMain_ItemClick(int row) {
  SeqStore& store = form_.store();
  PlaybackPanel& playback = form_.playback();
  // A click can also deselect the row, as Ctrl+click does; the step commands are then disabled.
  const bool selected = form_.lvMain()->selectionModel()->isRowSelected(row, {});
  SetButtons({1, 2, 3, 4, 5, 6, 7, 8}, selected);
  for (QWidget* w : {static_cast<QWidget*>(playback.HScroll5), static_cast<QWidget*>(playback.HScroll8),
                     static_cast<QWidget*>(playback.txtStartStep), static_cast<QWidget*>(playback.txtEndStep)}) {
    w->setEnabled(true);
  }
  store.CurStep = static_cast<int16_t>(row + 1);
  playback.txtStartStep->setText(QString::number(store.CurStep));
  form_.StartStep() = store.CurStep;
  // The end step is read back from the start field just set, so the range covers one step: a click
  // on row 2 sets CurStep, start and end to 3.
  form_.EndStep() = TextToInt16(playback.txtStartStep->text().toStdString());
  bool loop = playback.ckLoop->isChecked();
  bool run = false;
  bool reverse = playback.ckReverse->isChecked();
  form_.PlayingStep(store.CurStep, form_.EndStep(), loop, run, reverse);
}

void SequencePanel::lvMain_MouseDown(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  QTreeView* list = form_.lvMain();
  const QModelIndex hit = list->indexAt(pos);
  const QPoint global = list->viewport()->mapToGlobal(pos);
  if (hit.isValid()) {
    // The event filter keeps the right press from the view, so the row has to be selected here.
    list->selectionModel()->select(hit, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form_.mnuPP()->popup(global);
  } else {
    form_.mnuPP2()->popup(global);
  }
}

bool SequencePanel::eventFilter(QObject* watched, QEvent* event) {
  // Only the viewport's own object is compared here: events also arrive while the window is torn down.
  const QEvent::Type type = event->type();
  if (watched == viewport_ &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // Only the press opens a menu. Release and double-click are swallowed too, or the view would
      // see half of a click.
      if (type == QEvent::MouseButtonPress) lvMain_MouseDown(mouse->button(), mouse->position().toPoint());
      return true;  // the view itself neither selects nor reports a row click on a right click
    }
  }
  return QObject::eventFilter(watched, event);
}

bool SequencePanel::cmdAction_Click(int Index) {
  SeqStore& store = form_.store();
  switch (Index) {
    case Form1::kAddSeq:
      ShowProperties(0);
      if (form_.cbSeq()->currentIndex() != 0) {
        SetButtons({Form1::kAddToSeq, Form1::kDeleteSeq}, true);
        SetSequenceMenu(true);
      }
      Refill();
      return true;
    case Form1::kEditSeq:
      ShowProperties(1);
      Refill();
      return true;
    case Form1::kDeleteStep:
      DeleteStep(store, store.CurStep);
      // The step before the deleted one becomes current: after deleting step 3, CurStep is 2.
      Decrement(store.CurStep);
      form_.txtComment()->clear();
      SetButtons({Form1::kDeleteStep, Form1::kEditSeq}, false);
      RefreshStepList();
      form_.setSeqSaved(false);
      return true;
    case Form1::kInsertStep:
      // InsertStep opens the slot with a copy of the step before it, and StoreStep then overwrites
      // its values and comment. With CurStep 2, old step 2 moves to 3 and the new step 2 keeps the
      // Number copied from step 1.
      InsertStep(store, store.CurStep);
      StoreStep(true, store.CurStep);
      RefreshStepList();
      form_.setSeqSaved(false);
      return true;
    case Form1::kEditStep:
      // With bNew false the index is ignored and CurStep is overwritten.
      StoreStep(false, -1);
      Refresh();
      return true;
    case Form1::kAddToSeq: {
      // True with -1 appends a new last step.
      StoreStep(true, -1);
      form_.mnuFile(2)->setEnabled(true);
      const QList<QAction*> stepMenu = form_.mnuPP()->actions();
      // These indexes depend on the order in which the entries were added to mnuPP.
      stepMenu[1]->setEnabled(true);  // Insert
      stepMenu[2]->setEnabled(true);  // Edit
      Refresh();
      return true;
    }
    case Form1::kDeleteSeq:
      DeleteSeq(store, store.CurSeq);
      // Must follow DeleteSeq, which needs the old position. Deleting sequence 3 makes 2 current;
      // deleting sequence 1 gives 0, none, unless refilling the combo selects another.
      Decrement(store.CurSeq);
      // The old step position belonged to the deleted sequence.
      store.CurStep = 0;
      Refill();
      return true;
    default:
      return false;
  }
}

void SequencePanel::ShowProperties(int mode) {
  // The mode is not passed to fAdd directly, so it must be in the store before the dialog is
  // built.
  form_.store().SeqEditMode = mode;
  fAdd dialog(form_.store(), form_.platform(), &form_);
  // exec blocks until the dialog closes, so callers can refill the controls from the store right
  // after.
  dialog.exec();
}

void SequencePanel::Refill() {
  form_.FillSeqCombo(*form_.cbSeq());
  Refresh();
}

void SequencePanel::Refresh() {
  RefreshStepList();
  // Must come after RefreshStepList: slot 0 counts as a sequence once it exists, so the refresh
  // can enable these buttons even with CurSeq 0.
  if (form_.store().CurSeq == 0) {
    SetButtons({Form1::kDeleteSeq, Form1::kAddToSeq}, false);
    SetSequenceMenu(false);
  }
  // Marks the store as changed for all callers, including a properties dialog that was closed
  // without an edit.
  form_.setSeqSaved(false);
}

void SequencePanel::SetButtons(std::initializer_list<int> indices, bool enabled) {
  for (int i : indices) form_.cmdAction(i)->setEnabled(enabled);
}

// "Edit Sequence" and "Delete Sequence" of the list's sequence menu.
void SequencePanel::SetSequenceMenu(bool enabled) {
  // Needs at least three entries in mnuPP2, with these two at indexes 1 and 2; entry 0 is left as
  // it is.
  const QList<QAction*> entries = form_.mnuPP2()->actions();
  entries[1]->setEnabled(enabled);
  entries[2]->setEnabled(enabled);
}

}  // namespace tavrik
