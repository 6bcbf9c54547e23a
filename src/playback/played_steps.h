#pragma once
// What a playback sends, without sending it: the step player runs on the modelled sliders of
// tavrik-seq play and a clock that never waits, and each group move is kept instead of written.
// Exports use it, so an exported script holds exactly the moves that play sends.

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

#include "sequence/seq_store.h"
#include "servo/calibration.h"
#include "servo/pulse_conversion.h"

namespace tavrik {

struct PlayedStep {
  int position = 0;     // in the sequence
  PulseOutputs pulses;  // the ears included, although no move carries them
  std::string command;  // the group move as sent, CR included
  int moveTimeMs = 0;   // its "T"
};

struct PlayedRange {
  std::vector<PlayedStep> steps;
  QString failure;  // why the range stopped early, as play reports it; empty when it did not
};

// The line sub-moves are planned for when exported: tavrik-seq play's default.
inline constexpr qint64 kExportBaud = 115200;

// One pass over steps from..to of sequence `seq`, from sliders at 0, with the given move time. The
// store is read, not changed. With `subMoves`, a sequence with a motion kind other than none gives
// its sub-moves (one PlayedStep each, planned for kExportBaud); without, one group move per step.
PlayedRange PlayedSteps(const SeqStore& store, int seq, int from, int to, int16_t moveTime,
                        const Calibration& calibration = DefaultCalibration(), bool subMoves = false);

}  // namespace tavrik
