/*
 * Refills a drop-down while its signals are blocked and leaves it at -1, so that selecting entry 0
 * afterwards counts as a change.
 */
#include "sequence/seq_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "sequence/sequence_source.h"

namespace tavrik {

void FillSeqCombo(QComboBox& combo, SequenceSource& source) {
  {
    const QSignalBlocker quiet(&combo);
    combo.clear();
    combo.addItems(source.SequenceNames());
    combo.setCurrentIndex(-1);
  }
  if (source.Store().SeqCount == 0) return;
  if (combo.count() > 0) combo.setCurrentIndex(0);
  source.SequenceListFilled();
}

}  // namespace tavrik
