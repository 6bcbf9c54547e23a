#pragma once
// A test's set-up of a document's store: changed as a command would change it, but recorded
// nowhere, so the test starts with an empty undo history.

#include <functional>

#include "app/sequence_document.h"

namespace tavrik::test {

inline void SetUpStore(SequenceDocument& document, const std::function<void(SeqStore&)>& change) {
  SequenceDocument::Edit edit(document, {});
  change(edit.store());
  edit.Discard();
}

}  // namespace tavrik::test
