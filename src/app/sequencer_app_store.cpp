// The controller's sequence store commands: sequences and steps, the step list, the sequence
// drop-down and the File menu's Load, Save and Save As.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <limits>

#include "app/sequencer_app.h"
#include "sequence/sequence_motion.h"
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

// Stores the pose in pose_ together with the text of the comment box. The box must therefore still
// hold the comment at this point: callers run RefreshStepList, which blanks it, only afterwards.
void SequencerApp::StoreStep(bool bNew, int16_t StepIndex) {
  Edit edit(document_, "Store Step", Touches::CurrentSequence);
  tavrik::StoreStep(edit.store(), bNew, StepIndex, pose_, ToLatin1(text(Text::txtComment)));
}

// Empties the list before looking for a sequence, so a store without one, or a CurSeq that names
// none, ends with a blank list. The early returns leave the range and the command states as they
// were.
void SequencerApp::RefreshStepList() {
  SetText(Text::txtComment, QString());
  SetText(Text::lblStep, QString());  // the step it named may be gone
  if (view_ != nullptr) view_->ShowSteps(0);
  if (store().SeqCount == 0) return;
  const SeqRecord* seq = CurrentSeq(store());
  if (seq == nullptr) return;
  if (view_ != nullptr) view_->ShowSteps(store().CurSeq);
  // The start box never names a step the sequence does not have.
  if (TextToInt16(text(Text::txtStartStep).toStdString()) > ListedSteps(*seq)) HScroll5_Change();
  // Puts the end of the range on the last step, so the range reaches the end of the sequence again
  // after ChooseRow has narrowed it to one step.
  SetSlider(Slider::HScroll8, seq->StepCount);
  Enable({Command::AddSeq, Command::EditSeq, Command::DeleteStep, Command::InsertStep, Command::Exit,
          Command::EditStep, Command::Connect, Command::Play, Command::AddToSeq, Command::DeleteSeq,
          Command::StepMenuAdd, Command::StepMenuInsert, Command::StepMenuEdit, Command::StepMenuDelete},
         true);
}

QStringList SequencerApp::SequenceNames() const { return tavrik::SequenceNames(store()); }

void SequencerApp::FillSeqCombo() {
  // Filled silently; the one selection below is what the handling sees.
  seqNames_ = SequenceNames();
  // Forgetting the old entry makes SelectEntry(0) below count as a change. If 0 stayed here from
  // before, SelectEntry would return at once and the steps of the refilled list would not be
  // shown.
  seqIndex_ = -1;
  if (view_ != nullptr) {
    view_->ShowSequenceNames(seqNames_);
    view_->ShowSequenceIndex(-1);
  }
  if (store().SeqCount == 0) return;
  // This goes through SequenceChosen and so makes sequence 1 the current one, whichever was
  // current before. A caller that wants another must select it after the refill, as
  // ShowAddedSequence does.
  if (!seqNames_.isEmpty()) SelectEntry(0);
  SequenceListFilled();
}

void SequencerApp::SequenceListFilled() { SetSlider(Slider::HScroll5, 1); }

// Only a real change passes on to SequenceChosen. An index of -1 clears the shown selection but
// leaves CurSeq alone.
void SequencerApp::SelectEntry(int index) {
  if (index == seqIndex_) return;
  seqIndex_ = index;
  if (view_ != nullptr) view_->ShowSequenceIndex(index);
  if (index >= 0) SequenceChosen(index);
}

// Entries count from 0 and sequences from 1, so entry 2 makes CurSeq 3. seqIndex_ is set here too,
// which keeps it right for a call that does not come through SelectEntry.
void SequencerApp::SequenceChosen(int index) {
  seqIndex_ = index;
  document_.SetCurSeq(static_cast<int16_t>(index + 1));
  RefreshStepList();
}

// The entry is checked against the names last filled in. One outside them changes nothing and
// gives false, which ShowAddedSequence uses to set CurSeq itself.
bool SequencerApp::SelectSequence(int entry) {
  if (entry < 0 || entry >= seqNames_.size()) return false;
  SelectEntry(entry);
  // Current even where the selection did not change.
  document_.SetCurSeq(static_cast<int16_t>(entry + 1));
  return true;
}

