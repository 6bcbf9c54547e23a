#pragma once
// The undo history of the store: each entry is one command's change and where the user was
// before and after it. The history knows which points match a file on disk (the clean points), so
// undoing back to the last save, or to the store as a load found it, makes the store saved again.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "app/command_states.h"
#include "sequence/store_change.h"

namespace tavrik {

// What undo puts back besides the sequences: the current sequence and step, the drop-down entry,
// the commands that could be used and the file the title names.
struct EditPlace {
  int16_t CurSeq = 0;
  int16_t CurStep = 0;
  int seqIndex = -1;
  CommandStates commands;
  QString document;
};

struct HistoryEntry {
  QString what;  // "Delete Step": the menu says "Undo Delete Step"
  StoreChange change;
  EditPlace before;
  EditPlace after;
};

class EditHistory {
 public:
  // Older entries go once either limit is passed; the newest entry always stays.
  static constexpr std::size_t kMaxEntries = 100;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // Adds an entry after the current one, dropping what could be redone.
  void Push(HistoryEntry entry);
  // The entry to undo or redo, moving past it; null when there is none.
  const HistoryEntry* Undo();
  const HistoryEntry* Redo();
  // The names of the entries Undo and Redo would take; empty when there is none.
  QString UndoText() const { return index_ > 0 ? entries_[index_ - 1].what : QString(); }
  QString RedoText() const { return index_ < entries_.size() ? entries_[index_].what : QString(); }

  // The store at the current point matches `file` on disk. `written`: it was just written there,
  // so the points marked for that file before no longer match it; a load leaves them.
  void MarkClean(const QString& file = {}, bool written = true);
  // No point of the history matches a file any more.
  void ForgetClean() { cleanPoints_.clear(); }
  bool IsClean(const QString& file = {}) const;
  void Clear();

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct CleanPoint {
    std::size_t index;
    QString file;
  };
  std::size_t EntryBytes(const HistoryEntry& entry) const;
  void DropOldest();

  std::deque<HistoryEntry> entries_;
  std::size_t index_ = 0;  // entries before it are done
  std::vector<CleanPoint> cleanPoints_{{0, {}}};
  std::size_t bytes_ = 0;
};

}  // namespace tavrik
