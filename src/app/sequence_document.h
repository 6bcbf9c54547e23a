#pragma once
// The sequence document: the store, its undo history, the file it came from or goes to, whether
// it is saved, and the crash-recovery copy of unsaved work. Everyone else reads the store; every
// change to it goes through an Edit, which records one history entry when the command changed
// something. Signals say what changed, so views follow without checking.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/edit_history.h"
#include "app/recovery_file.h"
#include "sequence/seq_store.h"

namespace tavrik {

class SequenceDocument : public QObject {
  Q_OBJECT
 public:
  explicit SequenceDocument(QObject* parent = nullptr);

  const SeqStore& store() const { return store_; }

  // Where the user is in the store: not a change of the document (no history, still saved).
  void SetCurSeq(int16_t seq) { store_.CurSeq = seq; }
  void SetCurStep(int16_t step) { store_.CurStep = step; }
  void SetSeqEditMode(int32_t mode) { store_.SeqEditMode = mode; }

  // What an edit may change: the current sequence only (only it is copied for the history) or
  // anything.
  enum class Touches { CurrentSequence, Store };

  // One command's change of the store (RAII): opened before the command, recorded as one history
  // entry "what" when the outermost edit ends, and only if the sequences or the file name
  // changed. Edits nest; an inner one joins the outer.
  class Edit {
   public:
    Edit(SequenceDocument& document, QString what, Touches touches = Touches::Store);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;
    SeqStore& store() { return document_.store_; }
    // The command was refused: nothing is recorded, whatever it changed.
    void Discard() { document_.discarded_ = true; }

   private:
    SequenceDocument& document_;
  };

  // Where the user was before and after an edit, besides the store's CurSeq and CurStep; asked at
  // the start and the end of every outermost edit.
  std::function<EditPlace()> place;

  // Takes back the last edit, or does again the one last taken back: the store and the file name
  // as they were, and the entry, whose places the caller restores. Null when there is none.
  const HistoryEntry* Undo();
  const HistoryEntry* Redo();
  const EditHistory& history() const { return history_; }

  // True: the store matches its file (and the history's current point is marked so: the store was
  // just written there).
  bool SeqSaved() const { return seqSaved_; }
  void setSeqSaved(bool saved);
  // The store is what its file held when it was read: saved, and what was saved in that file
  // before stays saved.
  void FileLoaded();
  // The file "Save" writes and the title names.
  const QString& fileName() const { return fileName_; }
  void setFileName(const QString& fileName);

  // Takes a recovery slot in `folder`; the time of the work a program that died left there, if any
  // (RecoveredFor names its file). Called again after DiscardRecovery, it takes the next one left.
  std::optional<QDateTime> ClaimRecovery(const QString& folder);
  QString RecoveredFor() const { return recovery_.LeftFor(); }
  // Reads what was left in the slot; the reason it cannot be read, or empty when the store now
  // holds it, named as the file it belonged to: unsaved, with no history and no saved point.
  QString Recover();
  // Forgets what was left in the slot.
  void DiscardRecovery() { recovery_.Remove(); }
  // Writes the recovery file now if the store has unsaved changes (the timer's work); the reason
  // of a failure or empty.
  QString WriteRecoveryNow();
  const RecoveryFile& recovery() const { return recovery_; }
  // The program ends with nothing unsaved, or unsaved work given up: the slot is freed.
  void ReleaseRecovery();

 signals:
  // The sequences changed (an edit, an undo or redo, a recovery).
  void storeChanged();
  void seqSavedChanged(bool saved);
  void fileNameChanged(const QString& fileName);
  // What Undo and Redo would do changed.
  void historyChanged();
  // The recovery file could not be written.
  void recoveryFailed(const QString& reason);

 private:
  void Begin(const QString& what, Touches touches);
  void End();
  const HistoryEntry* Restore(const HistoryEntry* entry, bool undo);
  // After anything that changes SeqSaved, the file name or the history: the recovery file follows.
  void KeepRecovery();

  SeqStore store_;
  EditHistory history_;
  bool seqSaved_ = true;
  QString fileName_;

  // The edit under way: the slots from editFirst_ on as they were when the outermost edit began.
  int editDepth_ = 0;
  QString editWhat_;
  std::vector<SeqRecord> editSeqs_;
  std::size_t editFirst_ = 0;
  std::size_t editOldSize_ = 0;
  int16_t editCount_ = 0;
  EditPlace editPlace_;
  bool discarded_ = false;

  RecoveryFile recovery_;
  QTimer recoveryTimer_;
};

}  // namespace tavrik
