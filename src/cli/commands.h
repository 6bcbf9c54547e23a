#pragma once
// The subcommands of tavrik-seq. Each takes the words after its name and returns the exit code:
// 0 done, 1 the input is bad (a file that does not check out, a port that does not open), 2 the
// call's words are wrong.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik::cli {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;    // the words after the name
  const char* summary;  // one line for --help
  int (*run)(const Args& args, std::ostream& out, std::ostream& err);
};

int RunPulses(const Args& args, std::ostream& out, std::ostream& err);
int RunCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunSimulate(const Args& args, std::ostream& out, std::ostream& err);
int RunDump(const Args& args, std::ostream& out, std::ostream& err);
int RunCheck(const Args& args, std::ostream& out, std::ostream& err);
int RunBuild(const Args& args, std::ostream& out, std::ostream& err);
int RunPlay(const Args& args, std::ostream& out, std::ostream& err);
int RunExport(const Args& args, std::ostream& out, std::ostream& err);
int RunFeet(const Args& args, std::ostream& out, std::ostream& err);
int RunReach(const Args& args, std::ostream& out, std::ostream& err);

// Reads and checks a .seq file; on failure prints one line naming the file and the reason.
// `ignored`, when given, receives the number of bytes after the data the counts announce.
std::optional<SeqStore> LoadSeqFile(const std::string& fileName, std::ostream& err, long long* ignored = nullptr);

}  // namespace tavrik::cli