void SequencerApp::StepRowChosen(int row) { ChooseRow(row, true); }

// Narrows the range to one step: row 4 gives CurStep 5, "5" in the start box, and 5 for both the
// HScroll8 slider and endStep_. A row that is being deselected still becomes the current step;
// only the commands that need a selection go off.
void SequencerApp::ChooseRow(int row, bool selected) {
  commands_.Set({Command::EditSeq, Command::DeleteStep, Command::InsertStep, Command::Exit, Command::EditStep,
                 Command::Connect, Command::Play, Command::AddToSeq},
                selected);
  Enable({Command::StepRange}, true);
  document_.SetCurStep(static_cast<int16_t>(row + 1));
  SetText(Text::txtStartStep, QString::number(store().CurStep));
  startStep_ = store().CurStep;
  // The end box shows the one-step range Play now uses.
  SetSlider(Slider::HScroll8, store().CurStep);
  endStep_ = TextToInt16(text(Text::txtStartStep).toStdString());
}

// Shows the row through the playback's own step function, with run false. ChooseRow must come
// first, because it sets both ends of the range passed here, CurStep and endStep_, to the clicked
// step.
void SequencerApp::StepRowClicked(int row, bool selected) {
  ChooseRow(row, selected);
  bool loop = checked(Check::ckLoop);
  bool run = false;
  bool reverse = checked(Check::ckReverse);
  PlayingStep(store().CurStep, endStep_, loop, run, reverse);
}

void SequencerApp::AddSequence() {
  Edit edit(document_, "Add Sequence");
  // The dialog is modal, so the store already holds its outcome when Refill reads the names below.
  ShowProperties(0);
  if (seqIndex_ != 0) {
    Enable({Command::AddToSeq, Command::DeleteSeq, Command::SeqMenuEdit, Command::SeqMenuDelete}, true);
  }
  Refill();
}

void SequencerApp::EditSequence() {
  Edit edit(document_, "Edit Sequence");
  ShowProperties(1);
  Refill();
}

void SequencerApp::DeleteStep() {
  Edit edit(document_, "Delete Step", Touches::CurrentSequence);
  SeqStore& store = edit.store();
  tavrik::DeleteStep(store, store.CurStep);
  // The step before the deleted one becomes current: after deleting step 3 it is 2, and after
  // deleting step 1 it is 0, which names no step. DeleteKey checks for that 0 before it deletes
  // again.
  Decrement(store.CurStep);
  SetText(Text::txtComment, QString());
  Enable({Command::DeleteStep, Command::EditSeq}, false);
  RefreshStepList();
  document_.setSeqSaved(false);
}

// Works on one position in two passes: the store first inserts a step at CurStep, then StoreStep
// writes the pose and the comment there. The list is refreshed last, since that blanks the comment
// box.
void SequencerApp::InsertStep() {
  Edit edit(document_, "Insert Step", Touches::CurrentSequence);
  tavrik::InsertStep(edit.store(), store().CurStep);
  StoreStep(true, store().CurStep);
  RefreshStepList();
  document_.setSeqSaved(false);
}

void SequencerApp::EditStep() {
  Edit edit(document_, "Edit Step", Touches::CurrentSequence);
  StoreStep(false, -1);
  Refresh();
}

void SequencerApp::AddToSequence() {
  Edit edit(document_, "Add Step", Touches::CurrentSequence);
  StoreStep(true, -1);
  Enable({Command::FileSaveAs, Command::StepMenuInsert, Command::StepMenuEdit}, true);
  Refresh();
}

