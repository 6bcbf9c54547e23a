#pragma once
// Runs the tavrik-seq program for real and collects what it printed.

#include <QProcess>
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

}  // namespace tavrik::test
