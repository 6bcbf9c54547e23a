// tavrik-seq export: sequences of a .seq file as a CSV table, JSON, a controller script or a C header.

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "cli/settings_option.h"
#include "common/atomic_file.h"
#include "common/chunk_stream.h"
#include "playback/seq_export.h"
#include "sequence/seq_file.h"

namespace tavrik::cli {

namespace {

constexpr const char* kUsage = "export FILE --format csv|json|ssc|c [--seq N] [--time MS] [-o OUT] [--settings FILE]";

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

// Hands the chosen sequences of a file to an export as they are read, one at a time: a sequence's
// steps are kept only until it is written. Stops taking steps once the export failed.
class ExportFeed : public SeqFileSink {
 public:
  ExportFeed(SeqStore heads, const std::vector<int>& chosen, std::function<bool(const SeqStore&, int)> take)
      : store_(std::move(heads)), chosen_(store_.Seqs.size()), take_(std::move(take)) {
    for (const int s : chosen) chosen_.at(static_cast<std::size_t>(s)) = true;
  }

  void Begin(int) override {}
  void Sequence(const SeqRecord& head) override {
    Finish();
    ++position_;
    taking_ = going_ && static_cast<std::size_t>(position_) < chosen_.size() && chosen_[static_cast<std::size_t>(position_)];
    if (!taking_) return;
    SeqRecord& seq = store_.Seqs[static_cast<std::size_t>(position_)];
    seq = head;
    seq.Steps.reserve(static_cast<std::size_t>(head.StepCount) + 1);
    seq.Steps.emplace_back();
  }
  bool WantsSteps(int) override { return taking_; }
  void Step(const StepRecord& step) override { store_.Seqs[static_cast<std::size_t>(position_)].Steps.push_back(step); }
  void End() override { Finish(); }

 private:
  void Finish() {
    if (!taking_) return;
    taking_ = false;
    going_ = take_(store_, position_);
    std::vector<StepRecord>().swap(store_.Seqs[static_cast<std::size_t>(position_)].Steps);
  }

  SeqStore store_;
  std::vector<bool> chosen_;  // by position
  std::function<bool(const SeqStore&, int)> take_;
  int position_ = 0;
  bool taking_ = false;
  bool going_ = true;
};

// The heads of every sequence (names, step counts), the steps sought over: the file's whole
// structure checked in a moment.
class HeadsSink : public SeqFileSink {
 public:
  explicit HeadsSink(SeqStore& heads) : heads_(heads) {}
  void Begin(int seqCount) override {
    heads_.SeqCount = static_cast<int16_t>(seqCount);
    heads_.Seqs.emplace_back();
  }
  void Sequence(const SeqRecord& head) override { heads_.Seqs.push_back(head); }
  bool WantsSteps(int) override { return false; }
  void Step(const StepRecord&) override {}
  void End() override {}

 private:
  SeqStore& heads_;
};

// Why writing to the standard output failed, as one line.
std::string OutputFailure(int code) {
  return "tavrik-seq export: cannot write the output" + (code != 0 ? ": " + std::string(std::strerror(code)) : "");
}

}  // namespace

int RunExport(const Args& given, std::ostream& out, std::ostream& err) {
  Args args = given;
  std::optional<std::string> settings;
  if (!TakeSettingsOption("export", args, settings, err)) return 2;
  ExportOptions options;
  if (!ParseOptions(args, options, err)) return 2;
  const auto calibration = LoadCalibration("export", settings, err);
  if (!calibration) return 1;
  const QString fileName = QString::fromStdString(options.file);
  SeqStore heads;
  {
    HeadsSink sink(heads);
    const SeqFileRead read = ReadSeqFile(fileName, sink);
    if (!read.error.isEmpty()) {
      ErrorLine{err} << options.file << ": " << read.error.toStdString();
      return 1;
    }
    if (read.ignoredBytes > 0) {
      ErrorLine{err} << options.file << ": " << read.ignoredBytes << " bytes after the sequence data are ignored";
    }
  }
  if (options.seq && *options.seq > heads.SeqCount) {
    ErrorLine{err} << "tavrik-seq export: " << options.file << ": there is no sequence " << *options.seq
                   << " (the file holds " << heads.SeqCount << ")";
    return 1;
  }
  ExportRequest request;
  request.format = *options.format;
  request.sequences = options.seq ? std::vector<int>{*options.seq} : AllSequences(heads);
  request.moveTime = options.moveTime;
  request.calibration = *calibration;
  request.source = QFileInfo(fileName).fileName().toStdString();

  // Reads the file again, a sequence at a time, handing each chosen one to `take`; the reason the
  // file could not be read, or empty.
  QString refusal;
  const auto feed = [&](const std::function<bool(const SeqStore&, int)>& take) {
    ExportFeed sink(heads, request.sequences, take);
    return ReadSeqFile(fileName, sink).error;
  };
  const auto fileFailed = [&](const QString& reason) {
    ErrorLine{err} << options.file << ": " << reason.toStdString();
    return 1;
  };
  const auto refused = [&] {
    ErrorLine{err} << "tavrik-seq export: " << options.file << ": " << refusal.toStdString();
    return 1;
  };

  if (options.output) {
    QString readFailure;
    const QString reason = WriteFileAtomically(
        QString::fromStdString(*options.output),
        [&](const ChunkSink& chunks) {
          ChunkStream stream(chunks);
          ExportWriter writer(stream, request);
          writer.Begin(heads);
          readFailure = feed([&](const SeqStore& store, int s) {
            refusal = writer.Sequence(store, s);
            return refusal.isEmpty() && stream.good();
          });
          if (!readFailure.isEmpty() || !refusal.isEmpty() || !stream) return false;
          writer.End();
          return stream.good();
        },
        -1);
    if (!readFailure.isEmpty()) return fileFailed(readFailure);
    if (!refusal.isEmpty()) return refused();
    if (!reason.isEmpty()) {
      ErrorLine{err} << "Cannot export " << *options.output << ": " << reason.toStdString();
      return 1;
    }
    return 0;
  }

  // Nothing goes out before the whole export is known to be possible: a sequence the script or the
  // header cannot take is found first.
  if (request.format == ExportFormat::Script || request.format == ExportFormat::CHeader) {
    const QString failure = feed([&](const SeqStore& store, int s) {
      refusal = ExportRefusal(store, s, request);
      return refusal.isEmpty();
    });
    if (!failure.isEmpty()) return fileFailed(failure);
    if (!refusal.isEmpty()) return refused();
  }
  // Every write is checked as it goes, and the last flush: a full disk or a closed pipe is
  // reported, not taken for success.
  errno = 0;
  int code = 0;
  const auto written = [&] {
    if (out.good()) return true;
    if (code == 0) code = errno;
    return false;
  };
  ExportWriter writer(out, request);
  writer.Begin(heads);
  if (written()) {
    const QString failure = feed([&](const SeqStore& store, int s) {
      writer.Sequence(store, s);
      return written();
    });
    if (!failure.isEmpty()) return fileFailed(failure);
  }
  if (written()) writer.End();  // which flushes
  if (!written()) {
    ErrorLine{err} << OutputFailure(code);
    return 1;
  }
  return 0;
}

}  // namespace tavrik::cli
