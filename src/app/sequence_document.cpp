/*
 * Keeps the sequence store, its undo history, its file name and its saved state in step with each
 * other and with the crash-recovery file. An outermost edit copies the slots it may change, and
 * its end diffs them against the store to make one history entry. Undo and redo apply such an
 * entry in either direction. These paths finish in KeepRecovery, which reads seqSaved_, so that
 * flag has to be settled before it runs.
 */
#include "app/sequence_document.h"

#include "sequence/seq_file.h"

namespace tavrik {

namespace {

constexpr int kRecoveryIntervalMs = 1000;

}  // namespace

SequenceDocument::SequenceDocument(QObject* parent) : QObject(parent) {
  recoveryTimer_.setSingleShot(true);
  connect(&recoveryTimer_, &QTimer::timeout, this, [this] {
    if (const QString reason = WriteRecoveryNow(); !reason.isEmpty()) emit recoveryFailed(reason);
  });
}

SequenceDocument::Edit::Edit(SequenceDocument& document, QString what, Touches touches) : document_(document) {
  document_.Begin(what, touches);
}

SequenceDocument::Edit::~Edit() { document_.End(); }

// Only the outermost call takes a copy; an inner edit's name and touches are ignored, so the outer
// edit must already cover whatever the inner one changes.
void SequenceDocument::Begin(const QString& what, Touches touches) {
  if (editDepth_++ > 0) return;
  editWhat_ = what;
  discarded_ = false;
  const std::vector<SeqRecord>& seqs = store_.Seqs;
  editOldSize_ = seqs.size();
  if (touches == Touches::Store) {
    editFirst_ = 0;
    editSeqs_ = seqs;
  } else if (const SeqRecord* current = CurrentSeq(store_)) {
    // With five sequences and the third one current, editFirst_ is 2 and one record is copied.
    editFirst_ = static_cast<std::size_t>(current - seqs.data());
    editSeqs_.assign(1, *current);
  } else {
    editFirst_ = seqs.size();  // no current sequence: the command changes nothing
    editSeqs_.clear();
  }
  editCount_ = store_.SeqCount;
  editPlace_ = place ? place() : EditPlace{};
  editPlace_.document = fileName_;
}

void SequenceDocument::End() {
  if (--editDepth_ > 0) return;
  std::vector<SeqRecord> before = std::move(editSeqs_);
  editSeqs_.clear();
  StoreChange change = DiffSlots(std::move(before), editFirst_, editOldSize_, editCount_, store_);
  const bool storeChanged = !Unchanged(change);
  // A discarded edit leaves no entry, but views are still told when the store differs from the
  // copy.
  if (discarded_) {
    if (storeChanged) emit this->storeChanged();
    return;
  }
  // A changed file name alone is enough for an entry, so undo can bring the old name back.
  if (!storeChanged && editPlace_.document == fileName_) return;
  EditPlace after = place ? place() : EditPlace{};
  after.document = fileName_;
  history_.Push(HistoryEntry{editWhat_, std::move(change), std::move(editPlace_), std::move(after)});
  if (storeChanged) emit this->storeChanged();
  emit historyChanged();
  KeepRecovery();
}

const HistoryEntry* SequenceDocument::Undo() { return Restore(history_.Undo(), true); }

const HistoryEntry* SequenceDocument::Redo() { return Restore(history_.Redo(), false); }

const HistoryEntry* SequenceDocument::Restore(const HistoryEntry* entry, bool undo) {
  if (entry == nullptr) return nullptr;
  ApplyChange(store_, entry->change, undo);
  const EditPlace& place = undo ? entry->before : entry->after;
  store_.CurSeq = place.CurSeq;
  store_.CurStep = place.CurStep;
  // Only a load changes the file; a Save As since then stays the file to write.
  if (entry->before.document != entry->after.document) setFileName(place.document);
  emit storeChanged();
  emit historyChanged();
  // Asked only after the file name is restored, because the clean point is looked up by that name.
  const bool saved = history_.IsClean(fileName_);
  if (saved != seqSaved_) {
    seqSaved_ = saved;
    emit seqSavedChanged(saved);
  }
  KeepRecovery();
  return entry;
}

void SequenceDocument::setSeqSaved(bool saved) {
  if (saved) history_.MarkClean(fileName_);
  if (saved != seqSaved_) {
    seqSaved_ = saved;
    emit seqSavedChanged(saved);
  }
  KeepRecovery();
}

void SequenceDocument::FileLoaded() {
  // Not done through setSeqSaved(true), which would mark the point without the extra argument.
  history_.MarkClean(fileName_, false);
  if (!seqSaved_) {
    seqSaved_ = true;
    emit seqSavedChanged(true);
  }
  KeepRecovery();
}

void SequenceDocument::setFileName(const QString& fileName) {
  if (fileName == fileName_) return;
  fileName_ = fileName;
  emit fileNameChanged(fileName_);
}

void SequenceDocument::KeepRecovery() {
  if (!recovery_.active()) return;
  if (seqSaved_) {
    recoveryTimer_.stop();
    // Saved work needs no recovery copy.
    recovery_.Remove();
  } else if (!recoveryTimer_.isActive()) {
    // A running timer is not restarted, so steady editing cannot postpone the write: changes at 0,
    // 400 and 900 ms share one write at about 1000 ms.
    recoveryTimer_.start(kRecoveryIntervalMs);
  }
}

std::optional<QDateTime> SequenceDocument::ClaimRecovery(const QString& folder) {
  // An empty result also covers a slot taken with nothing left in it; recovery().active() tells
  // the two apart.
  if (!recovery_.Claim(folder)) return std::nullopt;
  return recovery_.Left();
}

QString SequenceDocument::Recover() {
  // Set aside while it is read: a file that brings the program down is never offered again.
  SeqFileRead read = recovery_.Read();
  if (!read.store) return read.error;
  store_.Seqs = std::move(read.store->Seqs);
  store_.SeqCount = read.store->SeqCount;
  setFileName(recovery_.LeftFor());
  history_.Clear();
  history_.ForgetClean();
  emit storeChanged();
  emit historyChanged();
  // Comes last: Read moved the file aside, and this starts the timer that writes the recovered
  // work, under its restored name, into the slot again.
  setSeqSaved(false);
  return {};
}

QString SequenceDocument::WriteRecoveryNow() {
  recoveryTimer_.stop();
  if (seqSaved_ || !recovery_.active()) return {};
  return recovery_.Write(store_, fileName_);
}

void SequenceDocument::ReleaseRecovery() {
  recoveryTimer_.stop();
  recovery_.Release();
}

}  // namespace tavrik
