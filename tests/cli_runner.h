#pragma once
// Runs the tavrik-seq program for real and collects what it printed.

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <QStringList>
#include <string>
#include <vector>

namespace tavrik::test {

struct ToolResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline ToolResult RunTool(const std::vector<std::string>& args, int timeoutMs = 30000) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QProcess process;
  process.start(TAVRIK_SEQ_TOOL, list);
  ToolResult result;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

// The tool refuses the words with the exit code, prints nothing on stdout and one line on stderr
// that mentions the given text.
inline void ExpectOneLineFailure(const std::vector<std::string>& words, int exitCode, const std::string& mentions) {
  const ToolResult r = RunTool(words);
  EXPECT_EQ(r.exitCode, exitCode) << mentions << ": " << r.err;
  EXPECT_EQ(r.out, "") << mentions;
  EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace tavrik::test
