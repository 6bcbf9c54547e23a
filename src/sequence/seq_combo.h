#pragma once
// A sequence drop-down of a secondary window, filled the way the main window fills its own.

class QComboBox;

namespace tavrik {

class SequenceSource;

// Fills the drop-down silently with the source's names, then chooses entry 0 (its selection
// handling runs) and tells the source; with no sequences it stays empty and nothing runs.
void FillSeqCombo(QComboBox& combo, SequenceSource& source);

}  // namespace tavrik
