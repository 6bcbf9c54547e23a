#include "sequence/fimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets.h"
#include "sequence/seq_combo.h"
#include "sequence/sequence_source.h"
#include "sequence/step_list_model.h"

namespace tavrik {

fImport::fImport(SequenceSource& source, QWidget* owner) : QDialog(owner), source_(source) {
  setObjectName("fImport");
  setWindowTitle("Import");
  setModal(true);

  cbSeq_ = new QComboBox(this);
  NameControl(cbSeq_, "cbSeq", "Sequence Name");
  auto* seqLabel = new QLabel("Sequence Name:", this);
  seqLabel->setBuddy(cbSeq_);

  lvMain_ = new QTreeView(this);
  NameControl(lvMain_, "lvMain", "Steps");
  lvMain_->setRootIsDecorated(false);
  lvMain_->setUniformRowHeights(true);
  lvMain_->setAllColumnsShowFocus(true);
  lvMain_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new StepListModel(source_.Store(), lvMain_);
  model_->setMarks(&importMarks_);
  lvMain_->setModel(model_);

  ckChoice_ = new QCheckBox("Current", this);
  NameControl(ckChoice_, ArrayName("ckChoice", 0), "Current");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ckChoice_);
  buttons->addStretch();
  const auto made = AddCommandButtons(this, buttons, {"Import All", "Cancel"}, [this](int i) { cmdAction_Click(i); });
  std::copy(made.begin(), made.end(), cmdAction_.begin());
  cmdAction_[0]->setEnabled(false);

  auto* top = new QHBoxLayout;
  top->addWidget(seqLabel);
  top->addWidget(cbSeq_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lvMain_, 1);
  layout->addLayout(buttons);
  resize(720, 360);

  connect(cbSeq_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cbSeq_Click(index);
  });
  // Load: the drop-down's first selection lists sequence 1, then the list is built once more.
  FillSeqCombo(*cbSeq_, source_);
  RefreshImportList();
}

void fImport::cbSeq_Click(int index) {
  importSeq_ = static_cast<int16_t>(index + 1);
  RefreshImportList();
}

void fImport::RefreshImportList() {
  model_->Clear();
  const SeqStore& store = source_.Store();
  if (store.SeqCount == 0) return;
  const SeqRecord* seq = SeqAt(store, importSeq_);
  if (seq == nullptr) return;
  importMarks_.assign(static_cast<std::size_t>(ListedSteps(*seq)) + 1, 0);
  model_->ShowSequence(importSeq_);
  cmdAction_[0]->setEnabled(true);
}

void fImport::cmdAction_Click(int Index) {
  // Neither button imports anything yet: both close the window.
  if (Index == 0) {
    accept();
  } else {
    reject();
  }
}

}  // namespace tavrik
