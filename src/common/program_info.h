#pragma once
// The programs' version and the desktop program's command line. Both programs answer --help and
// --version before anything else starts, so they work without a display or a device.

#include <QString>
#include <QStringList>

namespace tavrik {

// "tavrik-seq 1.0": the program's name and the project's version.
QString VersionText(const QString& program);

enum class InfoRequest { None, Help, Version };

// The first of --help, -h and --version among `args` (the words after the program's name); words
// after "--" are file names.
InfoRequest FindInfoRequest(const QStringList& args);

// The desktop program's --help text.
QString DesktopHelpText();

struct DesktopArguments {
  QString file;   // the .seq file to load at start-up, empty for none
  QString error;  // one line for stderr when the words are wrong
};

// The words left after Qt took its own options: at most one file, nothing else that looks like an
// option (before "--").
DesktopArguments ParseDesktopArguments(const QStringList& args);

}  // namespace tavrik