void SequencerApp::DeleteSequence() {
  Edit edit(document_, "Delete Sequence");
  SeqStore& store = edit.store();
  tavrik::DeleteSeq(store, store.CurSeq);
  // Matters most when the last sequence goes: CurSeq falls from 1 to 0, FillSeqCombo leaves it so
  // because the store is empty, and Refresh takes the 0 as the sign to turn the sequence commands
  // off. While named sequences remain, the refill selects the first one instead.
  Decrement(store.CurSeq);
  // The old step number counted within the deleted sequence and means nothing in the next one.
  store.CurStep = 0;
  Refill();
}

// A key press does not pass through a disabled button, so the command's state is checked here,
// along with CurStep lying between 1 and the number of listed steps.
void SequencerApp::DeleteKey() {
  const SeqRecord* seq = CurrentSeq(store());
  if (commands_[Command::DeleteStep] && seq != nullptr && store().CurStep >= 1 && store().CurStep <= ListedSteps(*seq)) {
    DeleteStep();
  }
}

// The question is asked here, and closeConfirmed_ keeps QueryClose from asking it again while the
// window closes. It is cleared afterwards so that, if the window stayed open after all, the next
// attempt asks again.
void SequencerApp::Exit() {
  if (!MayDiscard(kQuitQuestion)) return;
  closeConfirmed_ = true;
  if (view_ != nullptr) view_->CloseWindow();
  closeConfirmed_ = false;
}

// Decides for a close that did not start in Exit as well. WindowClosing runs only once the close
// is certain; a refusal returns before it and changes nothing.
bool SequencerApp::QueryClose() {
  if (!closeConfirmed_ && !MayDiscard(kQuitQuestion)) return false;
  closeConfirmed_ = false;
  WindowClosing();
  return true;
}

// Only Yes lets the changes go; No and Cancel both keep the document as it is. Nothing is saved
// here whatever the answer.
bool SequencerApp::MayDiscard(const QString& question) {
  if (document_.SeqSaved()) return true;
  return platform_.Ask(DialogOwner(), question, AskButtons::YesNoCancel,
                       Answer::Cancel) == Answer::Yes;
}

// Mode 0 adds a sequence and 1 edits the current one. The mode has to be in the document before
// the dialog opens, because the dialog reads it from there.
void SequencerApp::ShowProperties(int mode) {
  document_.SetSeqEditMode(mode);
  if (view_ != nullptr) view_->EditSequenceProperties();
}

bool SequencerApp::AddSequenceNamed(const std::string& name, const std::string& description) {
  Edit edit(document_, "Add Sequence");
  return AddSeq(edit.store(), name, description);
}

// Does nothing when the store has no sequence or CurSeq names none. The drop-down keeps the old
// name until it is refilled, which EditSequence does once the dialog has closed.
void SequencerApp::RenameSequence(const std::string& name, const std::string& description) {
  Edit edit(document_, "Edit Sequence", Touches::CurrentSequence);
  SeqStore& store = edit.store();
  if (SeqRecord* seq = store.SeqCount > 0 ? CurrentSeq(store) : nullptr) {
    seq->Description.Assign(description);
    seq->Name.Assign(name);
  }
}

// The position indexes Seqs directly and counts from 1, so slot 0 is refused just like a position
// that does not exist.
void SequencerApp::SetSequenceMotion(int position, const SequenceMotion& motion) {
  Edit edit(document_, "Edit Sequence");
  SeqStore& store = edit.store();
  if (SeqAt(store, position) != nullptr && position > 0) SetMotion(store.Seqs[static_cast<std::size_t>(position)], motion);
}

// The drop-down comes first because filling it sets CurSeq, which Refresh then uses for the step
// list and the commands.
void SequencerApp::Refill() {
  FillSeqCombo();
  Refresh();
}

// Marks the store as unsaved as well, so it suits changes made by the user and not a store just
// read from a file; ShowLoadedStore refreshes by its own steps.
void SequencerApp::Refresh() {
  RefreshStepList();
  if (store().CurSeq == 0) {
    Enable({Command::DeleteSeq, Command::AddToSeq, Command::SeqMenuEdit, Command::SeqMenuDelete}, false);
  }
  document_.setSeqSaved(false);
}

// --- Files ---------------------------------------------------------------------------------------

