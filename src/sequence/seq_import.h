#pragma once
// Bringing steps of one sequence into the store: from another .seq file or from the store itself
// (to copy steps between sequences). All or nothing: a store limit that would be crossed leaves
// the store as it was and the message says what did not fit.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

struct ImportRequest {
  int sourceSeq = 0;           // position of the sequence in the source store
  // Slot k is 1 when step k is ticked, as the import window keeps them; none ticked: every step.
  std::vector<uint8_t> marks;
  // True ("Current"): the steps go to the end of the target's current sequence. False: they form a
  // new sequence at the end of the store with the source sequence's name, description and spares.
  bool intoCurrent = false;
};

struct ImportResult {
  QString error;      // why nothing was imported; empty when the import happened
  int16_t seq = 0;    // the sequence that received the steps
  int16_t first = 0;  // position of the first imported step in it
  int16_t count = 0;  // steps imported
};

// Imports into `target`. `source` may be `target` itself. Imported steps are numbered with their
// new positions, as appending a step numbers it; comments and values are copied as stored.
// CurSeq and CurStep are left alone; the caller shows the result and marks the store unsaved.
ImportResult ImportSteps(SeqStore& target, const SeqStore& source, const ImportRequest& request);

struct ImportSource {
  std::optional<SeqStore> store;
  QString error;  // the message a failed Load shows: "Cannot load walk.seq: ..."
};
// Reads and checks a source file; the target store is not involved.
ImportSource ReadImportSource(const QString& fileName);

}  // namespace tavrik
