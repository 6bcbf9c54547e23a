// The controller's safety net: the undo history of the store, the title and the crash-recovery
// file that follow whether the store is saved, and the recent files.

#include <QDateTime>
#include <QFileInfo>

#include "app/document_title.h"
#include "app/sequencer_app.h"
#include "sequence/seq_file.h"
#include "settings/recent_files.h"

namespace tavrik {

namespace {

constexpr int kRecoveryIntervalMs = 1000;

}  // namespace

SequencerApp::EditScope::EditScope(SequencerApp& app, QString what, Touches touches)
    : app_(app), what_(std::move(what)) {
  if (app_.editDepth_++ > 0) return;
  const std::vector<SeqRecord>& seqs = app_.store_.Seqs;
  app_.editOldSize_ = seqs.size();
  if (touches == Touches::Store) {
    app_.editFirst_ = 0;
    app_.editSeqs_ = seqs;
  } else if (const SeqRecord* current = CurrentSeq(app_.store_)) {
    app_.editFirst_ = static_cast<std::size_t>(current - seqs.data());
    app_.editSeqs_.clear();
    app_.editSeqs_.push_back(*current);
  } else {
    app_.editFirst_ = seqs.size();  // no current sequence: the command changes nothing
    app_.editSeqs_.clear();
  }
  app_.editCount_ = app_.store_.SeqCount;
  app_.editPlace_ = app_.Place();
}

SequencerApp::EditScope::~EditScope() {
  if (--app_.editDepth_ > 0) return;
  if (discarded_) {
    app_.editSeqs_.clear();
    return;
  }
  HistoryEntry entry{
      what_, DiffSlots(std::move(app_.editSeqs_), app_.editFirst_, app_.editOldSize_, app_.editCount_, app_.store_),
      std::move(app_.editPlace_), app_.Place()};
  app_.editSeqs_.clear();
  app_.history_.Push(std::move(entry));
  app_.StoreStateChanged();
}

EditPlace SequencerApp::Place() const {
  return {store_.CurSeq, store_.CurStep, seqIndex_, commands_, saveFileName_};
}

void SequencerApp::Undo() {
  if (const HistoryEntry* entry = history_.Undo()) Restore(*entry, true);
}

void SequencerApp::Redo() {
  if (const HistoryEntry* entry = history_.Redo()) Restore(*entry, false);
}

void SequencerApp::Restore(const HistoryEntry& entry, bool undo) {
  ApplyChange(store_, entry.change, undo);
  const EditPlace& place = undo ? entry.before : entry.after;
  // Only a load changes the file; a Save As since then stays the file to write.
  if (entry.before.document != entry.after.document) saveFileName_ = place.document;
  seqNames_ = SequenceNames();
  seqIndex_ = place.seqIndex;
  if (view_ != nullptr) {
    view_->ShowSequenceNames(seqNames_);
    view_->ShowSequenceIndex(seqIndex_);
  }
  store_.CurSeq = place.CurSeq;
  store_.CurStep = place.CurStep;
  RefreshStepList();
  // Save and Save As, once usable, stay so.
  const bool save = commands_[Command::FileSave] || place.commands[Command::FileSave];
  const bool saveAs = commands_[Command::FileSaveAs] || place.commands[Command::FileSaveAs];
  commands_ = place.commands;
  commands_.Set(Command::FileSave, save);
  commands_.Set(Command::FileSaveAs, saveAs);
  ShowCommands();
  if (view_ != nullptr) view_->ShowCurrentStep(store_.CurStep);
  seqSaved_ = history_.IsClean();
  StoreStateChanged();
}

void SequencerApp::setSeqSaved(bool saved) {
  seqSaved_ = saved;
  if (saved) history_.MarkClean();
  StoreStateChanged();
}

void SequencerApp::StoreStateChanged() {
  if (view_ != nullptr) {
    view_->ShowTitle(DocumentTitle(saveFileName_), !seqSaved_);
    view_->ShowHistory(history_.UndoText(), history_.RedoText());
  }
  if (!recovery_.active()) return;
  if (seqSaved_) {
    recoveryTimer_.stop();
    recovery_.Remove();
  } else if (!recoveryTimer_.isActive()) {
    recoveryTimer_.start(kRecoveryIntervalMs);
  }
}

void SequencerApp::WriteRecoveryNow() {
  recoveryTimer_.stop();
  if (seqSaved_ || !recovery_.active()) return;
  const QString reason = recovery_.Write(store_);
  if (!reason.isEmpty() && view_ != nullptr) view_->ShowStatus(QStringLiteral("Cannot write the recovery file: ") + reason, 0);
}

void SequencerApp::OfferRecovery() {
  const auto left = recovery_.Left();
  if (!left) return;
  QWidget* owner = DialogOwner();
  const QString question =
      QStringLiteral("Recover unsaved sequences from %1?").arg(left->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  if (platform_.Ask(owner, question, AskButtons::YesNoQuestion, Answer::Yes) != Answer::Yes) {
    recovery_.Remove();
    return;
  }
  SeqFileRead read = recovery_.Read();
  if (!read.store) {
    platform_.ShowError(owner, QStringLiteral("Cannot recover the sequences: %1").arg(read.error));
    return;
  }
  ShowLoadedStore(std::move(*read.store));
  history_.Clear();
  history_.ForgetClean();
  seqSaved_ = false;
  StoreStateChanged();
}

void SequencerApp::RememberFile(const QString& fileName) {
  settings_.recentFiles = WithRecentFile(settings_.recentFiles, QFileInfo(fileName).absoluteFilePath());
  ShowRecentFiles();
}

void SequencerApp::ShowRecentFiles() {
  if (view_ == nullptr) return;
  QList<bool> present;
  for (const QString& file : settings_.recentFiles) present << QFileInfo::exists(file);
  view_->ShowRecentFiles(settings_.recentFiles, present);
}

}  // namespace tavrik
