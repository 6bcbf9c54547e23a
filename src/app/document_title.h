#pragma once
// The main window's title for the file the store was last loaded from or saved to.

#include <QString>

namespace tavrik {

inline constexpr const char* kProgramTitle = "Tavrik Sequencer v1.0";

// "walk.seq - Tavrik Sequencer v1.0"; the program's name alone when there is no file. The unsaved
// marker is the window's, shown before the text.
QString DocumentTitle(const QString& fileName);

}  // namespace tavrik
