// tavrik-seq export: sequences of a .seq file as a CSV table, JSON, a controller script or a C header.

#include <QByteArray>
#include <QFileInfo>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "common/atomic_file.h"
#include "sequence/seq_export.h"

namespace tavrik::cli {

namespace {

constexpr const char* kUsage = "export FILE --format csv|json|ssc|c [--seq N] [--time MS] [-o OUT]";

struct ExportOptions {
  std::string file;
  std::optional<ExportFormat> format;
  std::optional<int> seq;  // absent: every sequence
  int16_t moveTime = 200;
  std::optional<std::string> output;
};

bool ParseOptions(const Args& args, ExportOptions& options, std::ostream& err) {
  const auto fail = [&](const std::string& what) {
    ErrorLine{err} << "tavrik-seq export: " << what << " (usage: " << kUsage << ")";
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!word.starts_with("-")) {
      if (!options.file.empty()) return fail("one file only (got \"" + options.file + "\" and \"" + word + "\")");
      options.file = word;
      continue;
    }
    if (word != "--format" && word != "--seq" && word != "--time" && word != "-o") {
      return fail("unknown option \"" + word + "\"");
    }
    if (i + 1 == args.size()) return fail(word + " needs a value");
    const std::string& value = args[++i];
    if (word == "--format") {
      options.format = ExportFormatNamed(value);
      if (!options.format) return fail("--format \"" + value + "\" is none of csv, json, ssc, c");
    } else if (word == "-o") {
      options.output = value;
    } else {
      const bool isSeq = word == "--seq";
      const long long low = isSeq ? 1 : -32768;
      const auto n = ParseIntWord(value);
      if (!n || *n < low || *n > 32767) {
        ErrorLine{err} << "tavrik-seq export: " << word << " \"" << value << "\" is not a whole number from " << low
                       << " to 32767";
        return false;
      }
      if (isSeq) options.seq = static_cast<int>(*n);
      else options.moveTime = static_cast<int16_t>(*n);
    }
  }
  if (options.file.empty()) return fail("a file is needed");
  if (!options.format) return fail("--format is needed");
  return true;
}

}  // namespace

int RunExport(const Args& args, std::ostream& out, std::ostream& err) {
  ExportOptions options;
  if (!ParseOptions(args, options, err)) return 2;
  long long ignored = 0;
  const std::optional<SeqStore> store = LoadSeqFile(options.file, err, &ignored);
  if (!store) return 1;
  if (ignored > 0) ErrorLine{err} << options.file << ": " << ignored << " bytes after the sequence data are ignored";
  if (options.seq && *options.seq > store->SeqCount) {
    ErrorLine{err} << "tavrik-seq export: " << options.file << ": there is no sequence " << *options.seq << " (the file holds "
                   << store->SeqCount << ")";
    return 1;
  }
  ExportRequest request;
  request.format = *options.format;
  request.sequences = options.seq ? std::vector<int>{*options.seq} : AllSequences(*store);
  request.moveTime = options.moveTime;
  request.source = QFileInfo(QString::fromStdString(options.file)).fileName().toStdString();
  const ExportResult result = ExportSequences(*store, request);
  if (!result.error.isEmpty()) {
    ErrorLine{err} << "tavrik-seq export: " << options.file << ": " << result.error.toStdString();
    return 1;
  }
  if (!options.output) {
    out << result.text << std::flush;
    return 0;
  }
  const QString reason =
      WriteFileAtomically(QString::fromStdString(*options.output), QByteArray::fromStdString(result.text));
  if (!reason.isEmpty()) {
    ErrorLine{err} << "Cannot export " << *options.output << ": " << reason.toStdString();
    return 1;
  }
  return 0;
}

}  // namespace tavrik::cli
