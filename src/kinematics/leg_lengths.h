#pragma once
// The four segment lengths of a leg, in the IK window's length unit. The main window owns one set:
// the settings file fills it at start-up, the IK window shows and edits it until the program ends.

namespace tavrik {

struct LegLengths {
  float CoxaLength = 2.0f;
  float FemurLength = 5.6f;
  float TibiaLength = 4.2f;
  float TarsLength = 2.0f;
};

}  // namespace tavrik