OSDialog& SequencerApp::Dialog() {
  // Made on first use and then kept for later dialogs. A cancelled dialog resets it, and the next
  // use starts with a new one.
  if (!dialog_) dialog_ = std::make_unique<OSDialog>(platform_);
  return *dialog_;
}

QWidget* SequencerApp::DialogOwner() const { return view_ != nullptr ? view_->DialogOwner() : nullptr; }

OSDialog::Options SequencerApp::DialogOptions(const QString& title, const QString& filter) const {
  OSDialog::Options options;
  options.title = title;
  options.filter = filter;
  options.initialFolder = DialogFolder();
  options.owner = DialogOwner();
  return options;
}

QString SequencerApp::DialogFolder() const {
  // The folder of the file in use or last chosen; else the program's, unless it is a system one.
  for (const QString& file : {document_.fileName(), settings_.LastFileName}) {
    const QFileInfo info(file);
    // A relative name is passed over because it would depend on the current directory. Only the
    // folder has to exist: a deleted "/data/moves/a.seq" still gives "/data/moves".
    if (!file.isEmpty() && info.isAbsolute() && info.dir().exists()) return info.absolutePath();
  }
  const QString program = platform_.ProgramFolder();
  if (QFileInfo(program).isWritable()) return program;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The name is a copy: it goes in as the suggestion and comes back as the choice, or empty when the
// user cancelled.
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
  // Read in full before anything is asked or replaced, so a file that cannot be read costs neither
  // a question nor the open document.
  SeqFileRead read = ReadSeqFile(fileName);
  if (!read.store) {
    ShowError(LoadFailureMessage(fileName, read.error));
    return;
  }
  if (!MayDiscard(kLoadQuestion)) return;
  {
    // The edit ends with this block, so it is complete before FileLoaded runs on the document.
    Edit edit(document_, QStringLiteral("Load %1").arg(Label(fileName)));
    ShowLoadedStore(edit, std::move(*read.store));
    // "Save" writes back the file the title names, never the one saved before the load.
    document_.setFileName(fileName);
  }
  document_.FileLoaded();
  RememberFile(fileName);
  if (read.ignoredBytes > 0) {
    ShowError(QStringLiteral("%1 loaded; %2 bytes after the sequence data were ignored.")
                  .arg(Label(fileName))
                  .arg(read.ignoredBytes));
  }
  // Fields another program may have used: the file plays as before, and the user hears it once.
  if (const QString odd = FirstMotionFieldsProblem(store()); !odd.isEmpty() && view_ != nullptr) {
    view_->ShowStatus(Label(fileName) + QStringLiteral(": ") + odd, 10000);
  }
}

// Takes over only the sequences and their count. The loaded CurSeq is not used; filling the
// drop-down sets the current sequence.
void SequencerApp::ShowLoadedStore(Edit& edit, SeqStore loaded) {
  edit.store().Seqs = std::move(loaded.Seqs);
  edit.store().SeqCount = loaded.SeqCount;
  ShowLoadedStore();
}

void SequencerApp::ShowLoadedStore() {
  if (store().SeqCount != 0) commands_.Set(Command::DeleteSeq, true);
  Enable({Command::FileSave, Command::FileSaveAs, Command::SeqMenuEdit, Command::SeqMenuDelete}, true);
  FillSeqCombo();
  // Needed for a file without sequences: FillSeqCombo then leaves seqIndex_ at -1 and CurSeq
  // untouched, and -1 + 1 gives the 0 that means no sequence. Otherwise entry 0 gives 1.
  document_.SetCurSeq(static_cast<int16_t>(seqIndex_ + 1));
  RefreshStepList();
}

void SequencerApp::Save() {
  // Right after a Load, "Save" is enabled before any name was chosen: ask for one.
  if (document_.fileName().isEmpty()) {
    SaveAs();
  } else if (WriteFile(document_.fileName())) {
    document_.setSeqSaved(true);
    RememberFile(document_.fileName());
  }
}

