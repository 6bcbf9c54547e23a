#pragma once
// What a window with a sequence drop-down needs of the program: the store and the names to list.

#include <QStringList>

#include "sequence/seq_store.h"

namespace tavrik {

class SequenceSource {
 public:
  virtual ~SequenceSource() = default;
  virtual const SeqStore& Store() const = 0;
  // Each distinct trimmed name in store order; entry k selects sequence k + 1.
  virtual QStringList SequenceNames() const = 0;
  // A drop-down has been filled: the main window's start step settles again.
  virtual void SequenceListFilled() = 0;
};

}  // namespace tavrik
