/*
 * Turns stored sequences into text in one of four formats, into memory or a file. CSV and JSON
 * write the stored steps directly, while the script and the C header first run each sequence
 * through PlayedSteps and write the recorded moves. ExportWriter does the formatting and needs
 * Begin, then Sequence for each sequence, then End. ExportSequences and WriteExport both check the
 * requested positions first and then drive it through WriteSequences. A refusal travels back as a
 * text, and empty means none.
 */
#include "playback/seq_export.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <numeric>
#include <sstream>

#include "common/atomic_file.h"
#include "common/chunk_stream.h"
#include "common/conversions.h"
#include "playback/played_steps.h"
#include "playback/step_player.h"
#include "sequence/seq_json.h"

namespace tavrik {

namespace {

constexpr const char* kLineEnd = "\r\n";

struct FormatFact {
  ExportFormat format;
  const char* name;         // on the command line
  const char* description;  // in the save dialog
  const char* suffix;
};
// The lookups by name and by suffix and the dialog filter all read this table. A new format needs
// a row here, the array size raised, and a case in both switches of ExportWriter.
constexpr std::array<FormatFact, 4> kFormats = {{
    {ExportFormat::Csv, "csv", "CSV table", "csv"},
    {ExportFormat::Json, "json", "JSON", "json"},
    {ExportFormat::Script, "ssc", "Controller script", "txt"},
    {ExportFormat::CHeader, "c", "C header", "h"},
}};

// Throws std::out_of_range for a position outside the store. MissingSequence rules that out for
// ExportSequences and WriteExport; a direct user of ExportWriter or ExportRefusal has to check the
// position first.
const SeqRecord& Seq(const SeqStore& store, int position) { return store.Seqs.at(static_cast<std::size_t>(position)); }

// A text as the program shows it, in UTF-8.
std::string Shown(const FixedText15& text) { return CommentText(text).toUtf8().toStdString(); }

// RFC 4180: in quotes, a quote doubled.
std::string Quoted(const std::string& text) {
  // For example, say "hi" becomes "say ""hi""". Commas and line breaks need no change inside the
  // quotes.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

void WriteCsvHeader(std::ostream& out) {
  out << "sequence,step,comment";
  // The servo names go out in kServos order and WriteCsvRows writes Values in index order, so the
  // two orders must agree or the columns get the wrong names.
  for (const ServoFact& servo : kServos) out << ',' << servo.name;
  out << kLineEnd;
}

void WriteCsvRows(std::ostream& out, const SeqRecord& seq) {
  const std::string name = Quoted(Shown(seq.Name));
  // Steps count from 1, as sequences do, so slot 0 is passed over.
  for (int k = 1; k <= seq.StepCount; ++k) {
    const StepRecord& step = seq.Steps[static_cast<std::size_t>(k)];
    out << name << ',' << step.Number << ',' << Quoted(Shown(step.Comment));
    for (const float v : step.Values) out << ',' << FloatToRoundTripText(v);
    out << kLineEnd;
  }
}

// The sequence as a C comment names it: printable ASCII only, and no end of the comment inside.
std::string CommentSafe(const std::string& text) {
  std::string out;
  // Bytes from 0x80 up fail this test whether char is signed or not, so a character of two UTF-8
  // bytes becomes two question marks.
  for (const char c : text) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  for (std::size_t at; (at = out.find("*/")) != std::string::npos;) out.replace(at, 2, "* /");
  return out;
}

std::string SeqTitle(const SeqStore& store, int s) {
  return "sequence " + std::to_string(s) + " \"" + CommentSafe(Shown(Seq(store, s).Name)) + "\"";
}

// Logical servo indices by controller channel, the ears (no channel) last.
std::array<int, kServoCount> ChannelOrder() {
  std::array<int, kServoCount> order{};
  std::iota(order.begin(), order.end(), 0);
  // A servo without a channel sorts as kChannelCount, behind the channels below it. The stable
  // sort keeps such servos in their kServos order, so each call gives the same result and the
  // pulse columns match tavrik_channels.
  std::stable_sort(order.begin(), order.end(), [](int a, int b) {
    const auto key = [](int i) { return kServos[i].channel == kNoChannel ? kChannelCount : kServos[i].channel; };
    return key(a) < key(b);
  });
  return order;
}

// The header's start: what it holds, the channels and the step type; `heads` gives the names and
// step counts of the sequences.
void WriteCHeaderStart(std::ostream& out, const ExportRequest& request, const SeqStore& heads) {
  // Only names and step counts are read from heads, so its sequences need not hold their steps
  // yet. The literal 18 in the text below has to equal kServoCount: with more servos the header
  // would not compile, with fewer the last entries would be silently zero.
  const auto order = ChannelOrder();
  out << "/* Motion exported by Tavrik Sequencer from " << CommentSafe(request.source) << ":";
  for (const int s : request.sequences) out << "\n   " << SeqTitle(heads, s) << ", " << Seq(heads, s).StepCount << " steps";
  out << "\n   Each step: the pulse widths (microseconds) of the 18 servos in the order of tavrik_channels,\n"
         "   then the move time (ms) the controller takes to reach them. */\n"
         "#ifndef TAVRIK_MOTION_H\n#define TAVRIK_MOTION_H\n\n#include <stdint.h>\n\n"
         "#define TAVRIK_SERVO_COUNT 18\n\n"
         "/* The controller channel of each pulse width; -1: no channel (the ears:";
  for (const int i : order) {
    if (kServos[i].channel == kNoChannel) out << ' ' << kServos[i].name;
  }
  out << "). */\nstatic const int8_t tavrik_channels[TAVRIK_SERVO_COUNT] = {";
  // kNoChannel is printed as its own value, so the text above holds only while that value is -1.
  for (std::size_t c = 0; c < order.size(); ++c) out << (c > 0 ? ", " : "") << kServos[order[c]].channel;
  out << "};\n\n/* The servo of each pulse width:";
  for (const int i : order) out << (i == order.front() ? " " : ", ") << kServos[i].name;
  out << ". */\n\ntypedef struct {\n  uint16_t pulse[TAVRIK_SERVO_COUNT];\n  int16_t time_ms;\n} tavrik_step;\n";
}

void WriteCHeaderSequence(std::ostream& out, const SeqStore& store, int s,
                          const std::vector<PlayedStep>& played) {
  const auto order = ChannelOrder();
  const std::string id = "TAVRIK_SEQ" + std::to_string(s);
  out << "\n/* " << SeqTitle(store, s) << " */\n";
  // Standard C has no empty arrays, so a sequence without steps gets just its _STEPS macro, with
  // the value 0.
  if (!played.empty()) {
    out << "static const tavrik_step tavrik_seq" << s << "[] = {\n";
    for (const PlayedStep& step : played) {
      out << "  {{";
      for (std::size_t c = 0; c < order.size(); ++c) out << (c > 0 ? ", " : "") << step.pulses.pwm[order[c]];
      out << "}, " << step.moveTimeMs << "},  /* step " << step.position << " */\n";
    }
    out << "};\n";
  }
  out << "#define " << id << "_STEPS " << played.size() << '\n';
}

// The formats built from playback; the others write stored values as they are and are never
// refused for them.
bool Plays(ExportFormat format) { return format == ExportFormat::Script || format == ExportFormat::CHeader; }

// The moves of sequence s, or why it cannot be played.
// The script holds a sequence's sub-moves, the C header one move per step.
PlayedRange Played(const SeqStore& store, int s, const ExportRequest& request) {
  const int steps = Seq(store, s).StepCount;
  const bool subMoves = request.format == ExportFormat::Script;
  // An empty sequence skips the player and counts as played without a failure, so it adds no
  // script lines.
  PlayedRange range = steps > 0 ? PlayedSteps(store, s, 1, steps, request.moveTime, request.calibration, subMoves)
                                : PlayedRange{};
  if (!range.failure.isEmpty()) range.failure = QString::fromStdString(SeqTitle(store, s)) + ", " + range.failure;
  return range;
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  for (const FormatFact& f : kFormats) {
    if (name == f.name) return f.format;
  }
  return std::nullopt;
}

QString ExportDialogFilter() {
  QStringList parts;
  for (const FormatFact& f : kFormats) {
    const QString pattern = QStringLiteral("*.") + QLatin1String(f.suffix);
    parts << QStringLiteral("%1 (%2)").arg(QLatin1String(f.description), pattern) << pattern;
  }
  return parts.join(QLatin1Char('|'));
}

std::optional<ExportFormat> ExportFormatOfFileName(const QString& fileName) {
  // The suffix is what follows the last dot, so "walk.old.CSV" gives "CSV"; a name without a dot
  // gives an empty suffix, which matches no row.
  const QString suffix = QFileInfo(fileName).suffix();
  for (const FormatFact& f : kFormats) {
    if (suffix.compare(QLatin1String(f.suffix), Qt::CaseInsensitive) == 0) return f.format;
  }
  return std::nullopt;
}

ExportWriter::ExportWriter(std::ostream& out, ExportRequest request) : out_(out), request_(std::move(request)) {}

// Defined here because the header only declares SeqJsonWriter, and unique_ptr needs the complete
// type to delete it.
ExportWriter::~ExportWriter() = default;

void ExportWriter::Begin(const SeqStore& heads) {
  switch (request_.format) {
    case ExportFormat::Csv:
      WriteCsvHeader(out_);
      break;
    case ExportFormat::Json:
      // The JSON writer exists only from here on, and Sequence uses it unchecked, so Begin has to
      // come first.
      json_ = std::make_unique<SeqJsonWriter>(out_);
      json_->Begin(static_cast<int>(request_.sequences.size()));
      break;
    case ExportFormat::Script:
      break;
    case ExportFormat::CHeader:
      WriteCHeaderStart(out_, request_, heads);
      break;
  }
}

QString ExportWriter::Sequence(const SeqStore& store, int s) {
  const SeqRecord& seq = Seq(store, s);
  switch (request_.format) {
    case ExportFormat::Csv:
      WriteCsvRows(out_, seq);
      break;
    case ExportFormat::Json:
      json_->Sequence(seq);
      for (int k = 1; k <= seq.StepCount; ++k) json_->Step(seq.Steps[static_cast<std::size_t>(k)]);
      break;
    case ExportFormat::Script:
    case ExportFormat::CHeader: {
      // The whole sequence is played before any of it is written, so a refusal leaves no part of
      // it in the stream.
      const PlayedRange range = Played(store, s, request_);
      if (!range.failure.isEmpty()) return range.failure;
      if (request_.format == ExportFormat::CHeader) {
        WriteCHeaderSequence(out_, store, s, range.steps);
        break;
      }
      // The command already ends in CR, so the added LF completes the CR LF line end.
      for (const PlayedStep& step : range.steps) out_ << step.command << '\n';
      break;
    }
  }
  return {};
}

void ExportWriter::End() {
  if (json_) json_->End();
  if (request_.format == ExportFormat::CHeader) out_ << "\n#endif\n";
  out_.flush();
}

// Plays the sequence in full and drops the moves, so asking costs about as much as exporting it.
QString ExportRefusal(const SeqStore& store, int s, const ExportRequest& request) {
  return Plays(request.format) ? Played(store, s, request).failure : QString();
}

namespace {

QString MissingSequence(const SeqStore& store, const ExportRequest& request) {
  for (const int s : request.sequences) {
    // With a SeqCount of 3, positions 1 to 3 pass; 0 is refused because slot 0 holds no sequence.
    if (s < 1 || s > store.SeqCount) {
      return QStringLiteral("there is no sequence %1 (the store holds %2)").arg(s).arg(store.SeqCount);
    }
  }
  return {};
}

// Writes the whole export of a store; the reason a sequence cannot be exported, or empty.
QString WriteSequences(std::ostream& out, const SeqStore& store, const ExportRequest& request) {
  ExportWriter writer(out, request);
  writer.Begin(store);
  for (const int s : request.sequences) {
    if (QString refusal = writer.Sequence(store, s); !refusal.isEmpty()) return refusal;
    // A failed stream also returns an empty text and skips End, so the caller must check the
    // stream as well as the result.
    if (!out) return {};
  }
  writer.End();
  return {};
}

}  // namespace

ExportResult ExportSequences(const SeqStore& store, const ExportRequest& request) {
  ExportResult result;
  result.error = MissingSequence(store, request);
  if (!result.error.isEmpty()) return result;
  std::ostringstream out;
  result.error = WriteSequences(out, store, request);
  // The text is set only on success: after a refusal the partial output is dropped.
  if (result.error.isEmpty()) result.text = std::move(out).str();
  return result;
}

QString WriteExport(const QString& fileName, const SeqStore& store, const ExportRequest& request) {
  if (QString missing = MissingSequence(store, request); !missing.isEmpty()) return missing;
  QString refusal;
  // The callback can only answer yes or no, so the refusal is kept in a variable outside it. A
  // refusal makes the callback return false, which fails the write, and it is then returned in
  // place of the general reason.
  const QString reason = WriteFileAtomically(
      fileName,
      [&](const ChunkSink& sink) {
        ChunkStream out(sink);
        refusal = WriteSequences(out, store, request);
        return refusal.isEmpty() && out.flush();
      },
      -1);
  return refusal.isEmpty() ? reason : refusal;
}

}  // namespace tavrik
