/*
 * Both functions keep newer paths ahead of older ones and trim from the end, so the oldest drop
 * out beyond kRecentFileCount.
 */
#include "app/recent_files.h"

namespace tavrik {

QStringList WithRecentFile(QStringList list, const QString& file) {
  list.removeAll(file);
  list.prepend(file);
  while (list.size() > kRecentFileCount) list.removeLast();
  return list;
}

QStringList MergedRecentFiles(QStringList newer, const QStringList& older) {
  for (const QString& file : older) {
    if (!newer.contains(file)) newer << file;
  }
  while (newer.size() > kRecentFileCount) newer.removeLast();
  return newer;
}

}  // namespace tavrik