void SequencerApp::SaveAs() {
  // A failed save keeps the name of the last good one, so the next dialog starts from there.
  QString fileName = document_.fileName();
  OSDialog::Options save = DialogOptions("Save As...", kSeqFilter);
  save.defaultExt = "seq";  // a name typed without one would hide from Load's filter
  save.overwritePrompt = true;
  Dialog().ShowSave(fileName, save);
  if (fileName.isEmpty()) {
    dialog_.reset();
    return;
  }
  // The new name and the saved mark follow only a successful write; after a failure the document
  // still counts as unsaved.
  if (!WriteFile(fileName)) return;
  document_.setFileName(fileName);
  Enable({Command::FileSave}, true);
  document_.setSeqSaved(true);
  RememberFile(fileName);
}

// An empty reason means success. A failure has been reported to the user by the time this returns
// false, so callers just stop.
bool SequencerApp::WriteFile(const QString& fileName) {
  const QString reason = WriteSeqFile(fileName, store());
  if (reason.isEmpty()) return true;
  ShowError(QStringLiteral("Cannot save %1: %2").arg(Label(fileName), reason));
  return false;
}

void SequencerApp::ShowError(const QString& text) { platform_.ShowError(DialogOwner(), text); }

// --- Import and export ---------------------------------------------------------------------------

QString SequencerApp::ChooseSeqFile() { return ShowLoadDialog(QString()); }

bool SequencerApp::Import(const SeqStore& source, const ImportRequest& request) {
  Edit edit(document_, "Import", request.intoCurrent ? Touches::CurrentSequence : Touches::Store);
  const ImportResult result = ImportSteps(edit.store(), source, request);
  if (!result.error.isEmpty()) {
    // The import may have failed partway through, so the edit is dropped before the message is
    // shown.
    edit.Discard();
    ShowError(result.error);
    return false;
  }
  // Steps added to the current sequence change no names, so the step list is enough. A new
  // sequence needs the drop-down filled again as well.
  if (request.intoCurrent) {
    document_.setSeqSaved(false);
    RefreshStepList();
    Enable({Command::FileSaveAs, Command::AddToSeq, Command::DeleteSeq, Command::SeqMenuEdit, Command::SeqMenuDelete},
           true);
  } else {
    ShowAddedSequence(result.seq);
  }
  return true;
}

void SequencerApp::ShowAddedSequence(int position) {
  document_.setSeqSaved(false);
  // The new sequence is the one shown, even where its name is listed already.
  FillSeqCombo();
  // Positions count from 1 and entries from 0. When the drop-down has no such entry, CurSeq is set
  // directly, and the refresh below shows the steps in either case.
  if (!SelectSequence(position - 1)) document_.SetCurSeq(static_cast<int16_t>(position));
  RefreshStepList();
  Enable({Command::FileSaveAs, Command::AddToSeq, Command::DeleteSeq, Command::SeqMenuEdit, Command::SeqMenuDelete},
         true);
}

// Writes a copy in another format: neither the document's name nor its saved mark changes, so
// unsaved work stays marked as such.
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
  // The ending of the chosen name decides the format, and an unknown ending stops here before any
  // file is written.
  const std::optional<ExportFormat> format = ExportFormatOfFileName(fileName);
  if (!format) {
    ShowError(QStringLiteral("Cannot export %1: the name must end in .csv, .json, .txt or .h.").arg(Label(fileName)));
    return;
  }
  ExportRequest request;
  request.format = *format;
  request.sequences = all ? AllSequences(store()) : std::vector<int>{store().CurSeq};
  request.moveTime = settings_.SSCtime;
  request.calibration = calibration_;
  // A document without a name of its own is labelled with the last file chosen. Only the file name
  // goes into the export, without its folder.
  const QString from = document_.fileName().isEmpty() ? settings_.LastFileName : document_.fileName();
  request.source = Label(from).toStdString();
  const QString reason = WriteExport(fileName, store(), request);
  if (!reason.isEmpty()) ShowError(QStringLiteral("Cannot export %1: %2").arg(Label(fileName), reason));
}

}  // namespace tavrik
