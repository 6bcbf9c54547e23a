// tavrik-seq dump, check and build: .seq files for scripts.

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <ostream>

#include <unistd.h>

#include "cli/commands.h"
#include "cli/error_line.h"
#include "common/atomic_file.h"
#include "common/read_ahead.h"
#include "sequence/seq_file.h"
#include "sequence/seq_json.h"

namespace tavrik::cli {

namespace {

bool OneFile(const Args& args, const char* command, std::ostream& err) {
  if (args.size() == 1) return true;
  ErrorLine{err} << "tavrik-seq " << command << ": expected one file name, got " << args.size();
  return false;
}

// One line on stderr whatever bytes the name or the reason hold.
void Report(std::ostream& err, const std::string& text) { ErrorLine{err} << text; }

}  // namespace

int RunDump(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OneFile(args, "dump", err)) return 2;
  // Checked whole first, so a bad file prints nothing on stdout; then read again and printed as
  // it is read, without keeping the store.
  const QString fileName = QString::fromStdString(args[0]);
  SeqFileRead read = ReadSeqFile(fileName, SeqFileReading::CountsOnly);
  errno = 0;
  if (read.error.isEmpty()) {
    SeqJsonWriter writer(out);
    read = ReadSeqFile(fileName, writer);
  }
  if (!read.error.isEmpty()) {
    Report(err, args[0] + ": " + read.error.toStdString());
    return 1;
  }
  if (!out.flush()) {
    const int code = errno;
    Report(err, "tavrik-seq dump: cannot write the output" + (code != 0 ? ": " + std::string(std::strerror(code)) : ""));
    return 1;
  }
  return 0;
}

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OneFile(args, "check", err)) return 2;
  const SeqFileRead read = ReadSeqFile(QString::fromStdString(args[0]), SeqFileReading::CountsOnly);
  if (!read.error.isEmpty()) {
    Report(err, args[0] + ": " + read.error.toStdString());
    return 1;
  }
  out << "ok: " << read.seqCount << " sequences, " << read.stepCount << " steps\n";
  if (read.ignoredBytes > 0) {
    Report(err, args[0] + ": " + std::to_string(read.ignoredBytes) + " bytes after the sequence data are ignored");
  }
  return 0;
}

int RunBuild(const Args& args, std::ostream&, std::ostream& err) {
  if (args.size() != 2) {
    ErrorLine{err} << "tavrik-seq build: expected a JSON file and a .seq file, got " << args.size() << " arguments";
    return 2;
  }
  QFile file;
  const bool opened = args[0] == "-" ? file.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered)
                                     : (file.setFileName(QString::fromStdString(args[0])),
                                        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  if (!opened) {
    Report(err, args[0] + ": " + file.errorString().toStdString());
    return 1;
  }
  // Read in one pass and written as it is read; a fault in the JSON is reported before a failed
  // write, as if the whole text were read first.
  bool readFailed = false;
  const auto readFile = [&](char* to, std::size_t n) {
    const qint64 got = file.read(to, static_cast<qint64>(n));
    readFailed = readFailed || got < 0;
    return static_cast<long long>(got);
  };
  // A regular file is read on a thread of its own a piece ahead; a pipe or a terminal, which may
  // keep a read waiting, where it is read.
  std::optional<ReadAhead> ahead;
  if (!file.isSequential()) ahead.emplace(readFile);
  const JsonInput input = [&](char* to, std::size_t n) { return ahead ? ahead->Read(to, n) : readFile(to, n); };
  std::string error;
  long long size = 0;
  bool read = false;
  const auto produce = [&](const ChunkSink& append, const PatchSink& patch) {
    read = true;
    return ConvertSeqJson(input, append, patch, error, size);
  };
  const QString reason = WriteFileAtomically(QString::fromStdString(args[1]), produce, size);
  if (!read) {  // the target was refused before anything was read
    const ChunkSink discard = [](const char*, std::size_t) { return true; };
    ConvertSeqJson(input, discard, [](long long, const char*, std::size_t) { return true; }, error, size);
  }
  ahead.reset();  // its thread is done with readFailed
  if (!error.empty() || readFailed) {
    Report(err, args[0] + ": " + (error.empty() ? file.errorString().toStdString() : error));
    return 1;
  }
  if (!reason.isEmpty()) {
    Report(err, "Cannot save " + args[1] + ": " + reason.toStdString());
    return 1;
  }
  return 0;
}

}  // namespace tavrik::cli
