#pragma once
// The File menu's "Recent Files": the last files loaded or saved, newest first.

#include <QString>
#include <QStringList>

namespace tavrik {

inline constexpr int kRecentFileCount = 8;

// `list` with `file` first, once, cut to kRecentFileCount entries. Paths are compared as given
// (callers pass absolute ones).
QStringList WithRecentFile(QStringList list, const QString& file);

}  // namespace tavrik
