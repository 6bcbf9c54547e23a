#pragma once
// Screen readers see a window built on a plain QWidget (the sequencer, the IK calculator) as a
// "filler", an anonymous part of something else. Once this is installed they see such a window
// as what it is: a window (a frame, to AT-SPI). Dialogs and main windows keep Qt's own roles.

class QAccessibleInterface;
class QObject;
class QString;

namespace tavrik {

// Installs the rule for the whole program; once is enough, more calls do nothing.
void ExposeWindowsToScreenReaders();

// The rule itself: an interface with the window role for a top-level window whose nearest Qt
// class is QWidget; nullptr for anything else, which Qt then handles as usual.
QAccessibleInterface* PlainWindowInterface(const QString& className, QObject* object);

}  // namespace tavrik
