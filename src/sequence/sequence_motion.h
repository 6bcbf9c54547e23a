#pragma once
// A sequence's own timing: its move time and motion kind, kept in its first two spare fields so
// that files written before hold 0 and 0 (the move-time box, one group move per step) and other
// readers of the format keep the fields they already carry.

#include <QString>

#include "sequence/seq_store.h"
#include "servo/motion_curve.h"

namespace tavrik {

struct SequenceMotion {
  int moveTimeMs = 0;  // 0: the move-time box
  MotionKind kind = MotionKind::None;
  bool operator==(const SequenceMotion&) const = default;
};

// Spare1 is the move time, Spare2 the kind; a negative time reads as 0 and an unknown kind as none.
SequenceMotion MotionOf(const SeqRecord& seq);
void SetMotion(SeqRecord& seq, const SequenceMotion& motion);

// What is wrong with the fields in one line ("sequence 2 \"walk\": move time -5 read as 0"), or
// empty when they read as they are.
QString MotionFieldsProblem(const SeqRecord& seq, int position);
// The first such line of a store, or empty.
QString FirstMotionFieldsProblem(const SeqStore& store);

// The time a step of this sequence moves in: its own when set, otherwise the box's.
inline int StepMoveTimeMs(const SequenceMotion& motion, int boxMs) {
  return motion.moveTimeMs > 0 ? motion.moveTimeMs : boxMs;
}

}  // namespace tavrik
