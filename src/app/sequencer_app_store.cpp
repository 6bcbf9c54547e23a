// The controller's sequence store commands: sequences and steps, the step list, the sequence
// drop-down and the File menu's Load, Save and Save As.

#include <QFileInfo>
#include <limits>

#include "app/sequencer_app.h"
#include "common/conversions.h"
#include "sequence/latin1.h"
#include "playback/seq_export.h"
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
const QString kQuitQuestion = QStringLiteral("not saved, quit anyway!");
const QString kLoadQuestion = QStringLiteral("not saved, load anyway!");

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

void SequencerApp::StepRowChosen(int row) { ChooseRow(row, true); }

void SequencerApp::ChooseRow(int row, bool selected) {
  commands_.Set({Command::EditSeq, Command::DeleteStep, Command::InsertStep, Command::Exit, Command::EditStep,
                 Command::Connect, Command::Play, Command::AddToSeq},
                selected);
  Enable({Command::StepRange}, true);
  store_.CurStep = static_cast<int16_t>(row + 1);
  SetText(Text::txtStartStep, QString::number(store_.CurStep));
  startStep_ = store_.CurStep;
  endStep_ = TextToInt16(text(Text::txtStartStep).toStdString());
}

void SequencerApp::StepRowClicked(int row, bool selected) {
  ChooseRow(row, selected);
  bool loop = checked(Check::ckLoop);
  bool run = false;
  bool reverse = checked(Check::ckReverse);
  PlayingStep(store_.CurStep, endStep_, loop, run, reverse);
}

void SequencerApp::AddSequence() {
  EditScope edit(*this, "Add Sequence");
  ShowProperties(0);
  if (seqIndex_ != 0) {
    Enable({Command::AddToSeq, Command::DeleteSeq, Command::SeqMenuEdit, Command::SeqMenuDelete}, true);
  }
  Refill();
}

void SequencerApp::EditSequence() {
  EditScope edit(*this, "Edit Sequence");
  ShowProperties(1);
  Refill();
}

void SequencerApp::DeleteStep() {
  EditScope edit(*this, "Delete Step", Touches::CurrentSequence);
  tavrik::DeleteStep(store_, store_.CurStep);
  Decrement(store_.CurStep);
  SetText(Text::txtComment, QString());
  Enable({Command::DeleteStep, Command::EditSeq}, false);
  RefreshStepList();
  seqSaved_ = false;
}

void SequencerApp::InsertStep() {
  EditScope edit(*this, "Insert Step", Touches::CurrentSequence);
  tavrik::InsertStep(store_, store_.CurStep);
  StoreStep(true, store_.CurStep);
  RefreshStepList();
  seqSaved_ = false;
}

void SequencerApp::EditStep() {
  EditScope edit(*this, "Edit Step", Touches::CurrentSequence);
  StoreStep(false, -1);
  Refresh();
}

void SequencerApp::AddToSequence() {
  EditScope edit(*this, "Add Step", Touches::CurrentSequence);
  StoreStep(true, -1);
  Enable({Command::FileSaveAs, Command::StepMenuInsert, Command::StepMenuEdit}, true);
  Refresh();
}

void SequencerApp::DeleteSequence() {
  EditScope edit(*this, "Delete Sequence");
  tavrik::DeleteSeq(store_, store_.CurSeq);
  Decrement(store_.CurSeq);
  store_.CurStep = 0;
  Refill();
}

void SequencerApp::DeleteKey() {
  const SeqRecord* seq = CurrentSeq(store_);
  if (commands_[Command::DeleteStep] && seq != nullptr && store_.CurStep >= 1 && store_.CurStep <= ListedSteps(*seq)) {
    DeleteStep();
  }
}

void SequencerApp::Exit() {
  if (!MayDiscard(kQuitQuestion)) return;
  closeConfirmed_ = true;
  if (view_ != nullptr) view_->CloseWindow();
  closeConfirmed_ = false;
}

bool SequencerApp::QueryClose() {
  if (!closeConfirmed_ && !MayDiscard(kQuitQuestion)) return false;
  closeConfirmed_ = false;
  WindowClosing();
  return true;
}

bool SequencerApp::MayDiscard(const QString& question) {
  if (seqSaved_) return true;
  return platform_.Ask(DialogOwner(), question, AskButtons::YesNoCancel,
                       Answer::Cancel) == Answer::Yes;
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
  OpenFile(fileName);
}

void SequencerApp::OpenFile(const QString& fileName) {
  settings_.LastFileName = fileName;
  SeqFileRead read = ReadSeqFile(fileName);
  if (!read.store) {
    ShowError(LoadFailureMessage(fileName, read.error));
    return;
  }
  if (!MayDiscard(kLoadQuestion)) return;
  {
    EditScope edit(*this, QStringLiteral("Load %1").arg(Label(fileName)));
    ShowLoadedStore(std::move(*read.store));
    // "Save" writes back the file the title names, never the one saved before the load.
    saveFileName_ = fileName;
  }
  history_.MarkClean();
  seqSaved_ = true;
  RememberFile(fileName);
  StoreStateChanged();
  if (read.ignoredBytes > 0) {
    ShowError(QStringLiteral("%1 loaded; %2 bytes after the sequence data were ignored.")
                  .arg(Label(fileName))
                  .arg(read.ignoredBytes));
  }
}

void SequencerApp::ShowLoadedStore(SeqStore loaded) {
  store_.Seqs = std::move(loaded.Seqs);
  store_.SeqCount = loaded.SeqCount;
  if (store_.SeqCount != 0) commands_.Set(Command::DeleteSeq, true);
  Enable({Command::FileSave, Command::FileSaveAs, Command::SeqMenuEdit, Command::SeqMenuDelete}, true);
  FillSeqCombo();
  store_.CurSeq = static_cast<int16_t>(seqIndex_ + 1);
  RefreshStepList();
}

void SequencerApp::Save() {
  // Right after a Load, "Save" is enabled before any name was chosen: ask for one.
  if (saveFileName_.isEmpty()) {
    SaveAs();
  } else if (WriteFile(saveFileName_)) {
    setSeqSaved(true);
    RememberFile(saveFileName_);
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
    Enable({Command::FileSave}, true);
    setSeqSaved(true);
    RememberFile(saveFileName_);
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
  EditScope edit(*this, "Import", request.intoCurrent ? Touches::CurrentSequence : Touches::Store);
  const ImportResult result = ImportSteps(store_, source, request);
  if (!result.error.isEmpty()) {
    edit.Discard();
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
