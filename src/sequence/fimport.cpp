/*
 * Lists the steps of one sequence with a tick box per row and hands the ticks to the program,
 * which does the importing. The listed data comes through source_: at first the program itself,
 * later a chosen file read into a store of its own. Switching the source rebuilds the step model
 * and refills the drop-down, whose selection signal sets importSeq_ and lists the steps. The tick
 * marks are reset along with the list, so the request sent by Import All describes the rows on
 * screen.
 */
#include "sequence/fimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets.h"
#include "sequence/import_target.h"
#include "sequence/seq_combo.h"
#include "sequence/sequence_names.h"
#include "sequence/step_list_model.h"

namespace tavrik {

// A source file's sequences, listed as the program lists its own.
class fImport::FileSource : public SequenceSource {
 public:
  // Takes over the store it is given, so references handed out by Store() hold for as long as this
  // object lives.
  explicit FileSource(SeqStore store) : store_(std::move(store)) {}
  const SeqStore& Store() const override { return store_; }
  QStringList SequenceNames() const override { return tavrik::SequenceNames(store_); }
  void SequenceListFilled() override {}  // the main window's start step is none of a file's business

 private:
  SeqStore store_;
};

fImport::fImport(ImportTarget& target, QWidget* owner) : QDialog(owner), target_(target), source_(&target) {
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
  cmdFile_ = AddButton(this, "File...", "cmdFile", "Import from a file");
  lblSource_ = new QLabel(this);
  NameControl(lblSource_, "lblSource", "Import source");
  connect(cmdFile_, &QPushButton::clicked, this, &fImport::cmdFile_Click);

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
  auto* from = new QHBoxLayout;
  from->addWidget(lblSource_, 1);
  from->addWidget(cmdFile_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(from);
  layout->addLayout(top);
  layout->addWidget(lvMain_, 1);
  layout->addLayout(buttons);
  resize(720, 360);

  // Connected before the first UseSource, so that filling the drop-down already reaches
  // cbSeq_Click. An emptied combo box reports index -1, which names no sequence and is ignored.
  connect(cbSeq_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cbSeq_Click(index);
  });
  UseSource(target_, "From: this program's sequences");
}

// Defined here because destroying file_ needs the complete FileSource, which the header only
// declares.
fImport::~fImport() = default;

void fImport::UseSource(SequenceSource& source, const QString& label) {
  source_ = &source;
  lblSource_->setText(label);
  // The old model was built on the old source's store, so it has to go before that store does.
  delete model_;
  model_ = new StepListModel(source.Store(), lvMain_);
  model_->setMarks(&importMarks_);
  lvMain_->setModel(model_);
  importSeq_ = 0;
  importMarks_.clear();
  cmdAction_[0]->setEnabled(false);
  // Load: the drop-down's first selection lists sequence 1, then the list is built once more.
  FillSeqCombo(*cbSeq_, source);
  RefreshImportList();
}

void fImport::cmdFile_Click() {
  const QString fileName = target_.ChooseSeqFile();
  if (fileName.isEmpty()) return;
  ImportSource read = ReadImportSource(fileName);
  if (!read.store) {
    target_.ShowError(read.error);  // the source stays as it was
    return;
  }
  // Held in a local until UseSource has moved the window off the previous file, which file_ still
  // owns up to then.
  auto file = std::make_unique<FileSource>(std::move(*read.store));
  UseSource(*file, "From: " + QFileInfo(fileName).fileName());
  file_ = std::move(file);  // the previous file's list is gone by now
}

void fImport::cbSeq_Click(int index) {
  // Drop-down indexes start at 0, sequences at 1: the third entry, index 2, lists sequence 3.
  importSeq_ = static_cast<int16_t>(index + 1);
  RefreshImportList();
}

void fImport::RefreshImportList() {
  model_->Clear();
  const SeqStore& store = source_->Store();
  if (store.SeqCount == 0) return;
  const SeqRecord* seq = SeqAt(store, importSeq_);
  if (seq == nullptr) return;
  // One mark per listed step plus slot 0: four steps give five marks. All start at 0, so picking
  // another sequence drops the ticks made so far. The vector gets its size before ShowSequence
  // lists the rows that go with it.
  importMarks_.assign(static_cast<std::size_t>(ListedSteps(*seq)) + 1, 0);
  model_->ShowSequence(importSeq_);
  cmdAction_[0]->setEnabled(true);
}

void fImport::cmdAction_Click(int Index) {
  if (Index != 0) {
    reject();
    return;
  }
  ImportRequest request;
  request.sourceSeq = importSeq_;
  request.marks = importMarks_;
  request.intoCurrent = ckChoice_->isChecked();
  // A refused import has told why; the window stays for another choice.
  if (target_.Import(source_->Store(), request)) accept();
}

}  // namespace tavrik
