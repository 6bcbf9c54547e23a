#pragma once
// What the import window needs of the program: its store and names, the Load dialog for a source
// file, and the import itself.

#include <QString>

#include "sequence/seq_import.h"
#include "sequence/sequence_source.h"

namespace tavrik {

class ImportTarget : public SequenceSource {
 public:
  // The Load dialog; the chosen file, or empty when cancelled.
  virtual QString ChooseSeqFile() = 0;
  // One message for the user (a source file that does not check out).
  virtual void ShowError(const QString& text) = 0;
  // Imports from `source` (which may be the program's own store) and shows the result; false, with
  // the reason told and nothing changed, when the import cannot be done whole.
  virtual bool Import(const SeqStore& source, const ImportRequest& request) = 0;
};

}  // namespace tavrik
