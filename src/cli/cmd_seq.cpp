// tavrik-seq dump, check and build: .seq files for scripts.

#include <QFile>
#include <QString>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "sequence/seq_json.h"
#include "sequence/seq_file.h"

namespace tavrik::cli {

namespace {

bool OneFile(const Args& args, const char* command, std::ostream& err) {
  if (args.size() == 1) return true;
  err << "tavrik-seq " << command << ": expected one file name, got " << args.size() << '\n';
  return false;
}

}  // namespace

std::optional<SeqStore> LoadSeqFile(const std::string& fileName, std::ostream& err, long long* ignored) {
  SeqFileRead read = ReadSeqFile(QString::fromStdString(fileName));
  if (!read.store) {
    err << fileName << ": " << read.error.toStdString() << '\n';
    return std::nullopt;
  }
  if (ignored != nullptr) *ignored = read.ignoredBytes;
  return std::move(read.store);
}

int RunDump(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OneFile(args, "dump", err)) return 2;
  const auto store = LoadSeqFile(args[0], err);
  if (!store) return 1;
  WriteSeqJson(out, *store);
  return 0;
}

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OneFile(args, "check", err)) return 2;
  long long ignored = 0;
  const auto store = LoadSeqFile(args[0], err, &ignored);
  if (!store) return 1;
  long long steps = 0;
  for (int s = 1; s <= store->SeqCount; ++s) steps += store->Seqs[static_cast<std::size_t>(s)].StepCount;
  out << "ok: " << store->SeqCount << " sequences, " << steps << " steps\n";
  if (ignored > 0) err << args[0] << ": " << ignored << " bytes after the sequence data are ignored\n";
  return 0;
}

int RunBuild(const Args& args, std::ostream&, std::ostream& err) {
  if (args.size() != 2) {
    err << "tavrik-seq build: expected a JSON file and a .seq file, got " << args.size() << " arguments\n";
    return 2;
  }
  std::string json;
  if (args[0] == "-") {
    json.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    QFile file(QString::fromStdString(args[0]));
    if (!file.open(QIODevice::ReadOnly)) {
      err << args[0] << ": " << file.errorString().toStdString() << '\n';
      return 1;
    }
    json = file.readAll().toStdString();
  }
  std::string error;
  const auto store = ParseSeqJson(json, error);
  if (!store) {
    err << args[0] << ": " << error << '\n';
    return 1;
  }
  const QString reason = WriteSeqFile(QString::fromStdString(args[1]), *store);
  if (!reason.isEmpty()) {
    err << "Cannot save " << args[1] << ": " << reason.toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tavrik::cli
