#pragma once
// The names a sequence drop-down lists.

#include <QStringList>

#include "sequence/seq_store.h"

namespace tavrik {

// Each distinct trimmed name (Latin-1) of sequences 1..SeqCount in store order, exact and
// case-sensitive comparison.
QStringList SequenceNames(const SeqStore& store);

}  // namespace tavrik
