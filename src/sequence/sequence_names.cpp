#include "sequence/sequence_names.h"

#include "sequence/latin1.h"

namespace tavrik {

QStringList SequenceNames(const SeqStore& store) {
  QStringList names;
  for (int i = 1; i <= store.SeqCount && i < static_cast<int>(store.Seqs.size()); ++i) {
    const QString name = FromLatin1(store.Seqs[static_cast<std::size_t>(i)].Name.Trimmed());
    if (!names.contains(name, Qt::CaseSensitive)) names.append(name);
  }
  return names;
}

}  // namespace tavrik
