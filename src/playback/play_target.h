#pragma once
// What the sequencer and the demo drive: the main window's sequence list and its step player.

#include <cstdint>
#include <optional>

namespace tavrik {

class PlayTarget {
 public:
  virtual ~PlayTarget() = default;
  // Entries in the main window's sequence list.
  virtual int SequenceEntries() = 0;
  // Selects entry `entry` (0-based) of that list, which makes sequence entry + 1 current. False,
  // and nothing changed, when the list has no such entry.
  virtual bool SelectSequence(int entry) = 0;
  // The main window's PlayingStep on the current sequence; `loopCount`, when given, stands for the
  // main window's loop count (a sequencer row's Times).
  virtual void PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun,
                           bool& bReverse, std::optional<double> loopCount) = 0;
  // Ends the playbacks running now at their next step.
  virtual void StopPlayback() = 0;
  // True once the main window is closing: nothing more is started.
  virtual bool Closing() = 0;
};

}  // namespace tavrik
