#include "app/recent_files.h"

namespace tavrik {

QStringList WithRecentFile(QStringList list, const QString& file) {
  list.removeAll(file);
  list.prepend(file);
  while (list.size() > kRecentFileCount) list.removeLast();
  return list;
}

}  // namespace tavrik
