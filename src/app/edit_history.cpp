#include "app/edit_history.h"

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
  if (clean_ > static_cast<long long>(index_)) clean_ = kNever;  // the saved state can no longer be redone
  bytes_ += EntryBytes(entry);
  entries_.push_back(std::move(entry));
  ++index_;
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) DropOldest();
}

void EditHistory::DropOldest() {
  bytes_ -= EntryBytes(entries_.front());
  entries_.pop_front();
  --index_;
  if (clean_ != kNever) --clean_;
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
  clean_ = 0;
  bytes_ = 0;
}

}  // namespace tavrik
