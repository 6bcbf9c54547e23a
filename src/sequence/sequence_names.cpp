/*
 * Lists the distinct sequence names and derives a new one that is not among them.
 */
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

std::string UnusedSequenceName(const SeqStore& store, const std::string& base) {
  const QStringList names = SequenceNames(store);
  std::string name = base;
  // With "walk" and "walk 2" taken, base "walk" gives "walk 3". The loop ends because the list of
  // names is finite.
  for (int n = 2; names.contains(FromLatin1(name), Qt::CaseSensitive); ++n) name = base + ' ' + std::to_string(n);
  return name;
}

}  // namespace tavrik
