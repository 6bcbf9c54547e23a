#pragma once
// What the sequence properties window changes, applied by whoever owns the store: the window
// itself only reads the store.

#include <string>

#include "sequence/sequence_motion.h"

namespace tavrik {

class SequenceProperties {
 public:
  virtual ~SequenceProperties() = default;
  // Adds a sequence with the name as typed and the comment trimmed; false when the store holds as
  // many sequences as a file can count.
  virtual bool AddSequenceNamed(const std::string& name, const std::string& description) = 0;
  // Renames the current sequence; nothing happens when none is current.
  virtual void RenameSequence(const std::string& name, const std::string& description) = 0;
  // Sets the move time and motion kind of the sequence at `position`; nothing happens when there
  // is none there.
  virtual void SetSequenceMotion(int position, const SequenceMotion& motion) = 0;
};

}  // namespace tavrik
