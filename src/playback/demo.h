#pragma once
// "Demo": a fixed show of stored sequences, played through the main window's step player.

#include <QString>
#include <cstdint>
#include <vector>

#include "playback/play_target.h"
#include "sequence/seq_store.h"

class QWidget;

namespace tavrik {

class Platform;

// One primitive of the script: select entry `entry` of the sequence list, or play from..to once,
// with sending, without looping.
struct DemoAction {
  enum class Kind { Select, Play };
  Kind kind;
  int entry = -1;
  int16_t from = 0;
  int16_t to = 0;
  friend bool operator==(const DemoAction&, const DemoAction&) = default;
};

// The whole script, in order.
const std::vector<DemoAction>& DemoScript();

// For each list entry the script selects, the most steps it plays from that sequence.
struct DemoNeed {
  int entry;
  int steps;
};
std::vector<DemoNeed> DemoNeeds();

// What the store and list lack for the script, one line per shortfall; empty when it can run.
// `entries` is the number of entries in the main window's sequence list; entry k is sequence k + 1.
QString DemoShortfall(int entries, const SeqStore& store);

// Runs the script, or shows the shortfall in one message and plays nothing. Stops when the main
// window closes or a selection fails (the store changed while the show ran).
void RunDemo(PlayTarget& target, const SeqStore& store, Platform& platform, QWidget* owner);

}  // namespace tavrik
