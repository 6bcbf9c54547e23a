#pragma once
// The sequence store: named sequences of stored poses (steps), kept in memory.
// Every list has a spare slot 0 before its data (positions 1..count); slot 0 is never listed
// nor written to a file, but an operation handed position 0 works on it like on any slot.

#include <array>
#include <cstdint>
#include <vector>

#include "common/fixed_text.h"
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

}  // namespace tavrik
