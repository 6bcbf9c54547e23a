// The controller's side of the document: undo and redo put back where the user was, the title and
// the Edit menu follow the document, the recovery offer, and the recent files.

#include <QDateTime>
#include <QFileInfo>

#include "app/document_title.h"
#include "app/sequencer_app.h"
#include "app/recent_files.h"

namespace tavrik {

EditPlace SequencerApp::Place() const {
  return {store().CurSeq, store().CurStep, seqIndex_, commands_, document_.fileName()};
}

void SequencerApp::Undo() {
  if (const HistoryEntry* entry = document_.Undo()) Restore(*entry, true);
}

void SequencerApp::Redo() {
  if (const HistoryEntry* entry = document_.Redo()) Restore(*entry, false);
}

void SequencerApp::Restore(const HistoryEntry& entry, bool undo) {
  const EditPlace& place = undo ? entry.before : entry.after;
  seqNames_ = SequenceNames();
  seqIndex_ = place.seqIndex;
  if (view_ != nullptr) {
    view_->ShowSequenceNames(seqNames_);
    view_->ShowSequenceIndex(seqIndex_);
  }
  RefreshStepList();
  // Save and Save As, once usable, stay so.
  const bool save = commands_[Command::FileSave] || place.commands[Command::FileSave];
  const bool saveAs = commands_[Command::FileSaveAs] || place.commands[Command::FileSaveAs];
  commands_ = place.commands;
  commands_.Set(Command::FileSave, save);
  commands_.Set(Command::FileSaveAs, saveAs);
  ShowCommands();
  if (view_ != nullptr) view_->ShowCurrentStep(store().CurStep);
}

void SequencerApp::ShowDocumentState() {
  ShowCommands();  // Save follows whether there is unsaved work
  if (view_ == nullptr) return;
  const EditHistory& history = document_.history();
  view_->ShowTitle(DocumentTitle(document_.fileName()), !document_.SeqSaved());
  view_->ShowHistory(history.UndoText(), history.RedoText());
}

void SequencerApp::OfferRecovery() {
  // Every piece of work left is offered in turn, newest first, until one is taken.
  std::optional<QDateTime> left;
  QWidget* owner = DialogOwner();
  for (;;) {
    left = document_.ClaimRecovery(platform_.StateFolder());
    if (!left) return;
    const QString file = document_.RecoveredFor();
    const QString of = file.isEmpty() ? QStringLiteral("a new file") : QFileInfo(file).fileName();
    const QString question = QStringLiteral("Recover unsaved sequences of %1 from %2?")
                                 .arg(of, left->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (platform_.Ask(owner, question, AskButtons::YesNoQuestion, Answer::Yes) == Answer::Yes) break;
    document_.DiscardRecovery();
  }
  if (const QString error = document_.Recover(); !error.isEmpty()) {
    platform_.ShowError(owner, QStringLiteral("Cannot recover the sequences: %1").arg(error));
    return;
  }
  ShowLoadedStore();
}

void SequencerApp::RememberFile(const QString& fileName) {
  // Another program may have changed the list since: its files stay, after this one.
  const QString folder = platform_.ProgramFolder();
  settings_.recentFiles = WithRecentFile(MergedRecentFiles(RecentFilesOnDisk(folder), settings_.recentFiles),
                                         QFileInfo(fileName).absoluteFilePath());
  SaveRecentFiles(folder, settings_.recentFiles);
  ShowRecentFiles();
}

void SequencerApp::ShowRecentFiles() {
  if (view_ == nullptr) return;
  QList<bool> present;
  for (const QString& file : settings_.recentFiles) present << QFileInfo::exists(file);
  view_->ShowRecentFiles(settings_.recentFiles, present);
}

}  // namespace tavrik
