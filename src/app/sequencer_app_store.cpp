// The controller's sequence store commands: sequences and steps, the step list, the sequence
// drop-down and the File menu's Load, Save and Save As.

#include <QFileInfo>
#include <limits>

#include "app/sequencer_app.h"
#include "common/conversions.h"
#include "sequence/latin1.h"
#include "sequence/seq_export.h"
#include "sequence/seq_file.h"
#include "sequence/seq_import.h"
#include "sequence/sequence_names.h"
#include "settings/os_dialog.h"

namespace tavrik {

namespace {

// Counting a position down stops at the type's limit instead of wrapping.
void Decrement(int16_t& value) {
  if (value > std::numeric_limits<int16_t>::min()) --value;
}

const QString kSeqFilter = QStringLiteral("Sequence File(*.seq)|*.seq");

QString Label(const QString& fileName) { return QFileInfo(fileName).fileName(); }

}  // namespace

void SequencerApp::StoreStep(bool bNew, int16_t StepIndex) {
  tavrik::StoreStep(store_, bNew, StepIndex, pose_, ToLatin1(text(Text::txtComment)));
}

void SequencerApp::RefreshStepList() {
  SetText(Text::txtComment, QString());
  if (view_ != nullptr) view_->ShowSteps(0);
  if (store_.SeqCount == 0) return;
  const SeqRecord* seq = CurrentSeq(store_);
  if (seq == nullptr) return;
  if (view_ != nullptr) view_->ShowSteps(store_.CurSeq);
  SetSlider(Slider::HScroll8, seq->StepCount);
  Enable({Command::AddSeq, Command::EditSeq, Command::DeleteStep, Command::InsertStep, Command::Exit,
          Command::EditStep, Command::Connect, Command::Play, Command::AddToSeq, Command::DeleteSeq,
          Command::StepMenuAdd, Command::StepMenuInsert, Command::StepMenuEdit, Command::StepMenuDelete},
         true);
}

QStringList SequencerApp::SequenceNames() const { return tavrik::SequenceNames(store_); }

void SequencerApp::FillSeqCombo() {
  // Filled silently; the one selection below is what the handling sees.
  seqNames_ = SequenceNames();
  seqIndex_ = -1;
  if (view_ != nullptr) {
    view_->ShowSequenceNames(seqNames_);
    view_->ShowSequenceIndex(-1);
  }
  if (store_.SeqCount == 0) return;
  if (!seqNames_.isEmpty()) SelectEntry(0);
  SequenceListFilled();
}

void SequencerApp::SequenceListFilled() { SetSlider(Slider::HScroll5, 1); }

void SequencerApp::SelectEntry(int index) {
  if (index == seqIndex_) return;
  seqIndex_ = index;
  if (view_ != nullptr) view_->ShowSequenceIndex(index);
  if (index >= 0) SequenceChosen(index);
}

void SequencerApp::SequenceChosen(int index) {
  seqIndex_ = index;
  store_.CurSeq = static_cast<int16_t>(index + 1);
  RefreshStepList();
}

bool SequencerApp::SelectSequence(int entry) {
  if (entry < 0 || entry >= seqNames_.size()) return false;
  SelectEntry(entry);
  // Current even where the selection did not change.
  store_.CurSeq = static_cast<int16_t>(entry + 1);
  return true;
}

void SequencerApp::StepRowClicked(int row, bool selected) {
  commands_.Set({Command::EditSeq, Command::DeleteStep, Command::InsertStep, Command::Exit, Command::EditStep,
                 Command::Connect, Command::Play, Command::AddToSeq},
                selected);
  Enable({Command::StepRange}, true);
  store_.CurStep = static_cast<int16_t>(row + 1);
  SetText(Text::txtStartStep, QString::number(store_.CurStep));
  startStep_ = store_.CurStep;
  endStep_ = TextToInt16(text(Text::txtStartStep).toStdString());
  bool loop = checked(Check::ckLoop);
  bool run = false;
  bool reverse = checked(Check::ckReverse);
  PlayingStep(store_.CurStep, endStep_, loop, run, reverse);
}

void SequencerApp::AddSequence() {
  ShowProperties(0);
  if (seqIndex_ != 0) {
    Enable({Command::AddToSeq, Command::DeleteSeq, Command::SeqMenuEdit, Command::SeqMenuDelete}, true);
  }
  Refill();
}

void SequencerApp::EditSequence() {
  ShowProperties(1);
  Refill();
}

void SequencerApp::DeleteStep() {
  tavrik::DeleteStep(store_, store_.CurStep);
  Decrement(store_.CurStep);
  SetText(Text::txtComment, QString());
  Enable({Command::DeleteStep, Command::EditSeq}, false);
  RefreshStepList();
  seqSaved_ = false;
}

void SequencerApp::InsertStep() {
  tavrik::InsertStep(store_, store_.CurStep);
  StoreStep(true, store_.CurStep);
  RefreshStepList();
  seqSaved_ = false;
}

void SequencerApp::EditStep() {
  StoreStep(false, -1);
  Refresh();
}

void SequencerApp::AddToSequence() {
  StoreStep(true, -1);
  Enable({Command::FileSaveAs, Command::StepMenuInsert, Command::StepMenuEdit}, true);
  Refresh();
}

void SequencerApp::DeleteSequence() {
  tavrik::DeleteSeq(store_, store_.CurSeq);
  Decrement(store_.CurSeq);
  store_.CurStep = 0;
  Refill();
}

void SequencerApp::Exit() {
  if (!seqSaved_ &&
      platform_.Ask(view_ != nullptr ? view_->DialogOwner() : nullptr, "not saved, quit anyway!",
                    AskButtons::YesNoCancel) != Answer::Yes) {
    return;
  }
  if (view_ != nullptr) view_->CloseWindow();
}

void SequencerApp::ShowProperties(int mode) {
  store_.SeqEditMode = mode;
  if (view_ != nullptr) view_->EditSequenceProperties();
}

void SequencerApp::Refill() {
  FillSeqCombo();
  Refresh();
}

void SequencerApp::Refresh() {
  RefreshStepList();
  if (store_.CurSeq == 0) {
    Enable({Command::DeleteSeq, Command::AddToSeq, Command::SeqMenuEdit, Command::SeqMenuDelete}, false);
  }
  seqSaved_ = false;
}

// --- Files ---------------------------------------------------------------------------------------

OSDialog& SequencerApp::Dialog() {
  if (!dialog_) dialog_ = std::make_unique<OSDialog>(platform_);
  return *dialog_;
}

QWidget* SequencerApp::DialogOwner() const { return view_ != nullptr ? view_->DialogOwner() : nullptr; }

OSDialog::Options SequencerApp::DialogOptions(const QString& title, const QString& filter) const {
  OSDialog::Options options;
  options.title = title;
  options.filter = filter;
  options.initialFolder = platform_.ProgramFolder();
  options.owner = DialogOwner();
  return options;
}

QString SequencerApp::ShowLoadDialog(QString fileName) {
  OSDialog::Options open = DialogOptions("Load Seq File...", kSeqFilter);
  open.fileMustExist = true;
  Dialog().ShowOpen(fileName, open);
  if (fileName.isEmpty()) dialog_.reset();
  return fileName;
}

void SequencerApp::LoadFile() {
  const QString fileName = ShowLoadDialog(settings_.LastFileName);
  settings_.LastFileName = fileName;
  if (fileName.isEmpty()) return;
  SeqFileRead read = ReadSeqFile(fileName);
  if (!read.store) {
    ShowError(LoadFailureMessage(fileName, read.error));
    return;
  }
  store_.Seqs = std::move(read.store->Seqs);
  store_.SeqCount = read.store->SeqCount;
  if (store_.SeqCount != 0) commands_.Set(Command::DeleteSeq, true);
  Enable({Command::FileSave, Command::FileSaveAs, Command::SeqMenuEdit, Command::SeqMenuDelete}, true);
  FillSeqCombo();
  store_.CurSeq = static_cast<int16_t>(seqIndex_ + 1);
  RefreshStepList();
  if (read.ignoredBytes > 0) {
    ShowError(QStringLiteral("%1 loaded; %2 bytes after the sequence data were ignored.")
                  .arg(Label(fileName))
                  .arg(read.ignoredBytes));
  }
}

void SequencerApp::Save() {
  // Right after a Load, "Save" is enabled before any name was chosen: ask for one.
  if (saveFileName_.isEmpty()) {
    SaveAs();
  } else if (WriteFile(saveFileName_)) {
    seqSaved_ = true;
  }
}

void SequencerApp::SaveAs() {
  // A failed save keeps the name of the last good one, so the next dialog starts from there.
  const QString previous = saveFileName_;
  OSDialog::Options save = DialogOptions("Save As...", kSeqFilter);
  save.overwritePrompt = true;
  Dialog().ShowSave(saveFileName_, save);
  if (saveFileName_.isEmpty()) {
    dialog_.reset();
    return;
  }
  if (WriteFile(saveFileName_)) {
    seqSaved_ = true;
    Enable({Command::FileSave}, true);
  } else {
    saveFileName_ = previous;
  }
}

bool SequencerApp::WriteFile(const QString& fileName) {
  const QString reason = WriteSeqFile(fileName, store_);
  if (reason.isEmpty()) return true;
  ShowError(QStringLiteral("Cannot save %1: %2").arg(Label(fileName), reason));
  return false;
}

void SequencerApp::ShowError(const QString& text) { platform_.ShowError(DialogOwner(), text); }

// --- Import and export ---------------------------------------------------------------------------

QString SequencerApp::ChooseSeqFile() { return ShowLoadDialog(QString()); }

bool SequencerApp::Import(const SeqStore& source, const ImportRequest& request) {
  const ImportResult result = ImportSteps(store_, source, request);
  if (!result.error.isEmpty()) {
    ShowError(result.error);
    return false;
  }
  seqSaved_ = false;
  if (!request.intoCurrent) {
    // The new sequence is the one shown, even where its name is listed already.
    FillSeqCombo();
    if (!SelectSequence(result.seq - 1)) store_.CurSeq = result.seq;
  }
  RefreshStepList();
  Enable({Command::FileSaveAs, Command::AddToSeq, Command::DeleteSeq, Command::SeqMenuEdit, Command::SeqMenuDelete},
         true);
  return true;
}

void SequencerApp::Export(bool all) {
  QString fileName;
  OSDialog::Options save = DialogOptions(all ? "Export All..." : "Export...", ExportDialogFilter());
  save.defaultExt = "csv";
  save.overwritePrompt = true;
  Dialog().ShowSave(fileName, save);
  if (fileName.isEmpty()) {
    dialog_.reset();
    return;
  }
  const std::optional<ExportFormat> format = ExportFormatOfFileName(fileName);
  if (!format) {
    ShowError(QStringLiteral("Cannot export %1: the name must end in .csv, .json, .txt or .h.").arg(Label(fileName)));
    return;
  }
  ExportRequest request;
  request.format = *format;
  request.sequences = all ? AllSequences(store_) : std::vector<int>{store_.CurSeq};
  request.moveTime = settings_.SSCtime;
  const QString from = saveFileName_.isEmpty() ? settings_.LastFileName : saveFileName_;
  request.source = Label(from).toStdString();
  const QString reason = WriteExport(fileName, store_, request);
  if (!reason.isEmpty()) ShowError(QStringLiteral("Cannot export %1: %2").arg(Label(fileName), reason));
}

}  // namespace tavrik
