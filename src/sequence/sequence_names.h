#pragma once
// The names a sequence drop-down lists.

#include <QStringList>
#include <string>

#include "sequence/seq_store.h"

namespace tavrik {

// Each distinct trimmed name (Latin-1) of sequences 1..SeqCount in store order, exact and
// case-sensitive comparison.
QStringList SequenceNames(const SeqStore& store);

// `base` where no sequence has that name yet, else "base 2", "base 3", ...: a name the drop-down
// can tell apart.
std::string UnusedSequenceName(const SeqStore& store, const std::string& base);

}  // namespace tavrik
