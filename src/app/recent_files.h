#pragma once
// The File menu's "Recent Files": the last files loaded or saved, newest first.

#include <QString>
#include <QStringList>

namespace tavrik {

inline constexpr int kRecentFileCount = 8;

// `list` with `file` first, once, cut to kRecentFileCount entries. Paths are compared as given
// (callers pass absolute ones).
QStringList WithRecentFile(QStringList list, const QString& file);

// `newer` (what the settings file holds now: another running program may have added to it), then
// the entries of `older` it lacks, cut to kRecentFileCount entries.
QStringList MergedRecentFiles(QStringList newer, const QStringList& older);

}  // namespace tavrik
