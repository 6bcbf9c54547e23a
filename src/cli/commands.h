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
int RunGait(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tavrik::cli
