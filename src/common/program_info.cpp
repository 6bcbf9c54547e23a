/*
 * Answers the command line from the word list alone. FindInfoRequest looks for an exact help or
 * version word, while ParseDesktopArguments goes through the words in order and stops at the first
 * wrong one. The file found before an error stays in the result, so callers must look at the error
 * first.
 */
#include "common/program_info.h"

namespace tavrik {

QString VersionText(const QString& program) { return program + ' ' + QStringLiteral(TAVRIK_VERSION); }

InfoRequest FindInfoRequest(const QStringList& args) {
  for (const QString& word : args) {
    // Words behind this are file names, so "-- --help" asks for nothing.
    if (word == "--") break;
    if (word == "--help" || word == "-h") return InfoRequest::Help;
    if (word == "--version") return InfoRequest::Version;
  }
  return InfoRequest::None;
}

QString DesktopHelpText() {
  return QStringLiteral(
      "Usage: tavrik-sequencer [FILE.seq]\n"
      "Poses, records and plays motion sequences for a four-legged robot.\n"
      "\n"
      "  FILE.seq     load this sequence file at start-up\n"
      "  -h, --help   print this text and exit\n"
      "  --version    print the version and exit\n"
      "\n"
      "Qt's own options (-platform NAME, -style NAME, ...) are accepted too. See tavrik-sequencer(1).\n");
}

DesktopArguments ParseDesktopArguments(const QStringList& args) {
  DesktopArguments result;
  bool options = true;
  for (const QString& word : args) {
    if (options && word == "--") {
      options = false;
      continue;
    }
    // A lone "-" counts as a file name, and so does "-x.seq" or a second "--" once options have
    // ended.
    if (options && word.startsWith('-') && word != "-") {
      result.error = "tavrik-sequencer: unknown option \"" + word + "\" (try tavrik-sequencer --help)";
      return result;
    }
    if (!result.file.isEmpty()) {
      result.error = "tavrik-sequencer: one file at a time (\"" + result.file + "\" and \"" + word + "\")";
      return result;
    }
    result.file = word;
  }
  return result;
}

}  // namespace tavrik
