#pragma once
// The sequence store: named sequences of stored poses (steps), kept in memory.
// Every list has a spare slot 0 before its data (positions 1..count); slot 0 is never listed
// nor written to a file, but an operation handed position 0 works on it like on any slot.

#include <array>
#include <cstdint>
#include <vector>

#include "common/fixed_text.h"
#include "servo/pose.h"
#include "servo/servo_table.h"

namespace tavrik {

struct StepRecord {
  int16_t Number = 0;                      // shown in the "Step" column; set when appended
  FixedText15 Comment;
  std::array<float, kServoCount> Values{};  // Values[0] is value 1, in Pose order
};

struct SeqRecord {
  int16_t Spare1 = 0;
  std::vector<StepRecord> Steps;  // slots 0..StepCount once the list exists; empty before
  int16_t StepCount = 0;
  int16_t Spare2 = 0;
  int16_t Spare3 = 0;
  int16_t Spare4 = 0;
  int16_t Spare5 = 0;
  FixedText15 Name;
  FixedText15 Description;

  // A sequence made by the properties dialog has no step list until its first step.
  bool HasStepList() const { return !Steps.empty(); }
};

struct SeqStore {
  std::vector<SeqRecord> Seqs;  // slots 0..SeqCount once the first sequence exists; empty before
  int16_t SeqCount = 0;
  int16_t CurSeq = 0;           // 0: none
  int16_t CurStep = 0;
  int32_t SeqEditMode = 0;      // 0 add, 1 edit
};

// The store operations. Positions are 1-based; position 0 is the spare slot. An operation whose
// target does not exist (no current sequence, a position past the list, a count at its 16-bit
// limit) changes nothing, so a command that calls it can go on with its next step.

// Opens a slot at pos of the current sequence: the steps from pos on move one place back and slot
// pos holds a copy of the step before it. Numbers are not touched. pos <= 0: nothing happens.
void InsertStep(SeqStore& store, int16_t pos);

// Removes the step at pos of the current sequence (its last step when pos is past the end).
// Numbers are not renumbered. pos <= 0 or no steps: nothing happens.
void DeleteStep(SeqStore& store, int16_t pos);

// Removes the sequence at pos with its steps (the last one when pos is past the end).
// pos <= 0 or no sequences: nothing happens.
void DeleteSeq(SeqStore& store, int16_t pos);

// The sequence at a position, or null when the position names no slot of Seqs (slot 0 counts once
// it exists).
const SeqRecord* SeqAt(const SeqStore& store, int position);

// How many steps a sequence lists: its StepCount, 0 before it has a step list and never below 0.
int ListedSteps(const SeqRecord& seq);

// Every sequence position, 1..SeqCount.
std::vector<int> AllSequences(const SeqStore& store);

// The current sequence, or null when CurSeq names no slot of Seqs.
SeqRecord* CurrentSeq(SeqStore& store);
const SeqRecord* CurrentSeq(const SeqStore& store);

// Stores a pose and a comment (trimmed, cut to 15 characters) into the current sequence: at
// CurStep when bNew is false, at stepIndex when bNew is true and stepIndex is not -1, else as a new
// last step numbered with the new step count. Returns false when the target does not exist.
bool StoreStep(SeqStore& store, bool bNew, int16_t stepIndex, const Pose& pose, std::string_view comment);

// Appends a sequence with the given texts (cut to 15 characters, no steps, spare fields 0).
// Returns false, adding nothing, when the store already holds 32767 sequences.
bool AddSeq(SeqStore& store, std::string_view name, std::string_view description);

}  // namespace tavrik
