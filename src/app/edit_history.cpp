/*
 * Splits one deque at index_: entries before it can be undone, those from it on redone. Undo and
 * Redo only move index_ and hand out a pointer, good until Push or Clear removes the entry;
 * carrying out the change is left to the caller. Clean points are positions of index_, so they
 * must shift when the front entry goes.
 */
#include "app/edit_history.h"

#include <algorithm>

namespace tavrik {

std::size_t EditHistory::EntryBytes(const HistoryEntry& entry) const {
  return ChangeBytes(entry.change) + static_cast<std::size_t>(entry.what.size() + entry.before.document.size() +
                                                              entry.after.document.size()) * sizeof(QChar);
}

void EditHistory::Push(HistoryEntry entry) {
  while (entries_.size() > index_) {
    bytes_ -= EntryBytes(entries_.back());
    entries_.pop_back();
  }
  // Saved states that could only be redone are gone.
  std::erase_if(cleanPoints_, [this](const CleanPoint& point) { return point.index > index_; });
  // Measured before the move below empties the entry.
  bytes_ += EntryBytes(entry);
  entries_.push_back(std::move(entry));
  ++index_;
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) DropOldest();
}

void EditHistory::DropOldest() {
  bytes_ -= EntryBytes(entries_.front());
  entries_.pop_front();
  --index_;
  // Point 0 is the state before the dropped entry, which undo can no longer reach; a point at 3
  // becomes 2.
  std::erase_if(cleanPoints_, [](const CleanPoint& point) { return point.index == 0; });
  for (CleanPoint& point : cleanPoints_) --point.index;
}

void EditHistory::MarkClean(const QString& file, bool written) {
  if (written) std::erase_if(cleanPoints_, [&file](const CleanPoint& point) { return point.file == file; });
  cleanPoints_.push_back({index_, file});
}

bool EditHistory::IsClean(const QString& file) const {
  return std::any_of(cleanPoints_.begin(), cleanPoints_.end(),
                     [&](const CleanPoint& point) { return point.index == index_ && point.file == file; });
}

const HistoryEntry* EditHistory::Undo() {
  if (index_ == 0) return nullptr;
  return &entries_[--index_];
}

const HistoryEntry* EditHistory::Redo() {
  if (index_ >= entries_.size()) return nullptr;
  return &entries_[index_++];
}

void EditHistory::Clear() {
  entries_.clear();
  index_ = 0;
  cleanPoints_ = {{0, {}}};
  bytes_ = 0;
}

}  // namespace tavrik
