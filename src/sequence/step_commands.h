#pragma once
// Commands on many steps of the current sequence at once: copy out, insert, remove, move, mirror
// and offset. Positions are 1-based and sorted ascending; a position outside 1..StepCount is
// ignored.
//
// Numbers keep the program's meaning, "the step count when the step was added": a step that comes
// into the list (pasted, duplicated, a mirrored copy) is numbered as if appended, one after the
// other (old count + 1, + 2, ...); a step that is moved, mirrored in place or offset keeps its
// number.

#include <array>
#include <optional>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

// The valid positions of `positions` in the current sequence, sorted, each once.
std::vector<int> ValidPositions(const SeqStore& store, std::vector<int> positions);

// Copies of the steps at the positions of the current sequence.
std::vector<StepRecord> CopySteps(const SeqStore& store, const std::vector<int>& positions);

// Inserts the steps after position `after` (0: before the first; past the end: at the end) of the
// current sequence and numbers them as appended. The positions they now hold; empty, changing
// nothing, without a current sequence or when the list would pass 32767 steps.
std::vector<int> InsertSteps(SeqStore& store, int after, std::vector<StepRecord> steps);

// Removes the steps at the positions; numbers are not renumbered.
void RemoveSteps(SeqStore& store, const std::vector<int>& positions);

// Moves each step at the positions one place up (delta -1) or down (+1) past its neighbour; nothing
// moves when the first (last) one is already at the top (bottom). The positions they now hold.
std::vector<int> MoveSteps(SeqStore& store, const std::vector<int>& positions, int delta);

// Takes the steps at the positions out and puts them, in their order, before the step that was at
// `before` (1..StepCount + 1; a selected step there means the first unselected one after it). The
// positions they now hold.
std::vector<int> MoveStepsBefore(SeqStore& store, const std::vector<int>& positions, int before);

// Mirrors the steps (left and right legs exchanged). In place; or, with `shiftByHalf`, mirrored
// copies are inserted after the last of them, so a half cycle becomes the whole cycle. The
// positions that changed or were added.
std::vector<int> MirrorSteps(SeqStore& store, const std::vector<int>& positions, bool shiftByHalf);

// Why an offset was refused: the first step and joint whose value would leave the joint's range.
struct OffsetRefusal {
  int position = 0;
  int joint = 0;      // logical index
  float value = 0;    // what it would have become
};

// Adds `degrees` to the chosen joints of the steps; when any value would leave its slider's range
// (servo table limits) nothing changes and the first such value is returned.
std::optional<OffsetRefusal> OffsetJoints(SeqStore& store, const std::vector<int>& positions,
                                          const std::array<bool, kServoCount>& joints, float degrees);

// The quick choices of the offset window.
struct JointChoice {
  const char* caption;
  std::array<bool, kServoCount> joints;
};
std::vector<JointChoice> JointChoices();

}  // namespace tavrik
